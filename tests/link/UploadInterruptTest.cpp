// An upload that cannot finish ends: an exception reply to one of its words, the port
// closed, and a new connection while it is still marked running. No later write turn
// then belongs to it.
#include "link/LinkFixture.h"

namespace linktest {
namespace {


struct TInterruptCase {
  const char* Name;
  enum { ExceptionReply, Disconnect, Reconnect } How;
};

class UploadInterrupt : public LinkFixture, public ::testing::WithParamInterface<TInterruptCase> {};

TEST_P(UploadInterrupt, EndsTheUploadAndLetsTheNextBoardWriteGoOutAsItself) {
  StartUploadWithWord1InFlight();
  ASSERT_EQ(Last().Register, 0x4669);

  switch (GetParam().How) {
    case TInterruptCase::ExceptionReply:
      Answer(Pdu({1, 0x86, 2}));
      clock.RunPending();
      break;
    case TInterruptCase::Disconnect:
      receiver.Disconnect();
      break;
    case TInterruptCase::Reconnect:
      receiver.Disconnect();
      state.Flags.ProgWriting = true;  // left set, as "Write" while not connected leaves it
      receiver.UploadInterruptedCalls = 0;
      Connect();
      break;
  }
  EXPECT_EQ(receiver.UploadInterruptedCalls, 1);
  EXPECT_FALSE(state.Flags.ProgWriting);
  EXPECT_FALSE(state.Board.WritePending);

  if (!state.Connected) Connect();
  state.Board.Post(0x4622, 5);
  for (int i = 0; i < 3 && Last().Function == 3; ++i) AnswerLastAndRun();
  EXPECT_EQ(Last().Function, 6);
  EXPECT_EQ(Last().Register, 0x4622);
  EXPECT_EQ(Last().CountOrValue, 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, UploadInterrupt,
                         ::testing::Values(TInterruptCase{"ExceptionReply", TInterruptCase::ExceptionReply},
                                           TInterruptCase{"Disconnect", TInterruptCase::Disconnect},
                                           TInterruptCase{"Reconnect", TInterruptCase::Reconnect}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A word whose reply does not come (ASCII time-out, RTU silence) or fails the check goes
// out again on the next turn; a third send unanswered ends the upload, and the scan goes on.
struct TLossCase {
  const char* Name;
  bool Ascii;
  enum { NoReply, SpoiltReply } How;
  int Losses;
};

class UploadWordLoss : public LinkFixture, public ::testing::WithParamInterface<TLossCase> {
 protected:
  void Lose() {
    if (GetParam().How == TLossCase::NoReply) {
      // ASCII: the time-out and the pause after it; RTU: the silence.
      clock.Advance(state.Link.ReplyTimeoutTicks * TimerTickMs + (settings.Ascii ? 1000 : 0));
      return;
    }
    std::string frame = Frame(EchoPdu(Last()));
    frame[settings.Ascii ? frame.size() - 3 : frame.size() - 1] ^= 0x01;  // check digit
    port.Receive(frame);
    clock.RunPending();
  }
};

TEST_P(UploadWordLoss, SendsTheWordAgainUpToThreeTimes) {
  settings.Ascii = GetParam().Ascii;
  StartUploadWithWord1InFlight();
  for (int i = 0; i < GetParam().Losses; ++i) {
    ASSERT_EQ(Last().Function, 6);
    ASSERT_EQ(Last().Register, 0x4669) << "send " << i + 1;
    Lose();
  }
  if (GetParam().Losses < TransferSendsPerItem) {
    EXPECT_EQ(Last().Register, 0x4669);
    AnswerLastAndRun();
    EXPECT_EQ(Last().Register, 0x466A);
    EXPECT_EQ(receiver.UploadInterruptedCalls, 0);
    EXPECT_TRUE(state.Flags.ProgWriting);
  } else {
    EXPECT_EQ(receiver.UploadInterruptedCalls, 1);
    EXPECT_FALSE(state.Flags.ProgWriting);
    EXPECT_FALSE(state.Board.WritePending);
    EXPECT_EQ(Last().Function, 3) << "the scan goes on";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadWordLoss,
    ::testing::Values(TLossCase{"AsciiTimeOutOnce", true, TLossCase::NoReply, 1},
                      TLossCase{"AsciiSpoiltTwice", true, TLossCase::SpoiltReply, 2},
                      TLossCase{"AsciiTimeOutThrice", true, TLossCase::NoReply, 3},
                      TLossCase{"RtuSilenceOnce", false, TLossCase::NoReply, 1},
                      TLossCase{"RtuSpoiltOnce", false, TLossCase::SpoiltReply, 1},
                      TLossCase{"RtuSilenceThrice", false, TLossCase::NoReply, 3},
                      TLossCase{"RtuSpoiltThrice", false, TLossCase::SpoiltReply, 3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LinkFixture, AnEchoOfABoardWriteSentBeforeWriteMovesNoUploadWord) {
  Connect();
  AnswerLastAndRun(0x0140);
  state.Board.Post(0x4622, 5);
  AnswerLastAndRun();  // the board write goes out
  ASSERT_EQ(Last().Register, 0x4622);
  state.Flags.ProgWriting = true;  // "Write" while its echo is on its way
  state.ProgWriteIndex = 0;
  AnswerLastAndRun();
  EXPECT_EQ(receiver.UploadAckCalls, 0);
  EXPECT_EQ(Last().Register, 0x4668);
  AnswerLastAndRun();
  EXPECT_EQ(receiver.UploadAckCalls, 1);
  EXPECT_EQ(Last().Register, 0x4669);
}

// In RTU a reply later than the silence is read as the reply of the next request: the
// late echo of a word sent again answers the next word's send. It acknowledges only the
// word it echoes, so a word the controller never took is sent again.
TEST_F(LinkFixture, ALateEchoOfAWordSentAgainAcknowledgesNotTheNextWord) {
  settings.Ascii = false;
  StartUploadWithWord1InFlight();
  const TRequest word1 = Last();
  ASSERT_EQ(word1.Register, 0x4669);
  clock.Advance(state.Link.ReplyTimeoutTicks * TimerTickMs);  // the silence: sent again
  ASSERT_EQ(Last().Register, 0x4669);
  AnswerLastAndRun();
  ASSERT_EQ(Last().Register, 0x466A);
  Answer(EchoPdu(word1));  // the first send's echo, late; word 2 got lost on the way
  clock.RunPending();
  EXPECT_EQ(Last().Register, 0x466A) << "word 2 goes out again";
  EXPECT_EQ(UploadWordsAcknowledged(state), 2);
}

TEST_F(LinkFixture, ClosingAndConnectingWithoutAnUploadInterruptNothing) {
  Connect();
  AnswerLastAndRun(0x0140);
  receiver.Disconnect();
  Connect();
  state.Board.Post(0x4620, 1);
  Answer(Pdu({1, 0x83, 2}));  // an exception reply to the version read
  clock.RunPending();
  EXPECT_EQ(receiver.UploadInterruptedCalls, 0);
}

}  // namespace
}  // namespace linktest
