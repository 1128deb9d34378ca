// The kvx-sim tool as a separate process; its first line names the device. The process
// is ended when the object goes, or with the test program, so no run leaves one behind.
#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <string>

#include "ToolProcess.h"

class SimProcess {
 public:
  static constexpr int DeadlineMs = 15000;

  // configDir, when given, is the tool's configuration folder (KVX_CONFIG_DIR).
  bool Start(const QStringList& args, std::string* device, const QString& configDir = {}) {
    // KVX_BUILD_DIR when ctest sets it; else the build tree this test program lies in.
    const QByteArray buildDir = qgetenv("KVX_BUILD_DIR");
    const QString root = buildDir.isEmpty() ? QCoreApplication::applicationDirPath() + "/.."
                                            : QString::fromLocal8Bit(buildDir);
    if (!configDir.isEmpty()) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("KVX_CONFIG_DIR", configDir);
      process_.setProcessEnvironment(env);
    }
    process_.start(root + "/tools/kvx-sim/kvx-sim", args);
    if (!process_.waitForStarted(DeadlineMs)) return false;
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(DeadlineMs)) return false;
    const QString line = QString::fromLocal8Bit(process_.readLine()).trimmed();
    const QString prefix = "kvx-sim serving ";
    if (!line.startsWith(prefix)) return false;
    *device = line.mid(prefix.size()).toStdString();
    return true;
  }
  void Kill() { process_.End(DeadlineMs); }

 private:
  TToolProcess process_;  // ended with the test, however it ends
};
