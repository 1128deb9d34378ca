// A new connection starts with nothing pending from the last one: a serial-settings
// write or a pair left unsent would go out in place of the operator's next write.
#include "link/LinkFixture.h"

namespace linktest {
namespace {

enum class TLeftOver {
  SerialSettingsOkWhileDisconnected,  // OK in the dialog after "Disconnect"
  SerialSettingsEchoLost,             // sent, its echo lost, then "Disconnect"
  LockCodePairUnsent,                 // posted, then "Disconnect" before it went out
};

struct TLeftOverCase {
  const char* Name;
  TLeftOver LeftOver;
};

void PrintTo(const TLeftOverCase& c, std::ostream* os) { *os << c.Name; }

class PendingAtConnect : public LinkFixture,
                         public ::testing::WithParamInterface<TLeftOverCase> {
 protected:
  void PostSerialSettings() {
    state.Board.CommSettingWord = 421;
    state.Board.CommSettingPending = true;
    state.Board.WritePending = true;
  }
};

TEST_P(PendingAtConnect, TheNextWriteIsTheOperatorsOwn) {
  Connect();
  AnswerLastAndRun(0x0140);
  switch (GetParam().LeftOver) {
    case TLeftOver::SerialSettingsOkWhileDisconnected:
      receiver.Disconnect();
      PostSerialSettings();
      break;
    case TLeftOver::SerialSettingsEchoLost:
      PostSerialSettings();
      AnswerLastAndRun();
      ASSERT_EQ(Last().Register, 0x4820);
      clock.Advance(36 * TimerTickMs);  // no echo: the ASCII time-out
      receiver.Disconnect();
      break;
    case TLeftOver::LockCodePairUnsent:
      state.Board.FirstWriteAddr = 0x4642;
      state.Board.FirstWriteValue = 0;
      state.Board.Post(0x4643, 1234);
      state.Board.FirstWritePending = true;
      state.Board.SecretWriteMode = true;
      receiver.Disconnect();
      break;
  }

  const size_t from = SentCount();
  Connect();
  AnswerLastAndRun(0x0140);
  EXPECT_FALSE(state.Board.CommSettingPending);
  EXPECT_FALSE(state.Board.WritePending);
  state.Board.Post(0x100A, 333);
  for (int i = 0; i < 3 && Last().Function == 3; ++i) AnswerLastAndRun();
  for (size_t i = from; i < Sent.size(); ++i) {
    const auto r = DecodeRequest(Sent[i]);
    ASSERT_TRUE(r.has_value());
    if (r->Function == 6) {
      EXPECT_EQ(r->Register, 0x100A) << "request " << i;
      EXPECT_EQ(r->CountOrValue, 333);
    }
  }
  EXPECT_EQ(Last().Register, 0x100A);
  AnswerLastAndRun();
  EXPECT_TRUE(state.Connected);
  EXPECT_EQ(receiver.DisconnectCalls, 1);  // only the operator's own
}

INSTANTIATE_TEST_SUITE_P(
    LeftOvers, PendingAtConnect,
    ::testing::Values(
        TLeftOverCase{"SerialSettingsOkWhileDisconnected",
                      TLeftOver::SerialSettingsOkWhileDisconnected},
        TLeftOverCase{"SerialSettingsEchoLost", TLeftOver::SerialSettingsEchoLost},
        TLeftOverCase{"LockCodePairUnsent", TLeftOver::LockCodePairUnsent}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace linktest
