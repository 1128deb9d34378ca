#include "platform/NumEdit.h"

#include <QKeyEvent>

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {}

void TNumEdit::SetText(const QString& text) {
  if (text != this->text()) setText(text);
}

void TNumEdit::SetPasswordMask() {
  setEchoMode(QLineEdit::Password);
  setStyleSheet("lineedit-password-character: 35");
}

namespace {

// The character a key press stands for, as a single byte; 0 for keys that type none
// (arrows, function keys), which go to the box without reaching the handler.
char KeyChar(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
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

void TNumEdit::keyPressEvent(QKeyEvent* event) {
  char key = KeyChar(event);
  if (key == 0 || !OnKeyPress) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const char typed = key;
  OnKeyPress(this, key);
  if (key == 0) {
    event->accept();
    return;
  }
  if (key == typed) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (key >= 32) {
    insert(QString(QChar(key)));
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}
