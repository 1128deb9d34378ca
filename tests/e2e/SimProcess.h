// The kvx-sim tool as a separate process; its first line names the device. The process
// is ended when the object goes, so a failing test leaves none behind.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <string>

class SimProcess {
 public:
  static constexpr int DeadlineMs = 15000;

  bool Start(const QStringList& args, std::string* device) {
    // KVX_BUILD_DIR when ctest sets it; else the build tree this test program lies in.
    const QByteArray buildDir = qgetenv("KVX_BUILD_DIR");
    const QString root = buildDir.isEmpty() ? QCoreApplication::applicationDirPath() + "/.."
                                            : QString::fromLocal8Bit(buildDir);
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
  void Kill() {
    process_.kill();
    process_.waitForFinished(DeadlineMs);
  }
  ~SimProcess() {
    if (process_.state() != QProcess::NotRunning) Kill();
  }

 private:
  QProcess process_;
};
