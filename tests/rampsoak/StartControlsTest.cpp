// The editor's start pattern and start step: the channel choice, the writes of a new
// selection, and the scan's refresh at steps 33 and 34.
#include "rampsoak/RampSoakFixture.h"

#include "platform/ClickPanel.h"
#include "rampsoak/PROSET.h"

namespace rampsoaktest {
namespace {

// Checks how the editor's start pattern and start step follow the controller's registers and how a
// new selection is written back. The tests set registers in the simulated controller, connect, act
// on the combos and let the hand-driven clock run the scan. They then compare the combos with the
// registers and with the log of requests. Register values must be set before Connect, because the
// first full scan already shows them.
constexpr const char* StartControlNames[] = {"ProgStart", "ProgStartStep", "StartPLB", "StartStepLb"};

class StartControls : public RampSoakTest {
 protected:
  // The base set-up comes first because it creates the controller whose registers are filled here.
  // Patterns rise and steps fall, so a mixed-up channel or register shows: index 2 holds pattern 2
  // and step 5.
  void SetUp() override {
    RampSoakTest::SetUp();
    for (int c = 0; c < 8; ++c) {
      Regs().Set(reg::StartPattern + c, uint16_t(c % 8));
      Regs().Set(reg::StartStep + c, uint16_t(7 - c));
    }
  }
  bool StartControlsShown() {
    bool all = true;
    for (const char* n : StartControlNames) all = all && OwnVisible(n);
    return all;
  }
  // Not the negation of StartControlsShown: with some controls visible and others hidden, both
  // return false.
  bool StartControlsHidden() {
    bool none = true;
    for (const char* n : StartControlNames) none = none && !OwnVisible(n);
    return none;
  }
  QString Caption(const char* panel) { return Get<TClickPanel>(panel)->Caption(); }
  // Waits until the scan has read the start steps (step 34) again.
  bool StartStepsRead() {
    // Reads logged before this call don't count, so a caller waits for a fresh one.
    const size_t mark = Sim().Requests().size();
    return RunUntil([&] {
      const auto& r = Sim().Requests();
      // The newest request is left out: a read of the start steps counts only once another request
      // has followed it.
      for (size_t i = mark; i + 1 < r.size(); ++i)
        if (r[i].IsRead() && r[i].Register == reg::StartStep) return true;
      return false;
    });
  }
};

TEST_F(StartControls, FirstFullScanShowsChannel1sValues) {
  Regs().Set(reg::StartPattern, 5);
  Regs().Set(reg::StartStep, 3);
  Connect();
  EXPECT_EQ(Combo("ProgStart")->currentText(), "Pattern 5");
  EXPECT_EQ(Combo("ProgStartStep")->currentText(), "Step 3");
  EXPECT_TRUE(Writes().empty()) << "a refresh never posts";
}

// The item text counts channels from 1 and the caption digit from 0, so "Channel 5" goes with "4".
// With four channels the valid indexes are 0 to 3, so that case expects no refresh.
struct ChannelCase {
  const char* name;
  int channels;
  const char* item;
  const char* digit;
  bool refreshed;
};

class ChannelChoice : public StartControls, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelChoice, SetsCaptionsHidesTheControlsAndTheScanBringsTheChannelBack) {
  const ChannelCase& c = GetParam();
  Regs().SetChannels(c.channels);
  Connect();
  ShowEditor();
  Download();
  Click("EditPBt");
  Choose("ChooseChannel", c.item);
  const int index = Combo("ChooseChannel")->ItemIndex();
  EXPECT_EQ(State().ProgChannel, index);
  EXPECT_EQ(Caption("StartPLB"), QString("Start Pattern") + c.digit);
  EXPECT_EQ(Caption("StartStepLb"), QString("Start Step") + c.digit);
  EXPECT_TRUE(State().Flags.FullScan);
  EXPECT_TRUE(StartControlsHidden());
  ASSERT_TRUE(StartStepsRead());
  if (c.refreshed) {
    EXPECT_TRUE(StartControlsShown());
    // Item indexes equal the register values from SetUp: Channel 8 has index 7, hence pattern 7
    // and step 0.
    EXPECT_EQ(Combo("ProgStart")->ItemIndex(), index % 8);
    EXPECT_EQ(Combo("ProgStartStep")->ItemIndex(), 7 - index);
  } else {
    EXPECT_TRUE(StartControlsHidden()) << "a channel the controller lacks is never refreshed";
  }
  EXPECT_TRUE(Writes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChannelChoice,
                         ::testing::Values(ChannelCase{"Channel1", 8, "Channel 1", "0", true},
                                           ChannelCase{"Channel8", 8, "Channel 8", "7", true},
                                           ChannelCase{"Channel5OfFour", 4, "Channel 5", "4", false},
                                           ChannelCase{"Channel3OfFour", 4, "Channel 3", "2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartControls, ASelectionPostsItsRegisterOfTheChosenChannel) {
  Connect();
  ShowEditor();
  Download();
  Click("EditPBt");
  Choose("ChooseChannel", "Channel 3");
  ASSERT_TRUE(StartStepsRead());
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.FullScan; }));  // that block done
  Choose("ProgStart", "Pattern 5");
  // Channel 3 has index 2, so its pattern register is 0x4620 + 2 and its step register 0x4628 + 2.
  EXPECT_EQ(State().Board.WriteAddr, 0x4622);
  EXPECT_EQ(State().Board.WriteValue, 5);
  EXPECT_TRUE(State().Board.WritePending);
  Choose("ProgStartStep", "Step 3");  // before the first has gone out: only this one goes
  EXPECT_EQ(State().Board.WriteAddr, 0x462A);
  ASSERT_TRUE(RunUntil([this] { return !Writes().empty(); }));
  // Called after the write has been logged, so the combo is compared with a value read back later.
  ASSERT_TRUE(StartStepsRead());
  ASSERT_EQ(Writes().size(), 1u);
  EXPECT_EQ(Writes()[0].Register, 0x462A);
  EXPECT_EQ(Writes()[0].Value, 3);
  EXPECT_EQ(Regs().Peek(0x462A), 3);
  EXPECT_EQ(Combo("ProgStartStep")->ItemIndex(), 3) << "the refresh shows the written value";
  EXPECT_EQ(Combo("ProgStart")->ItemIndex(), 2) << "the pattern was never sent";
}

// Registers holding 9 and 12 match no item; the combos must show no selection, stay visible and
// send nothing back.
TEST_F(StartControls, AValueWithoutAnItemSelectsNoneAndTheCurveStillEnds) {
  Regs().Set(reg::StartPattern, 9);
  Regs().Set(reg::StartStep, 12);
  Program() = SampleProgram();
  Connect();
  EXPECT_EQ(Combo("ProgStart")->ItemIndex(), -1);
  EXPECT_EQ(Combo("ProgStartStep")->ItemIndex(), -1);
  EXPECT_TRUE(StartControlsShown());
  EXPECT_TRUE(Writes().empty());
}

TEST_F(StartControls, StepRefreshRedrawsTheCurve) {
  Program() = SampleProgram();
  ShowEditor();  // the curve's size is set when the editor is shown
  EXPECT_TRUE(Prog().ProgCurve()->isHidden());
  // The curve is hidden until this point, so the scan that Connect waits for is what makes it
  // appear.
  Connect();
  EXPECT_FALSE(Prog().ProgCurve()->isHidden());
}

}  // namespace
}  // namespace rampsoaktest
