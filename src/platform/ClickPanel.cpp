/*
 * Draws a coloured panel with an optional bevel and caption, and turns a left press and release on
 * it into a click. Setters store a changed value and go through one method that requests the
 * repaint. Painting reads the stored fields and works from face to bevel to caption, so later
 * layers lie on top. A press flag links the separate mouse events.
 */
#include "platform/ClickPanel.h"

#include <QMouseEvent>
#include <QPainter>

TClickPanel::TClickPanel(QWidget* parent) : QFrame(parent) {
  // paintEvent fills the whole rectangle first, so Qt need not erase the background; a paint that
  // left pixels uncovered would show stale content.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TClickPanel::Changed() {
  // Counts requests, not paints: Qt may merge several update() calls into one paint event.
  ++updates_;
  update();
}

void TClickPanel::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

void TClickPanel::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TClickPanel::SetFontColor(TColor color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  Changed();
}

void TClickPanel::SetBevelOuter(TBevelCut bevel) {
  if (bevel == bevelOuter_) return;
  bevelOuter_ = bevel;
  Changed();
}

void TClickPanel::SetBevelWidth(int width) {
  if (width == bevelWidth_) return;
  bevelWidth_ = width;
  Changed();
}

void TClickPanel::SetAlignment(TCaptionAlign alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Changed();
}

void TClickPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, ToQColor(color_));

  int inset = 0;
  if (bevelOuter_ != TBevelCut::bvNone) {
    const bool raised = bevelOuter_ == TBevelCut::bvRaised;
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    const QColor topLeft = raised ? light : dark;
    const QColor bottomRight = raised ? dark : light;
    // Each pass draws a one-pixel ring further in; the bottom and right lines come last and take
    // the corners they share. Width 2 draws rings at 0 and 1, then insets the caption by 2.
    for (int i = 0; i < bevelWidth_; ++i) {
      const QRect b = r.adjusted(i, i, -i, -i);
      p.setPen(topLeft);
      p.drawLine(b.topLeft(), b.topRight());
      p.drawLine(b.topLeft(), b.bottomLeft());
      p.setPen(bottomRight);
      p.drawLine(b.bottomLeft(), b.bottomRight());
      p.drawLine(b.topRight(), b.bottomRight());
    }
    inset = bevelWidth_;
  }

  if (caption_.isEmpty()) return;
  Qt::Alignment align = Qt::AlignVCenter;
  switch (alignment_) {
    case TCaptionAlign::taCenter: align |= Qt::AlignHCenter; break;
    case TCaptionAlign::taLeftJustify: align |= Qt::AlignLeft; break;
    case TCaptionAlign::taRightJustify: align |= Qt::AlignRight; break;
  }
  p.setPen(ToQColor(fontColor_));
  p.setFont(font());
  p.drawText(r.adjusted(inset, inset, -inset, -inset), align, caption_);
}

void TClickPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QFrame::mousePressEvent(event);
}

void TClickPanel::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the panel gives no click, even when the press began inside.
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  pressed_ = false;
  QFrame::mouseReleaseEvent(event);
  // Emitted last, so a slot runs with the press flag already cleared.
  if (click) emit clicked();
}

// The second press of a double click reports the double click only: the first press
// and release have already reported their click.
void TClickPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  pressed_ = false;
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QFrame::mouseDoubleClickEvent(event);
}
