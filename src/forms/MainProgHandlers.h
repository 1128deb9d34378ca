// The main window's event handlers as the layout wires them. The sender is the control
// that raised the event; its Tag tells the channel, the parameter group or the button.
// A key-press handler may swallow the key by setting it to 0. An error that escapes a
// handler (the integer conversion error of a malformed number, a file error) ends that
// handler and is shown by ShowEscapedError, the application's error box: it never
// crosses the toolkit's event dispatch.
#pragma once

#include <string>

class QObject;

struct IMainProgHandlers {
  virtual ~IMainProgHandlers() = default;
  virtual void RangeHi1KeyPress(QObject* Sender, char& Key) = 0;
  virtual void RUN1Click(QObject* Sender) = 0;
  virtual void Input1Change(QObject* Sender) = 0;
  virtual void AT1Click(QObject* Sender) = 0;
  virtual void ProgDispSV2Change(QObject* Sender) = 0;
  virtual void DEGCClick(QObject* Sender) = 0;
  virtual void VersionPLDblClick(QObject* Sender) = 0;
  virtual void PasswordChange(QObject* Sender) = 0;
  virtual void LockPasswordKeyPress(QObject* Sender, char& Key) = 0;
  virtual void SecretSetupBtClick(QObject* Sender) = 0;
  virtual void StartBtClick(QObject* Sender) = 0;
  virtual void ProgramBtClick(QObject* Sender) = 0;
  virtual void CommSetupBtClick(QObject* Sender) = 0;
  virtual void ShowEscapedError(const std::string& message) = 0;
};
