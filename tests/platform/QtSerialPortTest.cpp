// End to end over a real pseudo-terminal: the test holds the master side, the port
// opens the slave as the program would open a USB adapter.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <pty.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/QtSerialPort.h"

namespace {

// Plays the device at the far end of the line. It owns the master descriptor of a pseudo-terminal:
// what Send writes there arrives at the port, and what the port writes is collected by Take.
class PtyPeer {
 public:
  // If openpty fails, master_ stays -1 and Ok returns false, which the tests check before using
  // the peer. The master is made non-blocking so that Take can drain it without waiting.
  PtyPeer() {
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0) return;
    ::close(slave);  // the port under test opens it by name
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    device_ = name;
  }
  ~PtyPeer() { Hangup(); }
  const std::string& Device() const { return device_; }
  bool Ok() const { return master_ >= 0; }

  void Send(const std::string& bytes) {
    // A short write counts as a failure too, since the tests rely on the complete text arriving.
    // The ASSERT returns from Send, not from the calling test.
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Reads until nothing is left; on the non-blocking master an empty terminal makes read return
  // -1, which ends the loop. An empty string therefore just means that nothing has arrived yet.
  std::string Take() {
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = ::read(master_, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    return out;
  }
  // Waits, running the event loop, until `count` bytes came from the port.
  std::string TakeAtLeast(size_t count, int timeoutMs = 3000) {
    // Pieces are gathered over repeated polls because the port writes from the event loop that
    // qWaitFor runs. A timeout is not reported here: the caller gets what came so far, and its
    // comparison fails.
    std::string out;
    (void)QTest::qWaitFor([&] { out += Take(); return out.size() >= count; }, timeoutMs);
    return out;
  }
  void Hangup() {
    if (master_ >= 0) ::close(master_);
    // Resetting to -1 makes a second call harmless, as when the destructor follows an explicit
    // Hangup; closing the old number again could hit a descriptor opened since.
    master_ = -1;
  }

 private:
  int master_ = -1;
  std::string device_;
};

// Collects what the port raises and reads every byte reported, so nothing is left over between
// data events. The port pointer must be set before data can arrive.
struct EventLog : ISerialPortEvents {
  QtSerialPort* port = nullptr;
  std::vector<int> availCounts;
  std::string received;
  std::vector<uint16_t> timerHandles;
  std::vector<qint64> timerAtMs;
  // Tests start it just before arming a trigger, so timerAtMs counts from the arming.
  QElapsedTimer since;
  int closes = 0;
  int errors = 0;
  bool closeOnData = false;
  // Starts as true so that it turns false just when OnPortClose ran and saw a closed port.
  bool portOpenDuringClose = true;
  std::string lastError;

  void OnTrigger(uint16_t Msg, uint16_t TriggerHandle, uint16_t Data) override {
    if (Msg == TriggerAvail) {
      availCounts.push_back(Data);
      for (int i = 0; i < Data; ++i) received += static_cast<char>(port->GetChar());
      // Closing comes after the reading loop, so the bytes of this event are already in received.
      if (closeOnData) port->Close();
    } else if (Msg == TriggerTimer) {
      timerHandles.push_back(TriggerHandle);
      timerAtMs.push_back(since.elapsed());
    }
  }
  void OnPortClose() override {
    ++closes;
    portOpenDuringClose = port->IsOpen();
  }
  void OnPortError(const std::string& message) override {
    ++errors;
    lastError = message;
  }
};

class QtSerialPortTest : public ::testing::Test {
 protected:
  PtyPeer peer;
  QtSerialPort port;
  EventLog log;

  void SetUp() override {
    ASSERT_TRUE(peer.Ok()) << "openpty failed";
    log.port = &port;
    port.SetEvents(&log);
  }
  void OpenFactorySettings() { port.Open(peer.Device(), TLineSettings{9600, TParity::Even, 7, 1}); }
  // The port reported one read error, closed once, and stays closed.
  void ExpectOneReadErrorAndClosed() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.errors > 0; }, 3000));
    // Keeps the event loop running after the first error, so that a repeated error or close would
    // show up in the counts below.
    QTest::qWait(300);
    EXPECT_EQ(log.errors, 1);
    EXPECT_EQ(log.closes, 1);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_NE(log.lastError.find(peer.Device() + ": error reading"), std::string::npos)
        << log.lastError;
  }
};

TEST_F(QtSerialPortTest, FactorySettings7E1OpenOnAPseudoTerminalAndBytesFlowBothWays) {
  ASSERT_NO_THROW(OpenFactorySettings());
  EXPECT_TRUE(port.IsOpen());
  EXPECT_TRUE(port.OnPseudoTerminal());

  port.PutString(":010347F10001C3\r\n");
  EXPECT_EQ(peer.TakeAtLeast(17), ":010347F10001C3\r\n");

  const std::string reply = ":0103020140B9\r\n";
  peer.Send(reply);
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.received.size() >= reply.size(); }, 3000));
  EXPECT_EQ(log.received, reply);
  // The terminal may deliver the reply in several pieces, so the counts are summed. As the log
  // empties the buffer each time, no byte is counted twice and the sum is the reply's length.
  int reported = 0;
  for (int n : log.availCounts) reported += n;
  EXPECT_EQ(reported, static_cast<int>(reply.size())) << "each event counts the bytes waiting";

  // 8 bit bytes pass unchanged (an RTU frame).
  const std::string rtu("\x01\x03\x02\x01\x40\xB8\x24", 7);
  log.received.clear();
  peer.Send(rtu);
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.received.size() >= rtu.size(); }, 3000));
  EXPECT_EQ(log.received, rtu);
}

TEST_F(QtSerialPortTest, UnreadBytesStayAndFlushDiscardsThem) {
  OpenFactorySettings();
  // A handler that notes the counts but reads nothing, so that the bytes pile up in the port.
  struct Lazy : ISerialPortEvents {
    std::vector<int> counts;
    void OnTrigger(uint16_t Msg, uint16_t, uint16_t Data) override {
      if (Msg == TriggerAvail) counts.push_back(Data);
    }
    void OnPortClose() override {}
    void OnPortError(const std::string&) override {}
  } lazy;
  port.SetEvents(&lazy);
  peer.Send("abc");
  ASSERT_TRUE(QTest::qWaitFor([&] { return port.InBuffUsed() == 3; }, 3000));
  peer.Send("de");
  ASSERT_TRUE(QTest::qWaitFor([&] { return port.InBuffUsed() == 5; }, 3000));
  ASSERT_FALSE(lazy.counts.empty());
  // The last count is checked, not the number of events, because the bytes may arrive in more
  // pieces than they were sent.
  EXPECT_EQ(lazy.counts.back(), 5) << "bytes left unread are counted again";
  EXPECT_EQ(port.GetChar(), 'a');
  port.FlushInBuffer();
  EXPECT_EQ(port.InBuffUsed(), 0);
  // An empty buffer reads as 0, which looks the same as a received zero byte; InBuffUsed tells
  // them apart.
  EXPECT_EQ(port.GetChar(), 0);

  // Taken in a batch: in order, no more than asked, no more than waits, and what is left
  // stays behind later bytes' arrival.
  peer.Send("fghij");
  ASSERT_TRUE(QTest::qWaitFor([&] { return port.InBuffUsed() == 5; }, 3000));
  uint8_t got[8] = {};
  ASSERT_EQ(port.GetChars(got, 3), 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(got), 3), "fgh");
  peer.Send("kl");
  // The two bytes left over, "ij", plus the new "kl".
  ASSERT_TRUE(QTest::qWaitFor([&] { return port.InBuffUsed() == 4; }, 3000));
  EXPECT_EQ(port.GetChar(), 'i');
  // Eight are asked for but three wait, so three are returned.
  ASSERT_EQ(port.GetChars(got, 8), 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(got), 3), "jkl");
  EXPECT_EQ(port.GetChars(got, 8), 0);
  EXPECT_EQ(port.InBuffUsed(), 0);
  // lazy is a local that dies with this function while the port lives on in the fixture, so the
  // port must not keep pointing at it.
  port.SetEvents(&log);
}

TEST_F(QtSerialPortTest, TimerTriggerExpiresAfterTicksOf55MsAndReArmingRestartsIt) {
  OpenFactorySettings();
  const uint16_t handle = port.AddTimerTrigger();
  ASSERT_NE(handle, 0);
  port.SetTimerTrigger(handle, 18, false);

  log.since.start();
  port.SetTimerTrigger(handle, 4, true);  // 220 ms
  ASSERT_TRUE(QTest::qWaitFor([&] { return !log.timerHandles.empty(); }, 3000));
  EXPECT_EQ(log.timerHandles.front(), handle);
  // Four ticks are 220 ms. The lower bound allows 5 ms of timer tolerance; the upper one is wide
  // because a busy machine may deliver late.
  EXPECT_GE(log.timerAtMs.front(), 215);
  EXPECT_LT(log.timerAtMs.front(), 1000);

  // Re-armed at 150 ms into a 220 ms run: expiry about 370 ms after the first arming.
  log.timerHandles.clear();
  log.timerAtMs.clear();
  log.since.restart();
  port.SetTimerTrigger(handle, 4, true);
  QTest::qWait(150);
  ASSERT_TRUE(log.timerHandles.empty());
  port.SetTimerTrigger(handle, 4, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !log.timerHandles.empty(); }, 3000));
  // The second arming came at about 150 ms, so expiry is due near 150 + 220 = 370 ms. Without a
  // restart it would have come at about 220.
  EXPECT_GE(log.timerAtMs.front(), 365);

  // Stopped: no expiry.
  log.timerHandles.clear();
  port.SetTimerTrigger(handle, 1, true);
  // Stopped before the event loop has run again; the 200 ms wait covers the 55 ms the trigger
  // would have needed.
  port.SetTimerTrigger(handle, 1, false);
  QTest::qWait(200);
  EXPECT_TRUE(log.timerHandles.empty());

  // Armed again after its timer ran out unheard: it expires as a fresh arming.
  log.since.restart();
  port.SetTimerTrigger(handle, 1, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !log.timerHandles.empty(); }, 3000));
  // One tick is 55 ms, again less 5 ms of tolerance. An expiry left over from the stopped run
  // would come too early.
  EXPECT_GE(log.timerAtMs.front(), 50);
}

TEST_F(QtSerialPortTest, CloseRaisesTheCloseEventInsideAndNothingFollows) {
  OpenFactorySettings();
  const uint16_t handle = port.AddTimerTrigger();
  // Leaves an expiry outstanding at the moment of closing; it would fall within the 200 ms wait
  // below.
  port.SetTimerTrigger(handle, 1, true);
  port.Close();
  EXPECT_EQ(log.closes, 1);
  EXPECT_FALSE(log.portOpenDuringClose);
  port.Close();
  EXPECT_EQ(log.closes, 1) << "closing a closed port raises nothing";
  // The master is still open, so the write succeeds although the port no longer listens.
  peer.Send("late");
  QTest::qWait(200);
  EXPECT_TRUE(log.availCounts.empty());
  EXPECT_TRUE(log.timerHandles.empty());
  EXPECT_THROW(port.PutString("x"), EPortError);
  EXPECT_THROW(port.AddTimerTrigger(), EPortError);
}

TEST_F(QtSerialPortTest, CloseFromInsideTheDataEventThenReopen) {
  OpenFactorySettings();
  log.closeOnData = true;
  peer.Send("x");
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.closes == 1; }, 3000));
  EXPECT_FALSE(port.IsOpen());
  // Gives the event loop time to deliver anything left from the closed session, which could
  // surface as an error.
  QTest::qWait(50);
  EXPECT_EQ(log.errors, 0);
  // The device and its lock were released: it opens again.
  log.closeOnData = false;
  ASSERT_NO_THROW(OpenFactorySettings());
  peer.Send("y");
  // received is not cleared between the sessions, so "x" comes from the first and "y" from the
  // second.
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.received == "xy"; }, 3000));
}

TEST_F(QtSerialPortTest, PeerHangupClosesThePortAndReportsOneErrorWithoutSpinning) {
  OpenFactorySettings();
  peer.Hangup();
  ExpectOneReadErrorAndClosed();
  // The event loop is idle again: a 0 ms timer gets through at once.
  QElapsedTimer t;
  t.start();
  bool fired = false;
  QTimer::singleShot(0, [&] { fired = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return fired; }, 1000));
  EXPECT_LT(t.elapsed(), 500);
}

// A terminal that is hung up (a USB adapter pulled) reads as empty for ever and polls as
// readable: the port must not take that for a quiet line.
TEST_F(QtSerialPortTest, HungUpTerminalClosesThePortAndReportsOneErrorWithoutSpinning) {
  OpenFactorySettings();
  // A second descriptor on the slave, used to hang it up. O_NOCTTY keeps the terminal from
  // becoming this process's controlling terminal.
  const int other = ::open(peer.Device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (other < 0) GTEST_SKIP() << "the terminal cannot be opened twice here";
  // Hangs up the terminal itself, including the port's descriptor, while the master stays open; in
  // the test above it is the master that goes away.
  const int hungUp = ::ioctl(other, TIOCVHANGUP);
  ::close(other);
  if (hungUp != 0) GTEST_SKIP() << "hanging up a terminal needs more rights";
  ExpectOneReadErrorAndClosed();
}

TEST_F(QtSerialPortTest, SecondOpenOfTheSameDeviceFails) {
  OpenFactorySettings();
  QtSerialPort second;
  EXPECT_THROW(second.Open(peer.Device(), TLineSettings{}), EPortError);
  EXPECT_FALSE(second.IsOpen());
  // The refused second open must not disturb the port that holds the device.
  EXPECT_TRUE(port.IsOpen());
  EXPECT_THROW(OpenFactorySettings(), EPortError) << "already open";
  port.Close();
  // Closing the first port releases its lock, so the same object that was refused before can now
  // open the device.
  EXPECT_NO_THROW(second.Open(peer.Device(), TLineSettings{}));
}

TEST_F(QtSerialPortTest, ALinkOpensTheDeviceItNamesAndLocksIt) {
  QTemporaryDir dir;
  const std::string link = dir.filePath("ttyKVX0").toStdString();
  ASSERT_EQ(::symlink(peer.Device().c_str(), link.c_str()), 0);
  port.Open(link, TLineSettings{9600, TParity::Even, 7, 1});
  EXPECT_TRUE(port.OnPseudoTerminal());
  QtSerialPort second;
  // The first port was opened through the link and this one uses the device's own path, yet both
  // must meet at the same lock.
  EXPECT_THROW(second.Open(peer.Device(), TLineSettings{}), EPortError)
      << "the device is locked under its own name";
  peer.Send("z");
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.received == "z"; }, 3000));
}

// Paths are the file system's bytes: a name that is no UTF-8 (a Latin-1 byte) opens the
// device it names, whether the name is the link or the resolved path itself.
TEST_F(QtSerialPortTest, ADevicePathThatIsNoUtf8Opens) {
  QTemporaryDir dir;
  // Joined as raw bytes, because a QString would not carry the lone 0xE9 byte through to the file
  // system unchanged.
  const std::string link = QFile::encodeName(dir.path()).toStdString() + "/tty\xE9KVX";
  ASSERT_EQ(::symlink(peer.Device().c_str(), link.c_str()), 0);
  port.Open(link, TLineSettings{9600, TParity::Even, 7, 1});
  ::unlink(link.c_str());  // a name QTemporaryDir could not remove; the open port stays
  ASSERT_TRUE(port.IsOpen());
  EXPECT_TRUE(port.OnPseudoTerminal());
  port.PutString("ab");
  EXPECT_EQ(peer.TakeAtLeast(2), "ab");
}

TEST(QtSerialPort, APortNameThatIsNoUtf8GoesThroughADescriptorOfThePath) {
  QTemporaryDir dir;
  const std::string plain = QFile::encodeName(dir.path()).toStdString() + "/plain";
  const std::string latin1 = QFile::encodeName(dir.path()).toStdString() + "/caf\xE9";
  for (const std::string& path : {plain, latin1}) {
    // The file is created under the plain name in both rounds; for the second it is then renamed
    // with a system call, which takes the path's bytes as they are.
    QFile f(QFile::decodeName(QByteArray::fromStdString(plain)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    if (path == latin1) {
      ASSERT_EQ(::rename(plain.c_str(), latin1.c_str()), 0);
    }
    int fd = -1;
    // A path that converts cleanly comes back as it is and fd stays -1. Otherwise fd receives an
    // open descriptor and the name refers to the file through it, so the caller must keep fd open
    // while using the name and close it afterwards.
    const QString name = QtSerialPort::PortNameFor(path, &fd);
    if (path == plain) {
      EXPECT_EQ(name, QFile::decodeName(QByteArray::fromStdString(plain)));
      EXPECT_EQ(fd, -1);
      continue;
    }
    ASSERT_GE(fd, 0);
    struct stat byName {}, byPort {};
    ASSERT_EQ(::stat(path.c_str(), &byName), 0);
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &byPort), 0) << name.toStdString();
    // Equal inode numbers show that the substitute name reaches the same file as the original
    // bytes.
    EXPECT_EQ(byName.st_ino, byPort.st_ino);
    ::close(fd);
    ::unlink(latin1.c_str());
  }
}

TEST(QtSerialPort, MissingDeviceFailsToOpen) {
  QtSerialPort port;
  EXPECT_THROW(port.Open("/dev/does-not-exist-kvx", TLineSettings{}), EPortError);
  EXPECT_FALSE(port.IsOpen());
}

TEST(QtSerialPort, RecognisesPseudoTerminals) {
  PtyPeer peer;
  ASSERT_TRUE(peer.Ok());
  EXPECT_TRUE(QtSerialPort::IsPseudoTerminal(peer.Device()));
  EXPECT_TRUE(QtSerialPort::IsPseudoTerminal("/dev/ptmx"));
  // A character device that is no terminal gives false, and so does a missing path below, without
  // an exception.
  EXPECT_FALSE(QtSerialPort::IsPseudoTerminal("/dev/null"));
  EXPECT_FALSE(QtSerialPort::IsPseudoTerminal("/dev/does-not-exist-kvx"));
}

}  // namespace
