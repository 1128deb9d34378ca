// The simulated controller on a pseudo-terminal, reached with plain POSIX calls as a
// serial adapter would be; and the kvx-sim tool that serves it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "PtyClient.h"
#include "SimFixture.h"
#include "ToolProcess.h"
#include "sim/PtyServer.h"
#include "sim/SimCodec.h"

namespace kvxsim::test {
namespace {

TEST(PtyServer, AnswersAsciiAndRtuOnTheSlaveDevice) {
  for (bool ascii : {true, false}) {
    TSimConfig config;
    config.Ascii = ascii;
    TPtyServer server(config);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    EXPECT_EQ(server.SlavePath().rfind("/dev/pts/", 0), 0u) << server.SlavePath();

    Client client(server.SlavePath());
    ASSERT_TRUE(client.Ok());
    if (ascii) {
      client.Write(Crlf(":010347F10001C3"));
      EXPECT_EQ(client.ReadUntil(EndsWithLf, true), Crlf(":0103020140B9"));
    } else {
      client.Write(HexBytes("01 03 47 F1 00 01 C1 4D"));
      EXPECT_EQ(client.ReadUntil(HasBytes(7), true), HexBytes("01 03 02 01 40 B8 24"));
    }
    ASSERT_EQ(server.Sim().Requests().size(), 1u);
  }
}

TEST(PtyServer, ServesTheNextClientAfterOneHasClosed) {
  TPtyServer server;
  ASSERT_TRUE(server.Start());
  {
    Client first(server.SlavePath());
    first.Write(Crlf(":010347F10001C3"));
    EXPECT_EQ(first.ReadUntil(EndsWithLf, true), Crlf(":0103020140B9"));
  }
  // With no client on the slave, the server neither fails nor spins; the next one is served.
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  Client second(server.SlavePath());
  second.Write(Crlf(":0106100A09C412"));
  EXPECT_EQ(second.ReadUntil(EndsWithLf, true), Crlf(":0106100A09C412"));
  EXPECT_EQ(server.Sim().Registers().Peek(0x470A), 2500);
}

TEST(PtyServer, PacesTheReplyOnTheRealClock) {
  TSimConfig config;
  config.Ascii = false;
  config.PaceBaud = 2400;  // 8 + 21 characters of 10 bits: about 121 ms
  TPtyServer server(config);
  ASSERT_TRUE(server.Start());
  Client client(server.SlavePath());
  QElapsedTimer elapsed;
  elapsed.start();
  client.Write(HexBytes("01 03 47 00 00 08 50 B8"));
  const std::string reply = client.ReadUntil(HasBytes(21), true);
  EXPECT_EQ(reply.size(), 21u);
  EXPECT_GE(elapsed.elapsed(), 120);
}

// How late a sleep to a deadline a millisecond ahead wakes at best on this machine.
double LeastWakeUpLatenessMs() {
  double least = 1e9;
  for (int i = 0; i < 10; ++i) {
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
    std::this_thread::sleep_until(due);
    const std::chrono::duration<double, std::milli> late = std::chrono::steady_clock::now() - due;
    least = std::min(least, late.count());
  }
  return least;
}

// Each reply ends when the line would have carried request and reply, give or take a
// wake-up: not sooner, and not a millisecond later as when the timers counted whole
// milliseconds. The controller itself runs on the event loop only.
TEST(PtyServer, PacedReplyEndsOnItsWireTime) {
  TSimConfig config;
  config.Ascii = false;
  config.PaceBaud = 9600;
  TPtyServer server(config);
  ASSERT_TRUE(server.Start());
  const auto loopThread = std::this_thread::get_id();
  int offLoop = 0;
  server.Sim().OnRequest = [&](const TSimRequest&) {
    if (std::this_thread::get_id() != loopThread) ++offLoop;
  };
  Client client(server.SlavePath());
  ASSERT_TRUE(client.Ok());
  const double wireMs = 8.333 + 21.875;  // 8 + 21 characters of 10 bits, in whole microseconds
  // A load on the machine delays some replies, so up to forty are tried; the first that
  // comes within the bound ends the trial. The bound stands on this machine's own least
  // wake-up lateness, which a virtual machine can raise to some tenths of a millisecond;
  // timers that counted whole milliseconds would add about 0.8 ms on top of it.
  const double BoundMs = 0.6 + LeastWakeUpLatenessMs();
  std::vector<double> lateMs;
  for (int i = 0; i < 40 && (lateMs.empty() || lateMs.back() >= BoundMs); ++i) {
    QElapsedTimer elapsed;
    elapsed.start();
    client.Write(HexBytes("01 03 47 00 00 08 50 B8"));
    const std::string reply = client.ReadUntil(HasBytes(21), true);
    const double ms = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
    ASSERT_EQ(reply.size(), 21u);
    EXPECT_GE(ms, wireMs) << "the reply beat the line";
    lateMs.push_back(ms - wireMs);
  }
  EXPECT_LT(*std::min_element(lateMs.begin(), lateMs.end()), BoundMs)
      << "least lateness of the reply's last byte";
  EXPECT_EQ(offLoop, 0);
  EXPECT_EQ(server.Sim().Requests().size(), lateMs.size());
}

// The tool, started as a process: first line, link, an exchange, a clean stop.
TEST(KvxSimTool, ServesUntilTerminatedAndRemovesItsLink) {
  const QString program = ToolPath();
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "kvx-sim not built at " << program.toStdString();

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath("ttyKVX");
  TToolProcess tool;
  tool.start(program, {"--mode", "rtu", "--address", "7", "--channels", "4", "--lock-level", "2",
                       "--link", link});
  ASSERT_TRUE(tool.waitForStarted(DeadlineMs));
  ASSERT_TRUE(tool.waitForReadyRead(DeadlineMs));
  const QString line = QString::fromUtf8(tool.readLine()).trimmed();
  ASSERT_TRUE(line.startsWith("kvx-sim serving /dev/pts/")) << line.toStdString();
  const QString device = line.mid(QString("kvx-sim serving ").size());
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), device);

  Client client(link.toStdString());
  ASSERT_TRUE(client.Ok());
  client.Write(RtuFrame(HexBytes("07 03 46 44 00 01")));  // lock level
  EXPECT_EQ(client.ReadUntil(HasBytes(7), false), RtuFrame(HexBytes("07 03 02 00 02")));
  client.Write(RtuFrame(HexBytes("07 03 47 00 00 08")));  // four-channel model
  const std::string pvs = client.ReadUntil(HasBytes(21), false);
  ASSERT_EQ(pvs.size(), 21u);
  EXPECT_EQ(WordAt(pvs, 3 + 2 * 4), 0x8003);

  tool.terminate();
  ASSERT_TRUE(tool.waitForFinished(DeadlineMs));
  EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tool.exitCode(), 0);
  struct stat st {};
  EXPECT_NE(::lstat(link.toLocal8Bit().constData(), &st), 0) << "link left behind";
}

// The lock password given on the command line is the one the tool opens to.
TEST(KvxSimTool, OpensToTheLockPasswordItWasGiven) {
  const QString program = ToolPath();
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "kvx-sim not built";
  TToolProcess tool;
  tool.start(program, {"--mode", "rtu", "--lock-password", "24681357"});
  ASSERT_TRUE(tool.waitForStarted(DeadlineMs));
  ASSERT_TRUE(tool.waitForReadyRead(DeadlineMs));
  const QString line = QString::fromUtf8(tool.readLine()).trimmed();
  ASSERT_TRUE(line.startsWith("kvx-sim serving ")) << line.toStdString();
  Client client(line.mid(QString("kvx-sim serving ").size()).toStdString());
  ASSERT_TRUE(client.Ok());
  struct Step {
    const char* name;
    int second;  // 0x4643 after 0x4642 = 2468
    int unlocked;
  } steps[] = {{"Delivered", 1234, 0}, {"Given", 1357, 1}, {"OneOff", 1358, 0}};
  for (const Step& st : steps) {
    client.Write(RtuFrame(HexBytes("01 06 46 42 09 A4")));  // 2468
    EXPECT_EQ(client.ReadUntil(HasBytes(8), false), RtuFrame(HexBytes("01 06 46 42 09 A4")));
    const std::string second = {char(st.second >> 8), char(st.second & 0xFF)};
    const std::string write = RtuFrame(HexBytes("01 06 46 43") + second);
    client.Write(write);
    EXPECT_EQ(client.ReadUntil(HasBytes(8), false), write) << st.name;
    client.Write(RtuFrame(HexBytes("01 03 46 43 00 01")));
    const std::string reply = client.ReadUntil(HasBytes(7), false);
    ASSERT_EQ(reply.size(), 7u) << st.name;
    EXPECT_EQ(WordAt(reply, 3), st.unlocked) << st.name;
  }
  tool.terminate();
  ASSERT_TRUE(tool.waitForFinished(DeadlineMs));
}

// Faults and the request record from the command line, and a link whose name is no
// UTF-8 (a Latin-1 byte), made with exactly the bytes given.
TEST(KvxSimTool, FaultsRecordAndALinkNamedInAnyBytes) {
  const QString program = ToolPath();
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "kvx-sim not built";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string folder = QFile::encodeName(dir.path()).toStdString();
  const std::string link = folder + "/tty\xE9";
  const std::string record = folder + "/record";
  TToolProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TOOL", program);
  env.insert("DIR", dir.path());
  tool.setProcessEnvironment(env);
  // A shell gives the tool the raw byte, which a QString argument could not carry.
  tool.start("/bin/sh", {"-c",
                         "exec \"$TOOL\" --mode ascii --link \"$DIR/tty$(printf '\\351')\" "
                         "--fault exception:100:4 --fault stray:100 --record \"$DIR/record\""});
  ASSERT_TRUE(tool.waitForStarted(DeadlineMs));
  ASSERT_TRUE(tool.waitForReadyRead(DeadlineMs));
  const QString line = QString::fromUtf8(tool.readLine()).trimmed();
  ASSERT_TRUE(line.startsWith("kvx-sim serving /dev/pts/")) << line.toStdString();
  char target[256] = {};
  ASSERT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0) << "no link at the given bytes";
  EXPECT_EQ(QString(target), line.mid(QString("kvx-sim serving ").size()));

  Client client(link);
  ASSERT_TRUE(client.Ok());
  client.Write(Crlf(":010347F10001C3"));
  EXPECT_EQ(client.ReadUntil(EndsWithLf, false), "\x7F" + Crlf(":01830478"));
  tool.terminate();
  ASSERT_TRUE(tool.waitForFinished(DeadlineMs));
  EXPECT_EQ(tool.exitCode(), 0);
  struct stat st {};
  EXPECT_NE(::lstat(link.c_str(), &st), 0) << "link left behind";

  QFile file(QFile::decodeName(QByteArray::fromStdString(record)));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("#"));
  EXPECT_TRUE(lines[1].contains(" 1 1 3 18417 1 1 1 4 ")) << lines[1].toStdString();
}

TEST(KvxSimTool, RefusesBadOptions) {
  const QString program = ToolPath();
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "kvx-sim not built";
  for (const QStringList& args : {QStringList{"--mode", "binary"}, QStringList{"--address", "248"},
                                  QStringList{"--channels", "6"}, QStringList{"--format", "9N1"},
                                  QStringList{"--lock-password", "-1"},
                                  QStringList{"--lock-password", "655360000"},
                                  QStringList{"--fault", "melt:5"}, QStringList{"--fault", "drop:200"}}) {
    TToolProcess tool;
    tool.start(program, args);
    ASSERT_TRUE(tool.waitForFinished(DeadlineMs));
    EXPECT_EQ(tool.exitCode(), 2) << args.join(' ').toStdString();
  }
}

}  // namespace
}  // namespace kvxsim::test
