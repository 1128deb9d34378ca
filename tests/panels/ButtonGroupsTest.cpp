// The four button groups: clicks on their registers, the toggle to none, the looks and
// what the control method and sub output mode show.
#include "PanelFixture.h"
#include "panels/ButtonGroupTables.h"

namespace panelstest {
namespace {

using ButtonPanels = PanelTest;

struct TClickCase {
  const char* Panel;
  int Register;
  int Value;
  TColor LitFace;  // 0: no button of the group lit afterwards
};

TEST_F(ButtonPanels, EveryGroupWritesButtonMinusOneToItsRegister) {
  // The controller starts with RUN, PID, HEAT and sub output ALM on every channel;
  // channel 6's sub output is HEAT, so that ALM6 is not the lit button.
  Regs().Set(reg::SubOutputMode + 5, 0);
  Connect();
  const TClickCase cases[] = {
      {"STOP1", 0x10D8, 0, clGreen},   {"RUN2", 0x10D9, 1, clMaroon},
      {"END5", 0x10DC, 2, clTeal},     {"HOLD8", 0x10DF, 3, clNavy},
      {"PID3", 0x10BA, 0, clBlue},     {"ONF4", 0x10BB, 1, clPurple},
      {"MAN6", 0x10BD, 2, clGreen},    {"PRG7", 0x10BE, 3, clOlive},
      {"COOL1", 0x10A8, 1, clNavy},    {"LIN2", 0x10A9, 2, clMaroon},
      {"HEAT21", 0x10B0, 0, clRed},    {"COOL25", 0x10B4, 1, clNavy},
      {"ALM6", 0x10B5, 2, clOrangeRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Panel);
    const size_t mark = Mark();
    Click(c.Panel);
    // The look changes at once, before any reply.
    EXPECT_TRUE(LitAs(Panel(c.Panel), c.LitFace));
    ASSERT_TRUE(WriteRefreshed(c.Register, c.Value));
    const auto writes = Writes(mark);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_TRUE(IsWrite(writes[0], c.Register, c.Value));
    // The controller's value read back keeps the button lit.
    EXPECT_TRUE(LitAs(Panel(c.Panel), c.LitFace));
  }
}

TEST_F(ButtonPanels, ClickOnLitOutputModeSwitchesToNoneAndAnotherClickBack) {
  Regs().Set(reg::SubOutputMode + 2, 0);  // channel 3: HEAT
  Connect();
  Click("COOL23");  // Tag 432
  EXPECT_TRUE(LitAs(Panel("COOL23"), clNavy));
  EXPECT_TRUE(Unlit(Panel("HEAT23")));
  ASSERT_TRUE(WriteRefreshed(0x10B2, 1));

  Click("COOL23");
  for (const char* p : {"HEAT23", "COOL23", "ALM3"}) EXPECT_TRUE(Unlit(Panel(p))) << p;
  ASSERT_TRUE(WriteRefreshed(0x10B2, 3));
  for (const char* p : {"HEAT23", "COOL23", "ALM3"}) EXPECT_TRUE(Unlit(Panel(p))) << p;
  EXPECT_EQ(Panels().ButtonState[4][3], 4);

  Click("COOL23");
  ASSERT_TRUE(WriteRefreshed(0x10B2, 1));
  EXPECT_TRUE(LitAs(Panel("COOL23"), clNavy));
}

TEST_F(ButtonPanels, ClickOnLitRunStateSendsItsValueAgain) {
  Connect();
  ASSERT_TRUE(LitAs(Panel("RUN4"), clMaroon));
  const int updates = Panel("RUN4")->UpdateCount();
  Click("RUN4");
  ASSERT_TRUE(WriteRefreshed(0x10DB, 1));
  EXPECT_TRUE(LitAs(Panel("RUN4"), clMaroon));
  EXPECT_EQ(Panel("RUN4")->UpdateCount(), updates) << "an unchanged look repaints nothing";
}

TEST_F(ButtonPanels, LevelCopyOfRunStateWritesAsTheMainButton) {
  Regs().SetLockLevel(2);
  Regs().Set(reg::RunState + 2, 0);  // channel 3 stopped
  Connect();
  ASSERT_TRUE(LitAs(Panel("LevelSTOP3"), clGreen));
  const size_t mark = Mark();
  Click("LevelRUN3");  // Tag 132, as RUN3
  EXPECT_TRUE(LitAs(Panel("LevelRUN3"), clMaroon));
  EXPECT_TRUE(Unlit(Panel("LevelSTOP3")));
  ASSERT_TRUE(Handled([](const auto& r) { return IsWrite(r, 0x10DA, 1); }));
  EXPECT_EQ(Writes(mark).size(), 1u);
}

TEST_F(ButtonPanels, ClickWhileDisconnectedShowsAndPostsButConnectDropsIt) {
  // Before any reply every group shows button 1 as its selection, so HEAT is taken as
  // the lit button and the click means none.
  Main();
  Click("HEAT1");
  EXPECT_TRUE(State().Board.WritePending);
  EXPECT_EQ(State().Board.WriteAddr, 0x10A8);
  EXPECT_EQ(State().Board.WriteValue, 3);
  EXPECT_TRUE(Unlit(Panel("HEAT1")));

  Connect();
  EXPECT_TRUE(Writes().empty());
  EXPECT_TRUE(LitAs(Panel("HEAT1"), clRed)) << "the scan shows the controller's mode";
}

TEST_F(ButtonPanels, RunStateFiveLightsStopAndIsKept) {
  Regs().Set(reg::RunState + 0, 5);
  Regs().Set(reg::RunState + 1, 4);  // no such run state: nothing lit
  Connect();
  EXPECT_TRUE(LitAs(Panel("STOP1"), clGreen));
  EXPECT_EQ(Panels().RunState[1], 5);
  for (const char* p : {"STOP2", "RUN2", "END2", "HOLD2"}) EXPECT_TRUE(Unlit(Panel(p))) << p;
  EXPECT_EQ(Panels().RunState[2], 4);
}

struct TMethodCase {
  int Method;  // register value
  bool Pid, Cycle, Output, Hyst, StartRamp;
};

TEST_F(ButtonPanels, ControlMethodChoosesTheChannelsPanels) {
  const TMethodCase cases[] = {
      {0, true, true, false, false, false},
      {1, false, false, false, true, false},
      {2, false, true, true, false, false},
      {3, true, true, false, false, true},
  };
  for (int i = 0; i < 4; ++i) Regs().Set(reg::ControlMethod + i, uint16_t(cases[i].Method));
  Connect();
  for (int i = 0; i < 4; ++i) {
    const TMethodCase& c = cases[i];
    const QString n = QString::number(i + 1);
    SCOPED_TRACE(c.Method);
    EXPECT_EQ(Shown("PIDPL" + n), c.Pid);
    EXPECT_EQ(Shown("CycleTimePL" + n), c.Cycle);
    EXPECT_EQ(Shown("OutputPL" + n), c.Output);
    EXPECT_EQ(Shown("HystPL" + n), c.Hyst);
    EXPECT_EQ(Shown("StartRampPL" + n), c.StartRamp);
    EXPECT_EQ(OwnVisible("ProgDispSV" + n), c.StartRamp);
    EXPECT_EQ(OwnVisible("LevelProgDispSV" + n), c.StartRamp);
    EXPECT_EQ(OwnVisible("InputSV" + n), !c.StartRamp);
    EXPECT_EQ(OwnVisible("LevelInputSV" + n), !c.StartRamp);
    EXPECT_EQ(Panels().ProgControlled[i + 1], c.StartRamp);
    EXPECT_TRUE(LitAs(Panel(QString(::ButtonGroups[2].Prefixes[c.Method]) + n),
                      ButtonColors[2][c.Method + 1]));
  }
}

TEST_F(ButtonPanels, MethodWithoutTableRowLightsNoneAndKeepsThePanels) {
  Regs().Set(reg::ControlMethod + 0, 3);  // PRG
  Connect();
  ASSERT_TRUE(Panels().ProgControlled[1]);

  Regs().Set(reg::ControlMethod + 0, 7);
  Regs().FlagParameterChange();
  ASSERT_TRUE(Handled([](const auto& r) { return r.IsRead() && r.Register == reg::ControlMethod; }));
  for (const char* p : {"PID1", "ONF1", "MAN1", "PRG1"}) EXPECT_TRUE(Unlit(Panel(p))) << p;
  EXPECT_EQ(Panels().ButtonState[2][1], 8);
  EXPECT_TRUE(Panels().ProgControlled[1]);
  EXPECT_TRUE(Shown("StartRampPL1"));
  EXPECT_FALSE(Shown("OutputPL1"));
  EXPECT_TRUE(OwnVisible("ProgDispSV1"));
}

TEST_F(ButtonPanels, SubOutputAlarmHidesOutputTwoGauge) {
  // HEAT, COOL, ALM, none, and a value without a row on channels 1..5.
  const int modes[] = {0, 1, 2, 3, 9};
  const bool shown[] = {true, true, false, true, true};
  for (int i = 0; i < 5; ++i) Regs().Set(reg::SubOutputMode + i, uint16_t(modes[i]));
  Connect();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(modes[i]);
    const QString n = QString::number(i + 1);
    EXPECT_EQ(OwnVisible("CH" + n + "Out2"), shown[i]);
    EXPECT_TRUE(OwnVisible("CH" + n + "Out1"));
    EXPECT_TRUE(OwnVisible("ALM1Mode" + n));
    EXPECT_TRUE(OwnVisible("ALM1Hi" + n));
    EXPECT_TRUE(OwnVisible("ALM1Lo" + n));
  }
}

}  // namespace
}  // namespace panelstest
