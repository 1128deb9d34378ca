// Pieces the window fixtures of several test folders share: a temporary working folder,
// the recording message boxes and file dialogs put into the module, and the paced
// simulator line.
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/Module.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "sim/SimController.h"

// The working folder of one test (the program's files go there), left again and removed
// when the object goes.
class TTempWorkingDir {
 public:
  TTempWorkingDir() : old_(QDir::currentPath()) {
    entered_ = dir_.isValid() && QDir::setCurrent(dir_.path());
  }
  ~TTempWorkingDir() { QDir::setCurrent(old_); }
  TTempWorkingDir(const TTempWorkingDir&) = delete;
  TTempWorkingDir& operator=(const TTempWorkingDir&) = delete;

  bool isValid() const { return entered_; }  // made and made current
  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  QString old_;
  bool entered_ = false;
};

// The module's message boxes replaced by recording ones; the recorder stays the module's.
inline TRecordingMessageBoxes* RecordMessageBoxes(TModule& module) {
  auto boxes = std::make_unique<TRecordingMessageBoxes>();
  TRecordingMessageBoxes* recorder = boxes.get();
  module.MessageBoxes = std::move(boxes);
  return recorder;
}
inline TRecordingFileDialogs* RecordFileDialogs(TModule& module) {
  auto dialogs = std::make_unique<TRecordingFileDialogs>();
  TRecordingFileDialogs* recorder = dialogs.get();
  module.FileDialogs = std::move(dialogs);
  return recorder;
}

// A paced line: with replies at the very moment of the request the scan would run
// forever without the clock moving.
inline kvxsim::TSimConfig PacedSim(bool ascii = true, int address = 1) {
  kvxsim::TSimConfig c;
  c.Ascii = ascii;
  c.Address = address;
  c.PaceBaud = 9600;
  c.TurnaroundMs = 2;
  return c;
}
