// Reception: when a reply counts as complete, time-outs and silence, bytes that arrive
// out of turn, and the settings read at every request and reply.
#include "link/LinkFixture.h"
#include "link/Reception.h"

namespace linktest {
namespace {

constexpr int AsciiTimeoutMs = 36 * TimerTickMs;

class Reception : public LinkFixture {};

TEST_F(Reception, AsciiReplyInThreeBatchesIsHandledOnceAfterTheLast) {
  Connect();
  const std::string frame = Frame(ReadReplyPdu(1, {0x0140}));
  port.Receive(frame.substr(0, 4));
  clock.RunPending();
  port.Receive(frame.substr(4, 5));
  clock.RunPending();
  EXPECT_TRUE(receiver.Routed.empty());
  EXPECT_EQ(SentCount(), 1u);

  port.Receive(frame.substr(9));
  clock.RunPending();
  ASSERT_EQ(receiver.Routed.size(), 1u);
  EXPECT_EQ(receiver.Version, "1.40");
  EXPECT_EQ(SentCount(), 2u);
  EXPECT_EQ(Last().Register, 0x4700);  // step 0 follows the version
}

TEST_F(Reception, AnLfInsideABatchDoesNotEndAnAsciiReply) {
  Connect();
  port.Receive(Frame(ReadReplyPdu(1, {0x0140})) + ":01");
  clock.Advance(AsciiTimeoutMs - 1);
  EXPECT_TRUE(receiver.Routed.empty());
  EXPECT_EQ(state.Link.LinkState, LinkStateOk);
  clock.Advance(1);
  EXPECT_EQ(state.Link.LinkState, LinkStateTimeout);
  EXPECT_TRUE(receiver.Routed.empty());
}

TEST_F(Reception, AnyLineEndingInLfTurnsTheLampBackToOk) {
  state.Link.LinkState = LinkStateTimeout;
  Connect();
  port.Receive(":garbage\r\n");
  clock.RunPending();
  EXPECT_EQ(state.Link.LinkState, LinkStateOk);
  EXPECT_TRUE(receiver.Routed.empty());
  EXPECT_EQ(SentCount(), 2u);  // rejected, and the scheduler went on at once
}

struct TRtuLengthCase {
  const char* Name;
  kvxsim::Bytes Pdu;
  size_t Length;  // the frame's length on the wire
};

void PrintTo(const TRtuLengthCase& c, std::ostream* os) { *os << c.Name; }

class RtuPredictedLength : public LinkFixture,
                           public ::testing::WithParamInterface<TRtuLengthCase> {};

TEST_P(RtuPredictedLength, HandledWhenTheLastByteArrives) {
  settings.Ascii = false;
  state.Link.LinkState = LinkStateTimeout;  // left from an earlier ASCII time-out
  Connect();
  const std::string frame = Frame(GetParam().Pdu);
  ASSERT_EQ(frame.size(), GetParam().Length);
  port.Receive(frame.substr(0, frame.size() - 1));
  clock.RunPending();
  EXPECT_EQ(SentCount(), 1u);
  port.Receive(frame.substr(frame.size() - 1));
  clock.RunPending();  // no time passes: the reply does not wait for the silence
  EXPECT_EQ(SentCount(), 2u);
  EXPECT_EQ(clock.NowMs(), 0);
  EXPECT_EQ(state.Link.LinkState, LinkStateOk);
}

const TRtuLengthCase RtuLengthCases[] = {
    {"ReadOfEightRegisters", ReadReplyPdu(1, {1, 2, 3, 4, 5, 6, 7, 8}), 21},
    {"WriteEcho", Pdu({1, 6, 0x10, 0x0A, 0x09, 0xC4}), 8},
    {"Exception", Pdu({1, 0x83, 2}), 5},
};

INSTANTIATE_TEST_SUITE_P(Replies, RtuPredictedLength, ::testing::ValuesIn(RtuLengthCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Reception, RtuReplyOfUnknownFunctionWaitsForTheSilence) {
  settings.Ascii = false;
  Connect();
  port.Receive(Frame(Pdu({1, 4, 2, 0, 7})));
  clock.RunPending();
  clock.Advance(TimerTickMs - 1);
  EXPECT_EQ(SentCount(), 1u);
  clock.Advance(1);
  EXPECT_EQ(SentCount(), 2u);
  EXPECT_TRUE(receiver.Routed.empty());  // function 4 is an exception reply to the link
  EXPECT_EQ(state.iScanStep, 1);         // ... which restarts the scan: step 0, then 1
}

TEST_F(Reception, RtuBatchPastThePredictionWaitsForTheSilenceAndIsRejected) {
  settings.Ascii = false;
  Connect();
  port.Receive(Frame(ReadReplyPdu(1, {0x0140})) + "x");
  clock.RunPending();
  EXPECT_EQ(SentCount(), 1u);
  clock.Advance(TimerTickMs);
  EXPECT_EQ(SentCount(), 2u);
  EXPECT_TRUE(receiver.Routed.empty());
}

struct TSilenceCase {
  int BaudIndex;
  int SilenceMs;
};

class RtuSilence : public LinkFixture, public ::testing::WithParamInterface<TSilenceCase> {};

TEST_P(RtuSilence, NoAnswerEndsAnEmptyReplyAndTheNextRequestFollowsAtOnce) {
  settings.Ascii = false;
  settings.Baud = GetParam().BaudIndex;
  Connect();
  clock.Advance(GetParam().SilenceMs - 1);
  EXPECT_EQ(SentCount(), 1u);
  clock.Advance(1);
  EXPECT_EQ(SentCount(), 2u);
  EXPECT_EQ(state.Link.LinkState, LinkStateTimeout);  // the lamp shows red, with no pause
  EXPECT_EQ(Last().Register, 0x4700);
  EXPECT_FALSE(timer2.Enabled());
}

INSTANTIATE_TEST_SUITE_P(Bauds, RtuSilence,
                         ::testing::Values(TSilenceCase{-1, 110}, TSilenceCase{0, 110},
                                           TSilenceCase{1, 110}, TSilenceCase{2, 55},
                                           TSilenceCase{6, 55}));

// In RTU a request whose reply fails the check, however its frame ended, shows on the
// lamp as a time-out; the next reply that passes turns it back to Ok.
struct TRtuLampCase {
  const char* Name;
  std::string Bytes;  // what comes back for the version read; the silence ends the rest
};

void PrintTo(const TRtuLampCase& c, std::ostream* os) { *os << c.Name; }

class RtuLamp : public LinkFixture, public ::testing::WithParamInterface<TRtuLampCase> {};

TEST_P(RtuLamp, AFailedReplyShowsATimeOutUntilTheNextGoodOne) {
  settings.Ascii = false;
  Connect();
  port.Receive(GetParam().Bytes);
  clock.RunPending();
  if (SentCount() == 1u) clock.Advance(TimerTickMs);  // a frame of unknown length: the silence
  ASSERT_EQ(SentCount(), 2u);  // the next request went out with no pause
  EXPECT_FALSE(timer2.Enabled());
  EXPECT_TRUE(receiver.Routed.empty());
  EXPECT_EQ(state.Link.LinkState, LinkStateTimeout);
  AnswerLastAndRun();
  EXPECT_EQ(state.Link.LinkState, LinkStateOk);
  EXPECT_EQ(receiver.Routed.size(), 1u);
}

std::string WithBadCrc(std::string frame) {
  frame.back() = static_cast<char>(frame.back() ^ 0x01);
  return frame;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RtuLamp,
    ::testing::Values(
        TRtuLampCase{"NoByteAtAll", ""},
        TRtuLampCase{"GarbledBytesEndedBySilence", "\x7F\x13\x55"},
        TRtuLampCase{"BadCrcEndedByItsLength",
                     WithBadCrc(kvxsim::RtuFrame(ReadReplyPdu(1, {0x0140})))},
        TRtuLampCase{"ForeignStationEndedByItsLength",
                     kvxsim::RtuFrame(ReadReplyPdu(2, {0x0140}))}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Reception, RtuExceptionReplyPassesTheCheckAndShowsOk) {
  settings.Ascii = false;
  state.Link.LinkState = LinkStateTimeout;
  Connect();
  Answer(Pdu({1, 0x83, 2}));
  clock.RunPending();
  EXPECT_EQ(state.Link.LinkState, LinkStateOk);
}

struct TTimeoutCase {
  const char* Name;
  bool WritePending;
  int NextRegister;  // of the request after the pause
};

void PrintTo(const TTimeoutCase& c, std::ostream* os) { *os << c.Name; }

class AsciiTimeout : public LinkFixture, public ::testing::WithParamInterface<TTimeoutCase> {};

TEST_P(AsciiTimeout, RedLampFlushAndTheNextRequestASecondLater) {
  Connect();
  AnswerLastAndRun(0x0140);                    // step 73 answered, step 0 goes out
  if (GetParam().WritePending) {
    state.Board.Post(0x100A, 2500);
    AnswerLastAndRun();                        // step 0 answered, the write goes out
  }
  const std::string unanswered = Sent.back();
  const size_t sent = SentCount();

  clock.Advance(AsciiTimeoutMs - 1);
  EXPECT_EQ(state.Link.LinkState, LinkStateOk);
  clock.Advance(1);
  EXPECT_EQ(state.Link.LinkState, LinkStateTimeout);
  EXPECT_FALSE(state.Link.AwaitingReply);
  clock.Advance(999);
  EXPECT_EQ(SentCount(), sent);
  clock.Advance(1);
  ASSERT_EQ(SentCount(), sent + 1);
  EXPECT_EQ(Last().Register, GetParam().NextRegister);
  if (GetParam().WritePending) {
    EXPECT_EQ(Sent.back(), unanswered);  // the same write again
  }
  EXPECT_FALSE(timer2.Enabled());
  EXPECT_EQ(state.Link.LinkState, LinkStateTimeout);  // until a line ending in LF arrives
}

INSTANTIATE_TEST_SUITE_P(Requests, AsciiTimeout,
                         ::testing::Values(TTimeoutCase{"ReadMovesOn", false, 0x4708},
                                           TTimeoutCase{"WriteIsRepeated", true, 0x100A}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Reception, TimeOutFlushesBytesWaitingInTheInputBuffer) {
  ASSERT_TRUE(receiver.Connect("mem0", TLineSettings{}));
  // Bytes that land just as the reply timer expires, before they are read.
  clock.Schedule(AsciiTimeoutMs, [this] { port.Receive("junk"); });
  receiver.FirstTick();
  clock.Advance(AsciiTimeoutMs);
  EXPECT_EQ(state.Link.LinkState, LinkStateTimeout);
  EXPECT_EQ(port.InBuffUsed(), 0);
  clock.Advance(1000);
  AnswerLastAndRun();
  ASSERT_EQ(receiver.Routed.size(), 1u);  // the reply was not spoilt by the junk
  EXPECT_EQ(receiver.Routed[0].Step, 0);
}

TEST_F(Reception, BytesArrivingDuringThePauseAreReadInFrontOfTheNextReply) {
  Connect();
  clock.Advance(AsciiTimeoutMs + 100);
  port.Receive("late");  // nobody awaits a reply: the bytes stay in the port
  clock.RunPending();
  EXPECT_EQ(port.InBuffUsed(), 4);
  clock.Advance(900);  // the pause ends, step 0 goes out
  ASSERT_EQ(SentCount(), 2u);
  AnswerLastAndRun();
  EXPECT_TRUE(receiver.Routed.empty());  // judged with the stray bytes in front: rejected
  EXPECT_EQ(SentCount(), 3u);
  EXPECT_EQ(Last().Register, 0x4708);  // the scheduler went on with step 1
  EXPECT_EQ(state.Link.LinkState, LinkStateOk);
}

TEST_F(Reception, DataReportWithoutBytesEndsNothing) {
  Connect();
  AnswerLastAndRun(0x0140);  // the last byte read was LF
  const size_t sent = SentCount();
  engine.OnTrigger(TriggerAvail, 0, 0);
  engine.OnTrigger(TriggerAvail, 0, 5);  // more than is waiting
  EXPECT_EQ(SentCount(), sent);
  EXPECT_EQ(state.Link.RxCount, 0);
  EXPECT_TRUE(state.Link.AwaitingReply);
}

TEST_F(Reception, ForeignTimerTriggerIsIgnored) {
  Connect();
  engine.OnTrigger(TriggerTimer, static_cast<uint16_t>(state.Link.ReplyTimer + 1), 0);
  engine.OnTrigger(0x7E02, state.Link.ReplyTimer, 0);
  EXPECT_TRUE(state.Link.AwaitingReply);
  EXPECT_EQ(state.Link.LinkState, LinkStateOk);
  EXPECT_FALSE(timer2.Enabled());
}

TEST_F(Reception, LineThatNeverEndsIsBoundedAndRejected) {
  settings.Ascii = false;
  Connect();
  const std::string flood(3 * RxBufferLimit, '\x01');
  port.Receive(flood);
  clock.RunPending();
  EXPECT_LE(state.Link.RxBuffer.size(), static_cast<size_t>(RxBufferLimit));
  EXPECT_EQ(state.Link.RxCount, 3 * RxBufferLimit);
  clock.Advance(TimerTickMs);
  EXPECT_EQ(SentCount(), 2u);
  EXPECT_TRUE(receiver.Routed.empty());
}

struct TForeignCase {
  const char* Name;
  bool WritePending;
};

void PrintTo(const TForeignCase& c, std::ostream* os) { *os << c.Name; }

class ForeignStation : public LinkFixture, public ::testing::WithParamInterface<TForeignCase> {};

TEST_P(ForeignStation, ValidReplyFromAnotherStationIsDropped) {
  Connect();
  AnswerLastAndRun(0x0140);
  if (GetParam().WritePending) {
    state.Board.Post(0x100A, 2500);
    AnswerLastAndRun();
  }
  const std::string request = Sent.back();
  const TRequest r = Last();
  const size_t routed = receiver.Routed.size();
  if (r.Function == 6) {
    TRequest foreign = r;
    foreign.Station = 2;
    Answer(EchoPdu(foreign));
  } else {
    Answer(ReadReplyPdu(2, std::vector<int>(r.CountOrValue, 0)));
  }
  clock.RunPending();
  EXPECT_EQ(receiver.Routed.size(), routed);
  if (GetParam().WritePending) {
    EXPECT_TRUE(state.Board.WritePending);
    EXPECT_EQ(Sent.back(), request);  // sent again at once
  } else {
    EXPECT_EQ(Last().Register, 0x4708);  // the read moves on
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, ForeignStation,
                         ::testing::Values(TForeignCase{"Read", false},
                                           TForeignCase{"Write", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Reception, SendWhileNotConnectedChangesNothing) {
  ASSERT_TRUE(engine.OpenPort("mem0", TLineSettings{}));  // open, but not Connected
  state.Link.RxBuffer = "abc";
  state.Link.RxCount = 3;
  state.Link.TxFrame = "old";
  engine.SendReadRequest(0x4700, 8);
  engine.SendWriteRequest(0x100A, 2500);
  engine.SendScanRead();
  EXPECT_TRUE(Sent.empty());
  EXPECT_EQ(state.Link.RxBuffer, "abc");
  EXPECT_EQ(state.Link.RxCount, 3);
  EXPECT_EQ(state.Link.TxFrame, "old");
  EXPECT_FALSE(state.Link.AwaitingReply);
  EXPECT_FALSE(port.TimerTriggerArmed(state.Link.ReplyTimer));
}

TEST_F(Reception, FrameModeAndStationAreReadAtEveryRequestAndReply) {
  Connect();
  EXPECT_TRUE(Last().Ascii);
  EXPECT_EQ(Last().Station, 1);
  AnswerLastAndRun(0x0140);

  // The operator changes the port controls while connected: the reply in flight is
  // judged, and the next request built, with the new choice.
  settings.Ascii = false;
  settings.Address = 7;
  Answer(ReadReplyPdu(7, std::vector<int>(8, 0)));
  clock.RunPending();
  ASSERT_EQ(receiver.Routed.size(), 2u);
  EXPECT_EQ(receiver.Routed[1].Step, 0);
  EXPECT_FALSE(Last().Ascii);
  EXPECT_EQ(Last().Station, 7);
  EXPECT_EQ(state.Link.ReplyTimeoutTicks, 1);
}

TEST_F(Reception, ReplyTimerRestartsOnEveryArrival) {
  Connect();
  const std::string frame = Frame(ReadReplyPdu(1, {0x0140}));
  clock.Advance(AsciiTimeoutMs - 10);
  port.Receive(frame.substr(0, 3));
  clock.RunPending();
  clock.Advance(AsciiTimeoutMs - 10);  // well past the first deadline
  EXPECT_EQ(state.Link.LinkState, LinkStateOk);
  port.Receive(frame.substr(3));
  clock.RunPending();
  EXPECT_EQ(receiver.Version, "1.40");
}

// The reception taken one byte at a time, as a reference for the batches.
void TakeRxByte(TLinkVars& link, uint8_t c, bool ascii) {
  link.LastRxChar = c;
  if (link.RxCount < RxBufferLimit) link.RxBuffer.push_back(static_cast<char>(c));
  ++link.RxCount;
  if (ascii) return;
  if (link.RxCount == 1) {
    link.RtuExpectedLength = RtuUnknownLength;
  } else if (link.RxCount == 3) {
    link.RtuExpectedLength = PredictRtuLength(static_cast<uint8_t>(link.RxBuffer[1]),
                                              static_cast<uint8_t>(link.RxBuffer[2]));
  }
}

// Bytes taken in batches leave the reception exactly as taken one by one, wherever the
// batches split the reply.
TEST(ReceptionBatches, MatchTakingEachByteInTurn) {
  struct TCase {
    const char* Name;
    bool Ascii;
    std::string Bytes;
  };
  const std::string readReply("\x01\x03\x10" + std::string(16, '\x42') + "\x12\x34", 21);
  const std::vector<TCase> cases = {
      {"RtuRead", false, readReply},
      {"RtuException", false, std::string("\x01\x83\x02\xC0\xF1", 5)},
      {"RtuWriteEcho", false, std::string("\x01\x06\x10\x0A\x09\xC4\xAA\xCB", 8)},
      {"RtuUnknownFunction", false, std::string("\x01\x2B\x00\x00", 4)},
      {"RtuOverlong", false, std::string(RxBufferLimit + 7, '\x03')},
      {"Ascii", true, ":0103020140B9\r\n"},
      {"AsciiOverlong", true, std::string(RxBufferLimit + 3, 'A') + "\r\n"},
  };
  for (const TCase& c : cases) {
    TLinkVars one;
    ResetReception(one);
    for (char ch : c.Bytes) TakeRxByte(one, static_cast<uint8_t>(ch), c.Ascii);
    const auto* data = reinterpret_cast<const uint8_t*>(c.Bytes.data());
    const int size = static_cast<int>(c.Bytes.size());
    for (int split = 0; split <= size; split += (size > 40 ? 97 : 1)) {
      SCOPED_TRACE(testing::Message() << c.Name << " split at " << split);
      for (int second = split; second <= size; second += (size > 40 ? 131 : 1)) {
        TLinkVars batched;
        ResetReception(batched);
        TakeRxBytes(batched, data, split, c.Ascii);
        TakeRxBytes(batched, data + split, second - split, c.Ascii);
        TakeRxBytes(batched, data + second, size - second, c.Ascii);
        EXPECT_EQ(batched.RxBuffer, one.RxBuffer);
        EXPECT_EQ(batched.RxCount, one.RxCount);
        EXPECT_EQ(batched.LastRxChar, one.LastRxChar);
        if (!c.Ascii) {
          EXPECT_EQ(batched.RtuExpectedLength, one.RtuExpectedLength);
        }
        EXPECT_EQ(EndOfBatch(batched, c.Ascii), EndOfBatch(one, c.Ascii));
      }
    }
  }
}

}  // namespace
}  // namespace linktest
