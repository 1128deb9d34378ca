// A horizontal bar gauge with its whole percentage as text. Progress is kept within
// MinValue..MaxValue (a reply of 1200 on a 0..1000 gauge shows a full bar); the text
// drops the fraction, so 575 of 1000 reads "57%".
#pragma once

#include <QString>
#include <QWidget>

#include "platform/Colors.h"

class TGauge : public QWidget {
  Q_OBJECT
 public:
  explicit TGauge(QWidget* parent = nullptr);

  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  void SetRange(int minValue, int maxValue);

  int Progress() const { return progress_; }
  void SetProgress(int value);

  int PercentDone() const;
  QString Text() const { return QString::number(PercentDone()) + "%"; }

  TColor ForeColor() const { return fore_; }
  void SetForeColor(TColor color);
  TColor BackColor() const { return back_; }
  void SetBackColor(TColor color);
  void SetBorder(bool border);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int min_ = 0;
  int max_ = 100;
  int progress_ = 0;
  TColor fore_ = clBlack;
  TColor back_ = clWhite;
  bool border_ = true;
};
