// A whole-number box with up and down buttons. Its value is what the text shows: a number
// outside MinValue..MaxValue counts as the nearest limit and text that is no number counts
// as MinValue. Leaving the box rewrites the text to that value. The range is set through
// SetRange only, so that the value read last can be kept until text or range change.
#pragma once

#include <QSpinBox>

class TSpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  int MinValue() const { return minimum(); }
  int MaxValue() const { return maximum(); }
  void SetRange(int minValue, int maxValue);

  int Value() const;
  // The number the text shows, outside MinValue..MaxValue too, as the operator typed it
  // until the box is left; text that is no number reads as MinValue.
  int TypedValue() const;
  void SetValue(int value);

  void SetMaxLength(int length);
  int MaxLength() const;
  QString Text() const { return text(); }

 signals:
  // Every change of the text, typed or set by the program, also one that leaves the
  // value as it was ("7" to "07", "-" to "-5"); QSpinBox's own signals follow the value.
  void Changed();

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  int valueFromText(const QString& text) const override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int TypedValue(const QString& text) const;
  void ReportTextChange();
  using QSpinBox::setMaximum;
  using QSpinBox::setMinimum;
  using QSpinBox::setRange;

  // The value the text meant when it was read last, kept until the text or the range
  // changes: the link reads the station's box for every frame it sends and every reply it
  // checks, and reading the text back from the box is the dearer part of that.
  mutable bool valueKnown_ = false;
  mutable int value_ = 0;
  QString reportedText_;  // the text when Changed was raised last
};
