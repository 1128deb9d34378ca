// The program's message boxes behind one interface, so that tests can answer them.
// Flags and answers use the classic message-box values (MB_OK, IDOK, ...).
// A modal box keeps the event loop running: replies are handled while it is open.
// Every box names its owner, the window whose action raised it: the box stands over that
// window, and closing it leaves that window in front and active. Under a window manager a
// box owned by another window would hand the focus to that one, and a dialog behind it
// would look closed. The owner has no default, so no call can leave it out.
#pragma once

#include <QString>
#include <deque>
#include <vector>

class QWidget;

constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_YESNO = 0x04;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

class IMessageBoxes {
 public:
  virtual ~IMessageBoxes() = default;
  // A box with the given caption and buttons; returns the button chosen.
  virtual int MessageBox(QWidget* owner, const QString& text, const QString& caption,
                         int flags) = 0;
  // The runtime's error box for an error that ended an event handler.
  virtual void ShowError(QWidget* owner, const QString& text) = 0;
  // The confirmation box (caption "Confirm", OK and Cancel); IDOK or IDCANCEL.
  virtual int Confirm(QWidget* owner, const QString& text) = 0;
};

class TQtMessageBoxes : public IMessageBoxes {
 public:
  int MessageBox(QWidget* owner, const QString& text, const QString& caption,
                 int flags) override;
  void ShowError(QWidget* owner, const QString& text) override;
  int Confirm(QWidget* owner, const QString& text) override;
};

// Records every box and answers from a queue of preset answers (then DefaultAnswer).
class TRecordingMessageBoxes : public IMessageBoxes {
 public:
  enum class TKind { Message, Error, Confirm };
  struct TShown {
    TKind Kind;
    QString Text;
    QString Caption;
    int Flags;
    const QWidget* Owner;
  };

  int MessageBox(QWidget* owner, const QString& text, const QString& caption,
                 int flags) override;
  void ShowError(QWidget* owner, const QString& text) override;
  int Confirm(QWidget* owner, const QString& text) override;

  void Answer(int answer) { answers_.push_back(answer); }
  int DefaultAnswer = IDOK;
  std::vector<TShown> Shown;

 private:
  int NextAnswer();
  std::deque<int> answers_;
};
