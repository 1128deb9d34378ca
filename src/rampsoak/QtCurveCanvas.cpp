#include "rampsoak/QtCurveCanvas.h"

#include <QLineF>
#include <QRectF>
#include <algorithm>

#include "platform/Colors.h"

namespace {

// Points far outside the image (from a hostile program) are moved in along their line,
// so the painter never strokes a segment millions of pixels long.
bool ClipToBounds(QLineF& line, const QRectF& bounds) {
  // Liang-Barsky against bounds.
  const double dx = line.dx();
  const double dy = line.dy();
  double t0 = 0.0;
  double t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {line.x1() - bounds.left(), bounds.right() - line.x1(),
                       line.y1() - bounds.top(), bounds.bottom() - line.y1()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  line = QLineF(line.x1() + t0 * dx, line.y1() + t0 * dy, line.x1() + t1 * dx,
                line.y1() + t1 * dy);
  return true;
}

}  // namespace

TQtCurveCanvas::TQtCurveCanvas(QImage& image) : image_(image) {
  if (!image_.isNull()) painter_.begin(&image_);
}

TQtCurveCanvas::~TQtCurveCanvas() {
  FlushColumn();
  if (painter_.isActive()) painter_.end();
}

QPen TQtCurveCanvas::Pen() const {
  QPen pen(ToQColor(penColor_));
  pen.setWidth(std::max(penWidth_, 1));
  // Square ends: at two pixels they cover what round ones would, and a worst-case
  // curve of some 1,400 segments paints in a quarter of the time.
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

void TQtCurveCanvas::SetPenWidth(int width) {
  if (width == penWidth_) return;
  FlushColumn();
  penSet_ = false;
  penWidth_ = width;
}

void TQtCurveCanvas::SetPenColor(uint32_t color) {
  if (color == penColor_) return;
  FlushColumn();
  penSet_ = false;
  penColor_ = color;
}

void TQtCurveCanvas::SetBrushColor(uint32_t color) { brushColor_ = color; }

void TQtCurveCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  FlushColumn();
  if (!painter_.isActive()) return;
  const QRect area = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                           QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1))
                         .intersected(image_.rect().adjusted(-1, -1, 1, 1));
  if (area.isEmpty()) return;
  painter_.fillRect(area, ToQColor(brushColor_));
  // The border lies on the outermost pixels of the area.
  QPen pen(ToQColor(penColor_));
  pen.setWidth(1);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.setPen(pen);
  penSet_ = false;
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(area.adjusted(0, 0, -1, -1));
}

void TQtCurveCanvas::MoveTo(int x, int y) { position_ = QPoint(x, y); }

void TQtCurveCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  // A line to where the pen stands adds nothing to the line that brought it there.
  if (painter_.isActive() && to != position_) {
    if (to.x() == position_.x()) {
      // Up and down in one column (a long program squeezed into its last pixels):
      // the lines cover one span, painted once.
      if (!column_ || column_->x != to.x()) {
        FlushColumn();
        column_ = TColumn{to.x(), position_.y(), position_.y()};
      }
      column_->top = std::min(column_->top, to.y());
      column_->bottom = std::max(column_->bottom, to.y());
    } else {
      FlushColumn();
      Stroke(QLineF(position_, to));
    }
  }
  position_ = to;
}

void TQtCurveCanvas::FlushColumn() {
  if (!column_) return;
  const TColumn column = *column_;
  column_.reset();
  Stroke(QLineF(column.x, column.top, column.x, column.bottom));
}

void TQtCurveCanvas::Stroke(QLineF line) {
  const double margin = std::max(penWidth_, 1) + 2;
  const QRectF bounds = QRectF(image_.rect()).adjusted(-margin, -margin, margin, margin);
  if (!ClipToBounds(line, bounds)) return;
  if (!penSet_) painter_.setPen(Pen());
  penSet_ = true;
  painter_.drawLine(line);
}
