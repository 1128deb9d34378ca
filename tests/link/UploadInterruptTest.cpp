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
  Connect();
  AnswerLastAndRun(0x0140);  // the version; step 0 in flight
  state.Flags.ProgWriting = true;
  state.Board.WritePending = true;
  state.ProgWriteIndex = 0;
  AnswerLastAndRun();  // word 0 goes out
  AnswerLastAndRun();  // word 1 goes out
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
