#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(int flags) {
  // The icon is a value in the high four bits, not a set of flags: 0x30 is a warning although it
  // contains the bits of 0x10 and 0x20. Flags of 0x34 thus give a warning icon here and Yes/No
  // buttons in MessageBox.
  switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QString ApplicationTitle() {
  const QString name = QApplication::applicationName();
  return name.isEmpty() ? QStringLiteral("Error") : name;
}

}  // namespace

int TQtMessageBoxes::MessageBox(QWidget* owner, const QString& text, const QString& caption,
                                int flags) {
  QMessageBox box(IconOf(flags), caption, text, QMessageBox::NoButton, owner);
  switch (flags & 0x0F) {
    case MB_OKCANCEL:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MB_YESNO:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    // Ok arrives here as well; for a Yes/No box an unlisted result counts as No, so the caller
    // does not take it for consent.
    default: return (flags & 0x0F) == MB_YESNO ? IDNO : IDOK;
  }
}

void TQtMessageBoxes::ShowError(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, owner);
  box.exec();
}

int TQtMessageBoxes::Confirm(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text,
                  QMessageBox::Ok | QMessageBox::Cancel, owner);
  return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}

int TRecordingMessageBoxes::NextAnswer() {
  if (answers_.empty()) return DefaultAnswer;
  const int a = answers_.front();
  answers_.pop_front();
  return a;
}

int TRecordingMessageBoxes::MessageBox(QWidget* owner, const QString& text,
                                       const QString& caption, int flags) {
  Shown.push_back({TKind::Message, text, caption, flags, owner});
  return NextAnswer();
}

void TRecordingMessageBoxes::ShowError(QWidget* owner, const QString& text) {
  // An error box has no answer to give, so it leaves the queue untouched for the next question.
  Shown.push_back({TKind::Error, text, QString(), MB_OK | MB_ICONERROR, owner});
}

int TRecordingMessageBoxes::Confirm(QWidget* owner, const QString& text) {
  Shown.push_back({TKind::Confirm, text, QStringLiteral("Confirm"), MB_OKCANCEL, owner});
  const int a = NextAnswer();
  // A queued answer other than IDOK, such as IDYES (6), becomes IDCANCEL, as the real box returns
  // only these two.
  return a == IDOK ? IDOK : IDCANCEL;
}
