// The engine against the simulated controller on the in-memory port: scan cycles by lock
// level and flags, writes ahead of reads, pairs, the serial-settings write, exception
// replies and lost replies, asserted on what the controller received.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "link/GuardWords.h"
#include "link/LinkFixture.h"
#include "link/StepLists.h"
#include "link/ScanTable.h"
#include "sim/MemoryLink.h"

namespace linktest {
namespace {

using kvxsim::TSimFault;
using kvxsim::TSimRequest;

template <typename T>
std::vector<T> Slice(const std::vector<T>& v, size_t from, size_t count) {
  if (from >= v.size()) return {};
  return std::vector<T>(v.begin() + from, v.begin() + std::min(v.size(), from + count));
}

class SimLink : public ::testing::Test {
 protected:
  SimLink() { receiver.Attach(&engine); }

  void SetUp() override {
    receiver.BlockEnds = true;
    sim().Registers().SetDrift(false);
    // Each reply a millisecond after its request, so the clock steps one transaction
    // at a time.
    kvxsim::TSimConfig config = sim().Config();
    config.TurnaroundMs = TurnaroundMs;
    sim().Reconfigure(config);
  }

  static constexpr int TurnaroundMs = 1;

  kvxsim::TSimController& sim() { return link.Sim(); }

  void UseRtu() {
    settings.Ascii = false;
    sim().SetAscii(false);
  }

  void Connect() {
    ASSERT_TRUE(receiver.Connect("mem0", TLineSettings{}));
    receiver.FirstTick();
  }

  // Runs the clock until the controller has received n more frames (or time runs out).
  void RunRequests(size_t n, int64_t limitMs = 600000) {
    const size_t target = sim().Requests().size() + n;
    const int64_t end = clock.NowMs() + limitMs;
    while (sim().Requests().size() < target && clock.NowMs() < end) {
      if (!clock.RunNext()) break;
    }
    ASSERT_GE(sim().Requests().size(), target) << "the chain stopped";
  }

  // Lets the reply to the last request be handled (the next request then goes out).
  void Settle() { clock.Advance(TurnaroundMs); }

  // Registers of count frames the controller received, from index from on.
  std::vector<int> ReadRegisters(size_t from, size_t count) {
    std::vector<int> regs;
    for (const auto& r : Slice(link.Sim().Requests(), from, count)) regs.push_back(r.Register);
    return regs;
  }
  std::vector<int32_t> RoutedSteps(size_t from, size_t count) const {
    return Slice(receiver.RoutedSteps(), from, count);
  }

  // The registers that a list of steps reads with eight channels and the plain pass.
  static std::vector<int> RegistersOf(const std::vector<int32_t>& steps) {
    TSharedState plain;
    std::vector<int> regs;
    for (int32_t step : steps) regs.push_back(ScanTableEntry(step, plain).Register);
    return regs;
  }

  std::vector<TSimRequest> Writes() {
    std::vector<TSimRequest> w;
    for (const auto& r : link.Sim().Requests()) {
      if (r.IsWrite()) w.push_back(r);
    }
    return w;
  }

  ManualClock clock;
  MemorySerialPort port{clock};
  kvxsim::TMemoryLink link{clock, port};
  ManualTimer timer2{clock, 1000, false};
  TSharedState state;
  TFixedLinkSettings settings;
  TRecordingReceiver receiver{state};
  TLinkEngine engine{state, port, timer2, settings, receiver};
};

struct TCycleCase {
  const char* Name;
  bool Ascii;
  int LockLevel;
  std::vector<int32_t> AfterFirstMonitor;  // steps between the first and second 0..6
};

void PrintTo(const TCycleCase& c, std::ostream* os) { *os << c.Name; }

class ScanCycle : public SimLink, public ::testing::WithParamInterface<TCycleCase> {};

TEST_P(ScanCycle, ConnectReadsVersionMonitorAndTheBlocksTheLockLevelAllows) {
  const TCycleCase& c = GetParam();
  if (!c.Ascii) UseRtu();
  sim().Registers().SetLockLevel(c.LockLevel);
  Connect();
  const auto expected = Cat({{73}, Range(0, 6), c.AfterFirstMonitor, Range(0, 6), Range(0, 6)});
  RunRequests(expected.size() - 1);  // the first is already out
  Settle();
  EXPECT_EQ(receiver.RoutedSteps(), expected);
  EXPECT_EQ(ReadRegisters(0, expected.size()), RegistersOf(expected));
  for (const auto& r : sim().Requests()) {
    EXPECT_TRUE(r.Addressed);
    EXPECT_EQ(r.Exception, 0) << std::hex << r.Register;
  }
  EXPECT_EQ(receiver.Version, "1.40");
  EXPECT_EQ(state.LockLevel, c.LockLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ScanCycle,
    ::testing::Values(TCycleCase{"Level0Ascii", true, 0, Range(12, 53)},
                      TCycleCase{"Level0Rtu", false, 0, Range(12, 53)},
                      TCycleCase{"Level1Rtu", false, 1, Range(12, 53)},
                      TCycleCase{"Level2", true, 2, {12, 40, 41}},
                      TCycleCase{"Level3", true, 3, {41}},
                      TCycleCase{"Level4", false, 4, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// After connect at level 0 and one full cycle: 73, 0..6, 12..53 (50 requests) and step 0
// handled; step 1 is in flight.
constexpr size_t FirstCycleRequests = 1 + 7 + 42;

TEST_F(SimLink, SecretScanAddsTheLockCodeBlockOnce) {
  Connect();
  RunRequests(FirstCycleRequests);
  Settle();
  const size_t from = sim().Requests().size();
  state.Flags.SecretScan = true;
  const auto expected = Cat({Range(2, 11), Range(0, 6), Range(0, 6)});
  RunRequests(expected.size());
  EXPECT_EQ(ReadRegisters(from, expected.size()), RegistersOf(expected));
  EXPECT_FALSE(state.Flags.SecretScan);
}

TEST_F(SimLink, SecretScanAtLevel4GoesThroughTheParameterBlock) {
  sim().Registers().SetLockLevel(4);
  Connect();
  RunRequests(1 + 7);  // 73, 0..6, then 0 again
  Settle();            // step 1 in flight
  state.Flags.SecretScan = true;  // the controller has accepted the lock password
  const size_t routed = receiver.Routed.size();
  const auto expected = Cat({Range(1, 11), Range(12, 41), Range(0, 6), Range(0, 6)});
  RunRequests(expected.size());
  EXPECT_EQ(RoutedSteps(routed, expected.size()), expected);
}

TEST_F(SimLink, ReadSettingDownloadsTheRampSoakBlock) {
  Connect();
  RunRequests(FirstCycleRequests);
  Settle();
  // "Read Setting" while the read of step 1 is in flight.
  state.Flags.ProgReading = true;
  state.iScanStep = ProgScanBase - 1;
  const size_t from = sim().Requests().size();
  const size_t routed = receiver.Routed.size();
  const auto expected = Cat({Range(54, 72), {0}});
  RunRequests(expected.size());
  EXPECT_EQ(receiver.Routed[routed].Step, 1);  // the reply in flight keeps its step
  EXPECT_EQ(ReadRegisters(from, expected.size()), RegistersOf(expected));
  EXPECT_FALSE(state.Flags.ProgReading);
}

TEST_F(SimLink, WriteGoesAheadOfTheNextReadAndTheParameterBlockIsReadAgain) {
  Connect();
  RunRequests(FirstCycleRequests);
  Settle();  // step 1 in flight
  state.Board.Post(0x100A, 2500);  // channel 3's set value
  const size_t from = sim().Requests().size();
  const auto reads = Cat({Range(2, 6), Range(12, 41)});
  RunRequests(1 + reads.size());
  Settle();
  const TSimRequest write = sim().Requests()[from];
  EXPECT_TRUE(write.IsWrite());
  EXPECT_EQ(write.Register, 0x100A);
  EXPECT_EQ(write.Value, 2500);
  EXPECT_EQ(sim().Registers().Peek(0x470A), 2500);
  // The cycle continues after step 1 and reads the parameter block again.
  EXPECT_EQ(ReadRegisters(from + 1, reads.size()), RegistersOf(reads));
  EXPECT_EQ(receiver.Routed.back().Step, 41);
}

TEST_F(SimLink, LockCodePairUnlocksAndTheLockCodesAreRead) {
  Connect();
  RunRequests(FirstCycleRequests);
  Settle();
  const int32_t password = sim().Registers().LockPassword();
  state.Board.FirstWriteAddr = 0x4642;
  state.Board.FirstWriteValue = password / 10000;
  state.Board.Post(0x4643, password % 10000);
  state.Board.FirstWritePending = true;
  state.Board.SecretWriteMode = true;
  const size_t from = sim().Requests().size();
  const auto reads = Cat({Range(2, 11), Range(0, 6)});
  RunRequests(2 + reads.size());
  const auto w = Writes();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].Register, 0x4642);
  EXPECT_EQ(w[0].Value, password / 10000);
  EXPECT_EQ(w[1].Register, 0x4643);
  EXPECT_EQ(w[1].Value, password % 10000);
  EXPECT_TRUE(sim().Registers().Unlocked());
  EXPECT_EQ(ReadRegisters(from + 2, reads.size()), RegistersOf(reads));
}

TEST_F(SimLink, CalibrationPairSendsTheUnlockWordAheadOfTheWrite) {
  state.TuneShown = true;
  Connect();
  RunRequests(FirstCycleRequests);
  Settle();
  state.Board.Post(0x4811, 17);
  state.Board.FirstWritePending = true;
  const size_t from = sim().Requests().size();
  const auto reads = Cat({Range(2, 6), Range(12, 53)});  // its echo asks for TuneScan
  RunRequests(2 + reads.size());
  const auto w = Writes();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].Register, 0x47F1);
  EXPECT_EQ(w[0].Value, DeliveredTuneUnlockWord);
  EXPECT_EQ(w[1].Register, 0x4811);
  EXPECT_EQ(w[1].Exception, 0);  // accepted: the unlock went first
  EXPECT_EQ(sim().Registers().Peek(0x4811), 17);
  EXPECT_EQ(ReadRegisters(from + 2, reads.size()), RegistersOf(reads));
}

TEST_F(SimLink, SerialSettingsWriteGoesFirstAndItsEchoDisconnects) {
  Connect();
  RunRequests(3);
  Settle();
  state.Board.Post(0x100A, 2500);
  state.Board.CommSettingWord = 0x0125;
  state.Board.CommSettingPending = true;
  clock.Advance(10000);
  const auto w = Writes();
  ASSERT_EQ(w.size(), 1u);  // the plain write posted with it never goes out
  EXPECT_EQ(w[0].Register, 0x4820);
  EXPECT_EQ(w[0].Value, 0x0125);
  EXPECT_FALSE(state.Connected);
  EXPECT_EQ(receiver.DisconnectCalls, 1);
  EXPECT_EQ(receiver.CopyCommSettingsCalls, 1);
}

struct TExceptionSimCase {
  const char* Name;
  bool PlainWrite;
  bool SerialSettings;
  size_t WritesSeen;  // of the faulted write, counting a repeat
};

void PrintTo(const TExceptionSimCase& c, std::ostream* os) { *os << c.Name; }

class SimException : public SimLink, public ::testing::WithParamInterface<TExceptionSimCase> {};

TEST_P(SimException, PendingWriteDroppedUnlessSerialSettingsAndTheScanRestarts) {
  const TExceptionSimCase& c = GetParam();
  Connect();
  RunRequests(FirstCycleRequests + 3);  // step 3 in flight in the monitor-only cycles
  state.Flags.FullScan = false;
  if (c.PlainWrite) state.Board.Post(0x100A, 2500);
  if (c.SerialSettings) {
    state.Board.CommSettingWord = 421;
    state.Board.CommSettingPending = true;
    state.Board.WritePending = true;
  }
  const bool write = c.PlainWrite || c.SerialSettings;
  // The read of step 4, or the write that goes out in its place, is refused.
  sim().InjectFault(TSimFault::Exception(2).OnFunction(write ? 6 : 3));
  RunRequests(2);
  const TSimRequest next = sim().Requests().back();
  EXPECT_EQ(Writes().size(), c.WritesSeen);
  if (c.SerialSettings) {
    EXPECT_TRUE(next.IsWrite());
    EXPECT_EQ(next.Register, 0x4820);
    EXPECT_TRUE(state.Board.CommSettingPending);
    Settle();
    EXPECT_FALSE(state.Connected);  // the repeat was echoed
    return;
  }
  EXPECT_EQ(next.Register, 0x4708);  // step 1
  EXPECT_TRUE(state.Flags.FullScan);
  EXPECT_FALSE(state.Board.WritePending);
}

INSTANTIATE_TEST_SUITE_P(Pending, SimException,
                         ::testing::Values(TExceptionSimCase{"Read", false, false, 0},
                                           TExceptionSimCase{"PlainWriteDropped", true, false, 1},
                                           TExceptionSimCase{"SerialSettingsKept", false, true, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TLostCase {
  const char* Name;
  bool Ascii;
  bool Write;
  int64_t GapMs;  // from the lost request to the next one
};

void PrintTo(const TLostCase& c, std::ostream* os) { *os << c.Name; }

class LostReply : public SimLink, public ::testing::WithParamInterface<TLostCase> {};

TEST_P(LostReply, WriteIsRepeatedAReadIsNot) {
  const TLostCase& c = GetParam();
  if (!c.Ascii) UseRtu();
  Connect();
  RunRequests(FirstCycleRequests + 2);  // step 2 in flight
  if (c.Write) state.Board.Post(0x100A, 2500);
  sim().InjectFault(TSimFault::DropReply().OnFunction(c.Write ? 6 : 3));
  RunRequests(2);
  const auto& req = sim().Requests();
  const TSimRequest lost = req[req.size() - 2];
  const TSimRequest next = req.back();
  EXPECT_EQ(next.TimeMs() - lost.TimeMs(), c.GapMs);
  if (c.Write) {
    EXPECT_EQ(next.Raw, lost.Raw);
  } else {
    EXPECT_EQ(lost.Register, 0x4778);  // step 3
    EXPECT_EQ(next.Register, 0x4630);  // step 4
  }
  EXPECT_EQ(state.Link.LinkState, LinkStateTimeout);  // in RTU too, with no pause
  Settle();
  EXPECT_EQ(state.Link.LinkState, LinkStateOk);  // the next reply
}

INSTANTIATE_TEST_SUITE_P(
    Requests, LostReply,
    ::testing::Values(TLostCase{"AsciiRead", true, false, 36 * 55 + 1000},
                      TLostCase{"AsciiWrite", true, true, 36 * 55 + 1000},
                      TLostCase{"RtuRead", false, false, 55},
                      TLostCase{"RtuWrite", false, true, 55}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TFaultCase {
  const char* Name;
  bool Ascii;
  TSimFault Fault;
  bool Routed;  // the faulted reply of step 3 reaches its routine
};

void PrintTo(const TFaultCase& c, std::ostream* os) { *os << c.Name; }

class ReplyFault : public SimLink, public ::testing::WithParamInterface<TFaultCase> {};

TEST_P(ReplyFault, FaultyRepliesAreDroppedAndTheChainGoesOn) {
  const TFaultCase& c = GetParam();
  if (!c.Ascii) UseRtu();
  Connect();
  RunRequests(FirstCycleRequests + 2);  // step 2 in flight
  TSimFault fault = c.Fault;
  sim().InjectFault(fault.OnRegister(0x4778));  // step 3
  const size_t routed = receiver.Routed.size();
  RunRequests(5);
  const auto steps = RoutedSteps(routed, 3);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0], 2);
  EXPECT_EQ(steps[1] == 3, c.Routed);
  EXPECT_EQ(steps[c.Routed ? 2 : 1], 4);  // the chain went on with the next step
  EXPECT_TRUE(receiver.EscapedErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReplyFault,
    ::testing::Values(
        TFaultCase{"AsciiSplitInThreeBatches", true, TSimFault::Split({5, 5}, 10), true},
        TFaultCase{"RtuSplitInTwoBatches", false, TSimFault::Split({7}, 2), true},
        TFaultCase{"AsciiForeignStation", true, TSimFault::ForeignStation(), false},
        TFaultCase{"RtuForeignStation", false, TSimFault::ForeignStation(), false},
        TFaultCase{"AsciiBadChecksum", true, TSimFault::CorruptChecksum(), false},
        TFaultCase{"RtuBadChecksum", false, TSimFault::CorruptChecksum(), false},
        TFaultCase{"AsciiStrayBytesInFront", true, TSimFault::StrayBytes("\x11\x22"), false},
        TFaultCase{"RtuStrayBytesInFront", false, TSimFault::StrayBytes("\x11\x22"), false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SimLink, AsciiSplitReplyIsHandledOnceAfterTheLastBatch) {
  sim().InjectFault(TSimFault::Split({4, 6}, 20));  // the version reply in three batches
  Connect();
  clock.Advance(TurnaroundMs + 39);
  EXPECT_TRUE(receiver.Routed.empty());
  EXPECT_EQ(sim().Requests().size(), 1u);
  clock.Advance(1);
  ASSERT_EQ(receiver.Routed.size(), 1u);
  EXPECT_EQ(receiver.Routed[0].Step, 73);
  EXPECT_EQ(sim().Requests().size(), 2u);
}

TEST_F(SimLink, FourChannelModelReadsFourRegistersPerChannelStep) {
  sim().Registers().SetChannels(4);
  Connect();
  state.ChannelCount = 4;  // as the status panel sets it on the channel-not-found code
  RunRequests(8);
  const auto& req = sim().Requests();
  EXPECT_EQ(req[1].Register, 0x4700);
  EXPECT_EQ(req[1].Value, 4);
  EXPECT_EQ(req[7].Register, 0x4644);
  EXPECT_EQ(req[7].Value, 1);
}

}  // namespace
}  // namespace linktest
