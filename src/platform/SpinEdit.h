// A whole-number box with up and down buttons. Its value is read from the text at every
// call: a number outside MinValue..MaxValue counts as the nearest limit and text that is
// no number counts as MinValue. Leaving the box rewrites the text to that value.
#pragma once

#include <QSpinBox>

class TSpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  int MinValue() const { return minimum(); }
  int MaxValue() const { return maximum(); }
  void SetRange(int minValue, int maxValue) { setRange(minValue, maxValue); }

  int Value() const;
  void SetValue(int value);

  void SetMaxLength(int length);
  int MaxLength() const;
  QString Text() const { return text(); }

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  int valueFromText(const QString& text) const override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The last text read and what it meant within the range then: the link reads the
  // station's box for every frame, and the text seldom changes in between.
  mutable QString readText_;
  mutable int readMin_ = 0;
  mutable int readMax_ = -1;
  mutable int readValue_ = 0;
};
