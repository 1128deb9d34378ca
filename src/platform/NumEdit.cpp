#include "platform/NumEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include "platform/KeyChars.h"

namespace {

// Rejects typing and pasting beyond the limit; setText is not validated, so the
// program's texts stay whole.
class TLengthLimit : public QValidator {
 public:
  TLengthLimit(const int& limit, QObject* parent) : QValidator(parent), limit_(limit) {}
  State validate(QString& input, int&) const override {
    return limit_ > 0 && input.size() > limit_ ? Invalid : Acceptable;
  }

 private:
  const int& limit_;
};

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new TLengthLimit(maxLength_, this));
  connect(this, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

void TNumEdit::SetMaxLength(int length) { maxLength_ = length > 0 ? length : 0; }

void TNumEdit::SetText(const QString& text) {
  typed_ = false;
  programText_ = text;
  if (text != this->text()) setText(text);
}

void SetPasswordMask(QLineEdit* edit) {
  edit->setEchoMode(QLineEdit::Password);
  edit->setStyleSheet("lineedit-password-character: 35");
}

namespace {

// The character a key press stands for, as a single byte; 0 for keys that type none
// (arrows, function keys), which go to the box without reaching the handler.
char KeyChar(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return EnterKey;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  const QString text = event->text();
  if (text.size() != 1) return 0;
  const QChar c = text.at(0);
  return c.unicode() < 0x80 ? char(c.unicode()) : 0;
}

}  // namespace

bool TNumEdit::IsFull() const {
  return maxLength_ > 0 && text().size() - selectedText().size() >= maxLength_;
}

// Keys that type no character (arrows, function keys) go straight to the box. A full
// box takes no more characters, even when the program put a longer text in it.
void TNumEdit::keyPressEvent(QKeyEvent* event) {
  char key = KeyChar(event);
  if (key == 0) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const char typed = key;
  // Enter hands the entry over: the next reply shows the controller's value again.
  if (typed == EnterKey) typed_ = false;
  if (OnKeyPress) OnKeyPress(this, key);
  if (key == 0 || (key >= 32 && IsFull())) {
    event->accept();
    return;
  }
  if (key != typed && key >= 32) {
    insert(QString(QChar(key)));
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// Leaving the box abandons an entry; a context menu over it does not.
void TNumEdit::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::PopupFocusReason) typed_ = false;
  QLineEdit::focusOutEvent(event);
}
