// A one-line edit box whose key presses go to one handler before the box handles them,
// as (sender, key character), Enter being EnterKey (13, platform/KeyChars.h). The handler
// may swallow the key by setting it to 0 or replace it by another character. Text set by
// the program raises nothing.
// MaxLength limits what the operator types, not what the program shows: a reply's
// "-200.0" stays whole in a box of five characters.
// An entry runs from the operator's first keystroke in the box to Enter or leaving the
// box; while it runs and differs from what the program wrote last, replies leave it alone.
#pragma once

#include <QLineEdit>
#include <functional>

class TNumEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TNumEdit(QWidget* parent = nullptr);

  QString Text() const { return text(); }
  // The program's text. Leaves an unchanged text alone, so a reply that repeats the value
  // repaints nothing; it ends a running entry all the same.
  void SetText(const QString& text);
  // The operator is typing over what the program wrote: the box has the keyboard focus,
  // its text was typed since the program's last text, Enter or leaving the box, and it
  // differs from that text. A reply then leaves the box alone.
  bool Entering() const { return typed_ && hasFocus() && text() != programText_; }

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);  // 0: no limit

  std::function<void(QObject* sender, char& key)> OnKeyPress;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool IsFull() const;
  int maxLength_ = 0;
  bool typed_ = false;
  QString programText_;
};

// Shows every character of an edit box as '#'.
void SetPasswordMask(QLineEdit* edit);
