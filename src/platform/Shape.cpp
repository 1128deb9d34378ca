/*
 * Paints a shape from three stored properties. Each setter ignores an unchanged value and
 * otherwise requests a repaint, leaving all drawing to paintEvent.
 */
#include "platform/Shape.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetShape(TShapeType shape) {
  if (shape == shape_) return;
  shape_ = shape;
  update();
}

void TShape::SetBrushColor(TColor color) {
  if (color == brush_) return;
  brush_ = color;
  update();
}

void TShape::SetPenVisible(bool visible) {
  if (visible == penVisible_) return;
  penVisible_ = visible;
  update();
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (penVisible_)
    p.setPen(QPen(Qt::black, 1));
  else
    p.setPen(Qt::NoPen);
  p.setBrush(ToQColor(brush_));
  // One less than the shorter side leaves room for the outline: a 40 by 30 widget gives a 29
  // square at 5.5, 0.5.
  const int side = qMin(width(), height()) - 1;
  const QRectF square((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  switch (shape_) {
    case TShapeType::stRectangle: p.drawRect(rect().adjusted(0, 0, -1, -1)); break;
    case TShapeType::stRoundSquare: p.drawRoundedRect(square, side / 4.0, side / 4.0); break;
    case TShapeType::stCircle: p.drawEllipse(square); break;
  }
}
