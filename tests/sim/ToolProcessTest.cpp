// A kvx-sim started by a test dies with the test program, even when that program aborts
// without running a destructor.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <cstdlib>

#include "ToolProcess.h"

namespace {

QString SimToolPath() {
  const char* buildDir = std::getenv("KVX_BUILD_DIR");
  const QString root = buildDir ? QString(buildDir) : QCoreApplication::applicationDirPath() + "/..";
  return root + "/tools/kvx-sim/kvx-sim";
}

// Run only by the test below, in a program of its own: starts the tool, names its process
// and aborts.
TEST(ToolProcess, DISABLED_StartsTheToolAndAborts) {
  TToolProcess tool;
  tool.start(SimToolPath(), {});
  ASSERT_TRUE(tool.waitForStarted(5000));
  ASSERT_TRUE(tool.waitForReadyRead(5000));
  std::printf("tool pid %lld\n", static_cast<long long>(tool.processId()));
  std::fflush(stdout);
  std::abort();
}

TEST(ToolProcess, TheToolEndsWhenTheTestProgramAborts) {
  if (!QFileInfo::exists(SimToolPath())) GTEST_SKIP() << "kvx-sim not built";
  QProcess test;
  test.start(QCoreApplication::applicationFilePath(),
             {"--gtest_also_run_disabled_tests",
              "--gtest_filter=ToolProcess.DISABLED_StartsTheToolAndAborts"});
  ASSERT_TRUE(test.waitForFinished(15000));
  EXPECT_EQ(test.exitStatus(), QProcess::CrashExit) << "the helper test did not abort";
  const QString output = QString::fromUtf8(test.readAllStandardOutput());
  const qsizetype at = output.indexOf("tool pid ");
  ASSERT_GE(at, 0) << output.toStdString();
  const pid_t pid = output.mid(at + 9).section('\n', 0, 0).trimmed().toInt();
  ASSERT_GT(pid, 0);
  // Gone, or at most a zombie until its new parent reaps it.
  QDeadlineTimer deadline(5000);
  auto gone = [pid] {
    QFile status(QString("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return true;
    const QByteArray stat = status.readAll();
    return stat.mid(stat.lastIndexOf(')') + 2, 1) == "Z";
  };
  while (!gone() && !deadline.hasExpired()) QThread::msleep(10);
  EXPECT_TRUE(gone()) << "kvx-sim " << pid << " outlived the test program";
  if (!gone()) ::kill(pid, SIGKILL);
}

}  // namespace
