/*
 * Drives an in-memory serial port with a manual clock, so each event and its time can be compared
 * exactly as text. Received bytes and timer expiries reach the recorder when a test runs the
 * clock, while the close event is raised inside Close itself. The fixture wires clock, port and
 * recorder together and opens the port before each of its tests. The last two tests build their
 * own clock and port, because they check opening and destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/MemorySerialPort.h"

namespace {

// Records every event the port raises, with the clock's time, as text.
struct RecordingEvents : ISerialPortEvents {
  ManualClock& clock;
  // Set by the fixture after construction; OnTrigger and OnPortClose dereference it, so it must be
  // valid before any event is raised.
  MemorySerialPort* port = nullptr;
  std::vector<std::string> log;
  int readPerEvent = -1;  // bytes to read on data available; -1 = all
  bool closeOnTrigger = false;

  explicit RecordingEvents(ManualClock& c) : clock(c) {}
  std::string At() const { return "@" + std::to_string(clock.NowMs()); }

  void OnTrigger(uint16_t Msg, uint16_t TriggerHandle, uint16_t Data) override {
    if (Msg == TriggerAvail) {
      std::string read;
      // Capped by Data, so no more is read than the event reported; with 0 the bytes stay waiting
      // in the port.
      int n = readPerEvent < 0 ? Data : std::min<int>(readPerEvent, Data);
      for (int i = 0; i < n; ++i) read += static_cast<char>(port->GetChar());
      log.push_back("avail " + std::to_string(Data) + " '" + read + "'" + At());
    } else {
      log.push_back("timer " + std::to_string(TriggerHandle) + At());
    }
    // Closing after the log entry is written keeps the trigger's text ahead of the close text that
    // OnPortClose adds from within this call.
    if (closeOnTrigger) port->Close();
  }
  void OnPortClose() override {
    // IsOpen is sampled inside the callback: "open=0" shows that the port already counts as closed
    // when its handler runs.
    log.push_back(std::string("close open=") + (port->IsOpen() ? "1" : "0") + At());
  }
  void OnPortError(const std::string& message) override { log.push_back("error " + message + At()); }
};

class MemorySerialPortTest : public ::testing::Test {
 protected:
  // Declared first because port and events are constructed from it; members are destroyed in
  // reverse order, so the clock outlives both.
  ManualClock clock;
  MemorySerialPort port{clock};
  RecordingEvents events{clock};
  std::string sent;

  void SetUp() override {
    events.port = &port;
    port.SetEvents(&events);
    port.OnWrite = [this](const std::string& bytes) { sent += bytes; };
    port.Open("/dev/ttyTEST0", TLineSettings{});
  }
};

TEST_F(MemorySerialPortTest, BytesGoBothWaysAndArrivalIsAnEventOnTheClock) {
  port.PutString(":010347F10001C3\r\n");
  EXPECT_EQ(sent, ":010347F10001C3\r\n");
  // One colon, 14 hex digits, CR and LF make 17.
  EXPECT_EQ(port.BytesWritten(), 17u);

  port.Receive(":0103");
  // The bytes count as waiting at once, although their event is still undelivered.
  EXPECT_EQ(port.InBuffUsed(), 5);
  EXPECT_TRUE(events.log.empty()) << "delivered only when the clock runs";
  clock.RunPending();
  EXPECT_EQ(events.log, (std::vector<std::string>{"avail 5 ':0103'@0"}));
  EXPECT_EQ(port.InBuffUsed(), 0);
  EXPECT_EQ(port.GetChar(), 0) << "nothing waits";
}

TEST_F(MemorySerialPortTest, UnreadBytesAreCountedAgainAtTheNextArrival) {
  events.readPerEvent = 0;
  port.Receive("abc");
  clock.RunPending();
  port.Receive("de");
  clock.RunPending();
  // The second event reports the whole backlog, 3 unread bytes plus 2 new ones, not just the new
  // arrival.
  EXPECT_EQ(events.log, (std::vector<std::string>{"avail 3 ''@0", "avail 5 ''@0"}));
  port.FlushInBuffer();
  EXPECT_EQ(port.InBuffUsed(), 0);
}

TEST_F(MemorySerialPortTest, ArrivalsBeforeDeliveryAreReportedTogetherOnce) {
  port.Receive("ab");
  port.Receive("cd");
  clock.RunPending();
  // The second event finds nothing waiting and is skipped.
  EXPECT_EQ(events.log, (std::vector<std::string>{"avail 4 'abcd'@0"}));
}

TEST_F(MemorySerialPortTest, TimerTriggerExpiresAfterTicksOf55Ms) {
  const uint16_t handle = port.AddTimerTrigger();
  EXPECT_NE(handle, 0);
  // 18 ticks are 990 ms, so an armed trigger would have fired well within the 5000 ms that follow.
  port.SetTimerTrigger(handle, 18, false);
  clock.Advance(5000);
  EXPECT_TRUE(events.log.empty()) << "set without activating";

  port.SetTimerTrigger(handle, 2, true);  // at 5000
  // 5000 + 2 * 55 = 5110.
  EXPECT_EQ(port.TimerTriggerDueMs(handle), 5110);
  clock.Advance(109);
  EXPECT_TRUE(events.log.empty());
  clock.Advance(1);
  EXPECT_EQ(events.log, (std::vector<std::string>{"timer " + std::to_string(handle) + "@5110"}));
  clock.Advance(1000);
  EXPECT_EQ(events.log.size(), 1u) << "fires once per arming";
  EXPECT_FALSE(port.TimerTriggerArmed(handle));
}

TEST_F(MemorySerialPortTest, ReArmingRestartsTheFullLengthAndStopCancels) {
  const uint16_t handle = port.AddTimerTrigger();
  port.SetTimerTrigger(handle, 36, true);  // 1980 ms
  clock.Advance(1900);
  // Re-armed at 1900, so it is due at 1900 + 1980 = 3880; had the first arming survived, it would
  // fire at 1980, inside the next advance.
  port.SetTimerTrigger(handle, 36, true);
  clock.Advance(1979);
  EXPECT_TRUE(events.log.empty());
  clock.Advance(1);
  EXPECT_EQ(events.log, (std::vector<std::string>{"timer " + std::to_string(handle) + "@3880"}));

  port.SetTimerTrigger(handle, 1, true);
  // One millisecond short of the 55 ms tick, so the trigger is still armed when it is stopped.
  clock.Advance(54);
  port.SetTimerTrigger(handle, 1, false);
  clock.Advance(1000);
  EXPECT_EQ(events.log.size(), 1u);
}

TEST_F(MemorySerialPortTest, CloseRaisesTheCloseEventInsideAndDropsPendingEvents) {
  const uint16_t handle = port.AddTimerTrigger();
  port.SetTimerTrigger(handle, 1, true);
  port.Receive("late reply");
  port.Close();
  EXPECT_EQ(events.log, (std::vector<std::string>{"close open=0@0"}));
  EXPECT_FALSE(port.IsOpen());
  port.Close();  // not open: nothing
  clock.Advance(1000);
  EXPECT_EQ(events.log.size(), 1u);
  EXPECT_EQ(port.CloseCount(), 1);

  // A pending event of the old session is not delivered to a new one either.
  port.Open("/dev/ttyTEST0", TLineSettings{});
  // Its event is still queued when the port closes and reopens. The log then holds two entries,
  // one for each close, and none for "x".
  port.Receive("x");
  port.Close();
  port.Open("/dev/ttyTEST0", TLineSettings{});
  clock.RunPending();
  EXPECT_EQ(events.log.size(), 2u);
  EXPECT_EQ(port.InBuffUsed(), 0);
}

TEST_F(MemorySerialPortTest, CloseFromInsideAnEventDropsTheRest) {
  events.closeOnTrigger = true;
  const uint16_t handle = port.AddTimerTrigger();
  port.Receive("a");
  // Zero ticks make it due at time 0, but the data event was queued first and its handler closes
  // the port, so no timer entry follows.
  port.SetTimerTrigger(handle, 0, true);  // due now, after the data event
  clock.Advance(100);
  EXPECT_EQ(events.log, (std::vector<std::string>{"avail 1 'a'@0", "close open=0@0"}));
}

TEST_F(MemorySerialPortTest, FailClosesThePortThenReportsOneError) {
  port.Fail("device vanished");
  // The port has already failed, so this second call adds neither a close nor an error.
  port.Fail("device vanished");
  clock.RunPending();
  EXPECT_EQ(events.log,
            (std::vector<std::string>{"close open=0@0", "error device vanished@0"}));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_THROW(port.PutString("x"), EPortError);
}

TEST_F(MemorySerialPortTest, ClosedPortRefusesSendingAndTriggersAndIgnoresArrivals) {
  const uint16_t handle = port.AddTimerTrigger();
  port.Close();
  EXPECT_THROW(port.PutString("x"), EPortError);
  EXPECT_THROW(port.AddTimerTrigger(), EPortError);
  port.SetTimerTrigger(handle, 1, true);  // stale handle: ignored
  port.Receive("x");
  clock.Advance(1000);
  EXPECT_EQ(port.InBuffUsed(), 0);
  // The single entry is the close event from Close above.
  EXPECT_EQ(events.log.size(), 1u);
  EXPECT_EQ(port.BytesWritten(), 0u);
}

TEST(MemorySerialPort, OpenRecordsSettingsAndCanBeMadeToFail) {
  ManualClock clock;
  MemorySerialPort port(clock);
  port.FailNextOpen("Com port not exist");
  TLineSettings line{115200, TParity::Odd, 8, 2};
  try {
    port.Open("/dev/ttyUSB0", line);
    FAIL() << "open should fail";
  } catch (const EPortError& e) {
    EXPECT_STREQ(e.what(), "Com port not exist");
  }
  EXPECT_FALSE(port.IsOpen());
  // A failed open is not counted.
  EXPECT_EQ(port.OpenCount(), 0);

  port.Open("/dev/ttyUSB0", line);  // only the next open fails
  EXPECT_TRUE(port.IsOpen());
  EXPECT_EQ(port.LastDevice(), "/dev/ttyUSB0");
  EXPECT_EQ(port.LastSettings().Baud, 115200);
  EXPECT_EQ(port.LastSettings().Parity, TParity::Odd);
  EXPECT_EQ(port.LastSettings().DataBits, 8);
  EXPECT_EQ(port.LastSettings().StopBits, 2);
  EXPECT_THROW(port.Open("/dev/ttyUSB0", line), EPortError) << "already open";
}

TEST(MemorySerialPort, DestroyedPortWithPendingEventsIsSafe) {
  ManualClock clock;
  {
    // The inner scope destroys the port before the clock, while data and failure work is still
    // outstanding.
    MemorySerialPort port(clock);
    port.Open("/dev/ttyTEST0", TLineSettings{});
    port.AddTimerTrigger();
    port.Receive("abc");
    port.Fail("gone");
  }
  clock.Advance(1000);  // the posted events find the port gone and do nothing
  SUCCEED();
}

}  // namespace
