// The four-channel model, recognised from an eight-channel reply that carries 0x8003:
// channels 5 to 8 hidden, and the second alarm of channels 1 to 4 on the registers of
// channels 5 to 8.
#include "PanelFixture.h"

namespace panelstest {
namespace {

class FourChannel : public PanelTest {
 protected:
  // The model is set before Main() first builds the window, so even the first exchange meets a
  // four-channel controller.
  FourChannel() { Regs().SetChannels(4); }
};

TEST_F(FourChannel, RecognisedFromTheFirstPresentValues) {
  Connect();
  EXPECT_TRUE(State().FourChannelModel);
  EXPECT_EQ(State().ChannelCount, 4);
  for (int n = 5; n <= 8; ++n) {
    EXPECT_EQ(Text("PV" + QString::number(n)), "Not found") << n;
    EXPECT_EQ(Text("SV" + QString::number(n)), "") << n;
  }
  EXPECT_EQ(Text("PV1"), "25.0");
  // From then on one register per channel means four.
  ASSERT_TRUE(ReadHandled(reg::PresentValue));
  // A read request carries its register count in Value. Exactly one read may ask for 8, the one
  // that recognises the model; any other count falls into fourWide.
  int eightWide = 0, fourWide = 0;
  for (const auto& r : Requests()) {
    if (!r.IsRead() || r.Register != reg::PresentValue) continue;
    (r.Value == 8 ? eightWide : fourWide) += 1;
  }
  EXPECT_EQ(eightWide, 1);
  EXPECT_GE(fourWide, 1);

  for (const char* p : {"StatusPL2", "OPBox2", "LevelBox2", "InputPL2", "CTRLPL2", "ALM1PL2"})
    EXPECT_FALSE(OwnVisible(p)) << p;
  EXPECT_TRUE(Shown("ALM2PL"));
  EXPECT_TRUE(Shown("ALM2Hi1"));
}

TEST_F(FourChannel, SecondAlarmShowsAndWritesTheRegistersOfChannelNPlusFour) {
  Regs().Set(reg::Alarm1High + 4, 55);  // channel 5's register: channel 1's second alarm
  // Offset 7 is channel 8, hence channel 4's second alarm. 65526 is -10 as a signed 16-bit value
  // and shows as -1.0.
  Regs().Set(reg::Alarm1Low + 7, 65526);
  Regs().Set(reg::AlarmMode + 5, 3);
  Regs().Set(reg::Alarm1High + 0, 20);
  Connect();
  EXPECT_EQ(Text("ALM2Hi1"), "5.5");
  EXPECT_EQ(Text("ALM2Lo4"), "-1.0");
  EXPECT_EQ(Text("ALM2Mode2"), "Lower Limit");
  EXPECT_EQ(Text("ALM1Hi1"), "2.0");

  TypeAndEnter("ALM2Hi1", "4.0");  // Tag 215
  ASSERT_TRUE(WriteRefreshed(0x1084, 40));
  EXPECT_EQ(Regs().Peek(0x4784), 40);
  EXPECT_EQ(Text("ALM2Hi1"), "4.0");
  EXPECT_EQ(Text("ALM1Hi1"), "2.0");

  Choose("ALM2Mode2", "Upper Limit");
  ASSERT_TRUE(WriteRefreshed(0x10C5, 2));
  EXPECT_EQ(Text("ALM2Mode2"), "Upper Limit");

  TypeAndEnter("ALM2Lo3", "1.5");
  ASSERT_TRUE(WriteRefreshed(0x108E, 15));
}

TEST_F(FourChannel, SecondAlarmLampFollowsBitOne) {
  // 0x00F2 sets bits 1 and 4 to 7 and lights every channel 1 lamp checked below. Channel 2 gets
  // bit 1 alone, so its second alarm lamp shows while OUT1LED2 stays hidden.
  Regs().Set(reg::StatusBits + 0, 0x00F2);
  Regs().Set(reg::StatusBits + 1, 0x0002);
  Connect();
  ASSERT_TRUE(ReadHandled(reg::StatusBits));
  for (const char* lamp : {"OUT1LED1", "OUT2LED1", "ALMLED1", "ALM2LED1", "ALM2LED2"})
    EXPECT_TRUE(OwnVisible(lamp)) << lamp;
  EXPECT_FALSE(OwnVisible("OUT1LED2"));
}

TEST_F(FourChannel, OutputModesOfAllEightButRunStateAndMethodOfFour) {
  Regs().Set(reg::SubOutputMode + 0, 2);  // ALM: the gauge stays as connecting left it
  Regs().Set(reg::MainOutputMode + 5, 1);
  // Channel 6 gets HOLD and method ONF, so a read of eight channels would light HOLD6 and put out
  // PID6. COOL6 does light, because the output modes are read for all eight.
  Regs().Set(reg::RunState + 5, 3);
  Regs().Set(reg::ControlMethod + 5, 1);
  Connect();
  EXPECT_TRUE(OwnVisible("CH1Out2"));
  EXPECT_TRUE(LitAs(Panel("COOL6"), clNavy));
  EXPECT_TRUE(LitAs(Panel("RUN6"), clMaroon)) << "the design's look: step 12 reads four";
  EXPECT_TRUE(Unlit(Panel("HOLD6")));
  EXPECT_TRUE(LitAs(Panel("PID6"), clBlue));
}

TEST_F(FourChannel, AtLevelTwoTheFirstParameterReplyHidesChannelsFiveToEight) {
  Regs().SetLockLevel(2);
  Connect();
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(Shown("LevelProgPL" + QString::number(n))) << n;
    EXPECT_TRUE(Shown("LevelAT" + QString::number(n))) << n;
  }
  EXPECT_FALSE(OwnVisible("LevelBox2"));
  EXPECT_TRUE(OwnVisible("ALM2PL"));
}

TEST_F(FourChannel, AtLevelFourThePanelSetsStayAsConnectingLeftThem) {
  Regs().SetLockLevel(4);
  Connect();
  // At level 4 Connect returns once the lock level is handled. Two more simulated seconds let
  // further cycles run, showing that the panels stay although the model is known.
  RunFor(2000);
  EXPECT_TRUE(State().FourChannelModel);
  EXPECT_TRUE(OwnVisible("StatusPL2"));
  EXPECT_TRUE(OwnVisible("InputPL2"));
}

}  // namespace
}  // namespace panelstest
