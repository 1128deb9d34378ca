/*
 * Draws a horizontal bar whose length and percentage text follow one progress value within a
 * range. The setters keep min <= progress <= max and request a repaint when a value changes.
 * Painting and the percentage rely on that order and handle just the empty range themselves, as
 * 0%.
 */
#include "platform/Gauge.h"

#include <QPainter>
#include <algorithm>

TGauge::TGauge(QWidget* parent) : QWidget(parent) {}

void TGauge::SetRange(int minValue, int maxValue) {
  // std::clamp needs its bounds in order, so reversed ones are swapped before use.
  if (maxValue < minValue) std::swap(minValue, maxValue);
  if (minValue == min_ && maxValue == max_) return;
  min_ = minValue;
  max_ = maxValue;
  // Progress 80 becomes 50 when the range shrinks to 0..50, and widening it later does not bring
  // 80 back.
  progress_ = std::clamp(progress_, min_, max_);
  update();
}

void TGauge::SetProgress(int value) {
  value = std::clamp(value, min_, max_);
  if (value == progress_) return;
  progress_ = value;
  update();
}

int TGauge::PercentDone() const {
  if (max_ == min_) return 0;
  // The product is formed in 64 bits so that a large progress cannot overflow int. In 200..600,
  // 300 gives 100 * 100 / 400 = 25.
  return int(int64_t(progress_ - min_) * 100 / (max_ - min_));
}

void TGauge::SetForeColor(TColor color) {
  if (color == fore_) return;
  fore_ = color;
  update();
}

void TGauge::SetBackColor(TColor color) {
  if (color == back_) return;
  back_ = color;
  update();
}

void TGauge::SetBorder(bool border) {
  if (border == border_) return;
  border_ = border;
  update();
}

void TGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  p.fillRect(r, ToQColor(back_));
  if (border_) {
    p.setPen(Qt::black);
    // The outline of drawRect reaches one pixel past the given size, hence the -1; the bar is then
    // kept inside the frame.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  const int span = max_ - min_;
  const int filled = span == 0 ? 0 : int(int64_t(progress_ - min_) * r.width() / span);
  p.fillRect(QRect(r.left(), r.top(), filled, r.height()), ToQColor(fore_));

  // The text is drawn twice, clipped, so that it stays readable over the bar and beside it.
  const QString text = Text();
  p.setFont(font());
  p.setClipRect(QRect(r.left(), r.top(), filled, r.height()));
  p.setPen(ToQColor(back_));
  p.drawText(r, Qt::AlignCenter, text);
  p.setClipRect(QRect(r.left() + filled, r.top(), r.width() - filled, r.height()));
  p.setPen(ToQColor(fore_));
  p.drawText(r, Qt::AlignCenter, text);
}
