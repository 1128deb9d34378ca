// The status panel: present values with sensor codes, set values and program status,
// output gauges, lamps, the unit switch, the AT buttons and the connect/disconnect reset.
#include "PanelFixture.h"

namespace panelstest {
namespace {

using StatusPanel = PanelTest;

TEST_F(StatusPanel, PresentValuesShowSensorCodesAsText) {
  // Values from 0x8000 to 0x8FFF are codes, and those without a text of their own show "Unknow
  // ERR". Outside that range the value is a signed number of tenths: 0x9000 is 36864 - 65536 =
  // -28672, shown as "-2867.2".
  const struct {
    uint16_t Value;
    const char* Text;
  } cases[] = {
      {0x8001, "EEPROM ERR"}, {0x8002, "No sensor"}, {0x8000, "Unknow ERR"},
      {0x9000, "-2867.2"},    {0x7FFF, "3276.7"},    {4000, "400.0"},
      {0x8FFF, "Unknow ERR"}, {0x8004, "Unknow ERR"},
  };
  // One case per channel, so the table must keep exactly eight entries.
  for (int i = 0; i < 8; ++i) Regs().Set(reg::PresentValue + i, cases[i].Value);
  Connect();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Text("PV" + QString::number(i + 1)), cases[i].Text);
  EXPECT_FALSE(State().FourChannelModel);
  EXPECT_EQ(State().ChannelCount, 8);
}

TEST_F(StatusPanel, SetValuesOfPlainChannelsAndOutputGauges) {
  // The outputs are in tenths of a percent. 575 fills the bar to 575 of 1000, and the text drops
  // the fraction: "57%".
  Regs().Set(reg::Output1 + 0, 575);
  Regs().Set(reg::Output1 + 1, 1200);
  Regs().Set(reg::Output2 + 0, 0);
  Regs().Set(reg::SubOutputMode + 0, 0);  // gauge 2 on screen
  Connect();
  // The test sets no set values, so these are the fixture's own: 25.0 for channel 1 and 5.0 more
  // for each further channel, which makes 60.0 for channel 8.
  EXPECT_EQ(Text("SV1"), "25.0");
  EXPECT_EQ(Text("SV8"), "60.0");
  EXPECT_EQ(Get<TGauge>("CH1Out1")->Progress(), 575);
  EXPECT_EQ(Get<TGauge>("CH1OUT1")->Text(), "57%");
  EXPECT_EQ(Get<TGauge>("CH2Out1")->Progress(), 1000) << "a value above 1000 is a full bar";
  EXPECT_TRUE(Shown("CH1Out2"));
}

TEST_F(StatusPanel, StatusBitsLightTheLampsAndAtChangesAskForAFullScan) {
  // 0x00F2 sets bits 1, 4, 5, 6 and 7. Bit 7 is the auto-tuning one, as the single 0x0080 further
  // down shows.
  Regs().Set(reg::StatusBits + 0, 0x00F2);
  // Bit 1 alone must light none of channel 2's lamps and start no tuning.
  Regs().Set(reg::StatusBits + 1, 0x0002);
  Connect();
  EXPECT_TRUE(Panels().AtRunning[1]);
  for (const char* lamp : {"OUT1LED1", "OUT2LED1", "ALMLED1"}) EXPECT_TRUE(OwnVisible(lamp)) << lamp;
  EXPECT_FALSE(OwnVisible("ALM2LED1")) << "the eight-channel model has no second alarm";
  for (const char* lamp : {"OUT1LED2", "OUT2LED2", "ALMLED2", "ALM2LED2"})
    EXPECT_FALSE(OwnVisible(lamp)) << lamp;
  EXPECT_FALSE(Panels().AtRunning[2]);

  // The same bit again: no full scan. A changed bit, either way: one.
  ASSERT_TRUE(ReadHandled(reg::StatusBits));
  EXPECT_FALSE(State().Flags.FullScan);
  // 0x0040 drops bit 7, so channel 1's tuning ends, and that change asks for the scan.
  Regs().Set(reg::StatusBits + 0, 0x0040);
  ASSERT_TRUE(Handled([](const auto& r) { return r.IsRead() && r.Register == reg::StatusBits; }));
  EXPECT_FALSE(Panels().AtRunning[1]);
  EXPECT_TRUE(State().Flags.FullScan);
  // The first request must be finished before the next change, or the flag checked below could be
  // left over from it.
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.FullScan; }));
  Regs().Set(reg::StatusBits + 1, 0x0080);
  ASSERT_TRUE(ReadHandled(reg::StatusBits));
  EXPECT_TRUE(Panels().AtRunning[2]);
  EXPECT_TRUE(State().Flags.FullScan);
}

TEST_F(StatusPanel, ParameterChangeFlagAsksForAFullScan) {
  Connect();
  State().Flags.TuneScan = false;  // as at the end of the calibration block
  // Changes the register behind the program's back, without raising the controller's change flag.
  Regs().Set(reg::Pb + 0, 333);
  RunFor(2000);
  EXPECT_EQ(Text("PB1"), "10.0") << "without the flag only the monitor steps are read";
  Regs().FlagParameterChange();
  ASSERT_TRUE(RunUntil([this] { return Text("PB1") == "33.3"; }));
}

TEST_F(StatusPanel, ProgramControlledChannelsShowTheProgramStatus) {
  for (int i = 0; i < 4; ++i) Regs().Set(reg::ControlMethod + i, 3);  // PRG
  // State 2 shows END, 3 shows HOLD, and 1 shows the running pattern and step.
  const uint16_t runStates[] = {2, 1, 3, 1};
  for (int i = 0; i < 4; ++i) Regs().Set(reg::RunState + i, runStates[i]);
  // END and HOLD put the two digits side by side, so pattern 3 and step 4 give "END-34". While
  // running they are spelled out with a two-digit step, " 0 - 07".
  Regs().Set(reg::RunningPattern + 0, 3);
  Regs().Set(reg::RunningStep + 0, 4);
  Regs().Set(reg::RunningPattern + 1, 0);
  Regs().Set(reg::RunningStep + 1, 7);
  Regs().Set(reg::RunningPattern + 2, 0);
  Regs().Set(reg::RunningStep + 2, 7);
  Regs().Set(reg::TimeLeftMinutes + 3, 0);
  Regs().Set(reg::TimeLeftSeconds + 3, 59);
  Connect();
  // Display mode 2. Only channel 4 changes its mode, so the other three go on showing pattern and
  // step.
  Choose("ProgDispSV4", "Time Left");
  EXPECT_EQ(Panels().ProgDisplayMode[4], 2);

  // Polled as a whole: the wait ends once the four labels are right at the same moment.
  const auto expected = [this] {
    return Text("SV1") == "END-34" && Text("SV2") == " 0 - 07" && Text("SV3") == "HOLD-07" &&
           Text("SV4") == "0:00:59";
  };
  ASSERT_TRUE(RunUntil(expected)) << Text("SV1").toStdString() << "|" << Text("SV2").toStdString()
                                  << "|" << Text("SV3").toStdString() << "|"
                                  << Text("SV4").toStdString();
  EXPECT_EQ(Text("SV5"), "45.0") << "not program-controlled: the plain set value";
  EXPECT_TRUE(Writes().empty());
}

TEST_F(StatusPanel, DisplayChoiceOfEitherListIsTheChannelsOneEntry) {
  // The level panel's list of a program-controlled channel: the method is read at
  // level 0, then the controller goes to level 2.
  Regs().Set(reg::ControlMethod + 1, 3);
  Connect();
  Regs().SetLockLevel(2);
  ASSERT_TRUE(RunUntil([this] { return Shown("LevelProgDispSV2"); }));
  Choose("LevelProgDispSV2", "Time Left");
  EXPECT_EQ(Panels().ProgDisplayMode[2], 2);
  EXPECT_EQ(Text("ProgDispSV2"), "Pattern-Step") << "the other list keeps its item";
  // The hours come from the minutes register, 125 / 60 = 2, and the rest from the seconds
  // register: 7509 - 2 * 3600 = 309 seconds, which is 5:09. Together they give "2:05:09".
  Regs().Set(reg::TimeLeftMinutes + 1, 125);
  Regs().Set(reg::TimeLeftSeconds + 1, 7509);
  ASSERT_TRUE(RunUntil([this] { return Text("SV2") == "2:05:09"; }));
  EXPECT_TRUE(Writes().empty());
}

TEST_F(StatusPanel, ProgramControlledLabelDoesNotFollowTheSetValue) {
  Regs().Set(reg::ControlMethod + 0, 3);
  Connect();
  // A program-controlled channel's label is not the set value.
  Regs().Set(reg::SetValue + 0, 1234);
  // Channel 2 is the witness. Once its label shows 123.4 the new set values have been read, so
  // channel 1's label had its chance to take the value wrongly.
  Regs().Set(reg::SetValue + 1, 1234);
  ASSERT_TRUE(RunUntil([this] { return Text("SV2") == "123.4"; }));
  RunFor(3000);
  EXPECT_NE(Text("SV1"), "123.4");
}

// The parameter is the controller's lock level.
class UnitSwitch : public PanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnitSwitch, WorksOnlyAtLockLevelZero) {
  const int level = GetParam();
  Regs().SetLockLevel(level);
  Connect();
  ASSERT_EQ(State().LockLevel, level);
  const size_t mark = Mark();
  Click("DEGF");
  if (level == 0) {
    // The colours change with the click itself, before the write has gone out.
    EXPECT_EQ(Panel("DEGF")->Color(), clBlue);
    EXPECT_EQ(Panel("DEGC")->Color(), clGray);
    // The unit register holds 0 for degrees F and 1 for degrees C.
    ASSERT_TRUE(Handled([](const auto& r) { return IsWrite(r, 0x10F0, 0); }));
    EXPECT_EQ(Regs().Peek(0x10F0), 0);
  } else {
    // At a higher lock level the click must change neither the colours nor the waiting write.
    EXPECT_EQ(Panel("DEGC")->Color(), clBlue);
    EXPECT_EQ(Panel("DEGF")->Color(), clGray);
    EXPECT_FALSE(State().Board.WritePending);
    RunFor(2000);
    EXPECT_TRUE(Writes(mark).empty());
  }
}
INSTANTIATE_TEST_SUITE_P(Levels, UnitSwitch, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(StatusPanel, UnitReadBackInTheProgramStatusPassAtLevelZero) {
  Regs().Set(0x10F0, 0);  // degrees F
  Connect();
  ASSERT_TRUE(RunUntil([this] { return Panel("DEGF")->Color() == clBlue; }));
  EXPECT_EQ(Panel("DEGC")->Color(), clGray);
  EXPECT_EQ(Panel("DEGC")->FontColor(), clWhite) << "font colours are kept";
  // Changed on the controller's side, with no click, so the panels must follow the value read.
  Regs().Set(0x10F0, 1);
  ASSERT_TRUE(RunUntil([this] { return Panel("DEGC")->Color() == clBlue; }));
}

TEST_F(StatusPanel, AutoTuningStartsAndStopsByTheLastStateRead) {
  Connect();
  // The click decides by the state last read, so the test depends on this being 0 before the first
  // one.
  ASSERT_EQ(Panels().AtStateRead[3], 0);
  Click("AT3");
  EXPECT_TRUE(Panels().AtRunning[3]);
  for (const char* p : {"AT3", "LevelAT3"}) {
    EXPECT_EQ(Panel(p)->Color(), clGreen) << p;
    EXPECT_EQ(Panel(p)->FontColor(), clWhite) << p;
  }
  // A second click before the state is read again starts once more.
  Click("AT3");
  // AtRunning is already true here, but AtStateRead is still 0. The second click therefore writes
  // 1 again instead of stopping.
  EXPECT_EQ(State().Board.WriteAddr, 0x10E2);
  EXPECT_EQ(State().Board.WriteValue, 1);
  ASSERT_TRUE(WriteRefreshed(0x10E2, 1));
  ASSERT_EQ(Panels().AtStateRead[3], 1) << "the controller reports tuning";

  // With 1 now read back, the same click means stop: the buttons go grey at once and 0 is written.
  Click("AT3");
  EXPECT_FALSE(Panels().AtRunning[3]);
  EXPECT_EQ(Panel("AT3")->Color(), clGray);
  EXPECT_EQ(Panel("LevelAT3")->FontColor(), clSilver);
  ASSERT_TRUE(WriteRefreshed(0x10E2, 0));
  EXPECT_EQ(Panels().AtStateRead[3], 0);
}

TEST_F(StatusPanel, ConnectAndDisconnectEmptyTheValues) {
  Main();
  // The gauges are hidden until the first connection; the rest of the test follows them on and off
  // again.
  EXPECT_FALSE(OwnVisible("CH1Out1"));
  Connect();
  EXPECT_NE(Text("PV1"), "");
  for (const char* c : {"CH1Out1", "CH8Out1", "LEDPL1", "LEDPL4", "Out1Lb", "Out2Lb", "LEDLb",
                        "StatusPL2"})
    EXPECT_TRUE(OwnVisible(c)) << c;
  QTest::mouseClick(Main().StartBt(), Qt::LeftButton);
  ASSERT_FALSE(State().Connected);
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(Text("PV" + QString::number(n)), "");
    EXPECT_EQ(Text("SV" + QString::number(n)), "");
  }
  for (const char* c : {"CH1Out1", "CH8Out2", "LEDPL1", "LEDPL4", "Out1Lb", "LEDLb", "StatusPL2"})
    EXPECT_FALSE(OwnVisible(c)) << c;
}

TEST_F(StatusPanel, UnchangedRepliesRepaintNoPanel) {
  Connect();
  // Update counts taken after the connection has painted everything, to be compared after a second
  // full read of the same values.
  std::vector<std::pair<TClickPanel*, int>> counts;
  for (const char* p : {"RUN1", "STOP1", "PID8", "HEAT5", "ALM3", "AT2", "LevelAT7", "DEGC"})
    counts.emplace_back(Panel(p), Panel(p)->UpdateCount());
  Regs().FlagParameterChange();
  // The flag's read has to be handled first. Waiting at once for FullScan to be clear would
  // succeed before the re-read had started, and the counts would prove nothing.
  ASSERT_TRUE(ReadHandled(reg::ParameterChanged));
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.FullScan; }));
  for (auto& [panel, count] : counts) EXPECT_EQ(panel->UpdateCount(), count) << panel->objectName().toStdString();
}

}  // namespace
}  // namespace panelstest
