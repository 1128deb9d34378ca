// A built main window with handlers that record every call.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/MainProgForm.h"

// Readable failure messages for texts and names.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Gives each test a freshly built main window, an index of its controls and handlers that log what
// reaches them. MainProgForm::SetUp passes all three to BuildMainProgForm; a test then sends
// events to controls from the index and reads Calls or EscapedErrors. SwallowKey and Throw must be
// set before the event they are to affect.
struct TRecordedCall {
  std::string Handler;
  QObject* Sender;
  int Key;  // key-press handlers only
};

class TRecordingHandlers : public IMainProgHandlers {
 public:
  std::vector<TRecordedCall> Calls;
  std::vector<std::string> EscapedErrors;
  char SwallowKey = 0;  // a key the key-press handlers set to 0
  bool Throw = false;   // every handler fails after recording its call

  void RangeHi1KeyPress(QObject* s, char& k) override { Key("RangeHi1KeyPress", s, k); }
  void RUN1Click(QObject* s) override { Call("RUN1Click", s); }
  void Input1Change(QObject* s) override { Calls.push_back({"Input1Change", s, 0}); }
  void AT1Click(QObject* s) override { Calls.push_back({"AT1Click", s, 0}); }
  void ProgDispSV2Change(QObject* s) override { Calls.push_back({"ProgDispSV2Change", s, 0}); }
  void DEGCClick(QObject* s) override { Calls.push_back({"DEGCClick", s, 0}); }
  void VersionPLDblClick(QObject* s) override { Calls.push_back({"VersionPLDblClick", s, 0}); }
  void PasswordChange(QObject* s) override { Calls.push_back({"PasswordChange", s, 0}); }
  void LockPasswordKeyPress(QObject* s, char& k) override { Key("LockPasswordKeyPress", s, k); }
  void SecretSetupBtClick(QObject* s) override { Calls.push_back({"SecretSetupBtClick", s, 0}); }
  void StartBtClick(QObject* s) override { Call("StartBtClick", s); }
  void ProgramBtClick(QObject* s) override { Calls.push_back({"ProgramBtClick", s, 0}); }
  void CommSetupBtClick(QObject* s) override { Calls.push_back({"CommSetupBtClick", s, 0}); }
  void ShowEscapedError(const std::string& m) override { EscapedErrors.push_back(m); }

 private:
  // RUN1Click and StartBtClick come through here and so obey Throw; the handlers that push to
  // Calls themselves only record.
  void Call(const char* name, QObject* s) {
    Calls.push_back({name, s, 0});
    if (Throw) throw std::runtime_error(std::string(name) + " failed");
  }
  // Records the key before it may be cleared, so a swallowed key still appears in Calls with its
  // code. Clearing k through the reference is how a handler tells the edit to drop the key.
  void Key(const char* name, QObject* s, char& k) {
    Calls.push_back({name, s, k});
    if (k == SwallowKey) k = 0;
    if (Throw) throw std::runtime_error(std::string(name) + " failed");
  }
};

class MainProgForm : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    BuildMainProgForm(window.get(), index, &handlers);
  }

  // Takes the full name, channel included. A miss is a nonfatal failure, so the test goes on and
  // the caller receives nullptr.
  QWidget* Find(const QString& name) const {
    QWidget* w = index.Find(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }

  std::unique_ptr<QWidget> window;
  TControlIndex index;
  TRecordingHandlers handlers;
};
