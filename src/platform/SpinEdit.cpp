#include "platform/SpinEdit.h"

#include <QLineEdit>
#include <algorithm>

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
  setRange(0, 100);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  // A typed text reaches the first; the box sets its own text with the line's signals
  // held back, but then its value or text signal follows.
  const auto forget = [this] { valueKnown_ = false; };
  connect(lineEdit(), &QLineEdit::textChanged, this, forget);
  connect(this, &QSpinBox::textChanged, this, forget);
  connect(this, &QSpinBox::valueChanged, this, forget);
  // Either signal may be the only one of a change; Changed is raised once for it.
  connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::ReportTextChange);
  connect(this, &QSpinBox::textChanged, this, &TSpinEdit::ReportTextChange);
  reportedText_ = text();
}

void TSpinEdit::ReportTextChange() {
  if (text() == reportedText_) return;
  reportedText_ = text();
  emit Changed();
}

void TSpinEdit::SetRange(int minValue, int maxValue) {
  setRange(minValue, maxValue);
  valueKnown_ = false;
}

int TSpinEdit::valueFromText(const QString& text) const {
  return std::clamp(TypedValue(text), minimum(), maximum());
}

int TSpinEdit::TypedValue(const QString& text) const {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : minimum();
}

int TSpinEdit::TypedValue() const { return TypedValue(text()); }

int TSpinEdit::Value() const {
  if (!valueKnown_) {
    value_ = valueFromText(text());
    valueKnown_ = true;
  }
  return value_;
}

void TSpinEdit::SetValue(int value) {
  value = std::clamp(value, minimum(), maximum());
  setValue(value);
  // setValue leaves a text alone that already means this value ("0300" for 247);
  // the program's value is shown as written.
  if (text() != QString::number(value)) lineEdit()->setText(QString::number(value));
  ReportTextChange();
}

// Any text may be typed; its meaning is settled when it is read or the box is left.
QValidator::State TSpinEdit::validate(QString&, int&) const { return QValidator::Acceptable; }

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  const int v = Value();
  QSpinBox::focusOutEvent(event);  // may rewrite the text with the line's signals held back
  SetValue(v);
}

void TSpinEdit::SetMaxLength(int length) { lineEdit()->setMaxLength(length > 0 ? length : 32767); }

int TSpinEdit::MaxLength() const { return lineEdit()->maxLength(); }
