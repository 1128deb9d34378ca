// Parameter edits and combos: Enter and the operator's choice write the register of
// the channel; the parameter block's replies fill the controls and post nothing.
#include "PanelFixture.h"
#include "panels/PanelsPart.h"
#include "panels/ParamTables.h"

namespace panelstest {
namespace {

// Extends PanelTest with a register setup that brings each edit named in the big write table onto
// the screen.
class ParamEdits : public PanelTest {
 protected:
  // One channel per control method, so that each method's panels are on screen.
  void ConnectWithEveryMethod() {
    // The four methods repeat, so channels 1 to 4 and 5 to 8 carry the same sequence. The
    // registers are set before Connect(), so the methods are already in place when the connection
    // is made.
    const int methods[] = {0, 1, 2, 3, 0, 1, 2, 3};  // PID, ONF, MAN, PRG
    for (int i = 0; i < 8; ++i) Regs().Set(reg::ControlMethod + i, uint16_t(methods[i]));
    Connect();
  }
};

// One typed entry and the register write it must cause. The edit's name ends in the channel
// number, so "CycTime13" is channel 3 of the CycTime1 edits, not channel 13.
struct TEditCase {
  // The edit's Tag divided by 10. The group decides how many decimals lie between the text and the
  // register.
  int Group;
  const char* Edit;
  const char* Typed;  // as the controller's value reads back
  int Register;
  // The raw 16-bit content expected. A negative entry is its two's complement: "-20.5" is -205 in
  // tenths, and 65536 - 205 = 65331.
  int Value;
};

TEST_F(ParamEdits, EveryGroupWritesItsRegisterWithItsDecimals) {
  ConnectWithEveryMethod();
  // Most groups here count in tenths ("47.5" gives 475), COEFF counts in hundredths ("1.25" gives
  // 125), and TI, TD, CycTime and the start pattern and step are whole numbers. Group 10 appears
  // twice because two sets of edits share its registers.
  const TEditCase cases[] = {
      {1, "RangeHi1", "999.9", 0x1010, 9999},   {2, "RangeLo5", "-20.5", 0x101C, 65331},
      {3, "InputOfs2", "1.5", 0x1021, 15},      {4, "COEFF1", "1.25", 0x1050, 125},
      {5, "PB8", "47.5", 0x102F, 475},          {6, "TI4", "260", 0x1033, 260},
      {7, "TD8", "41", 0x103F, 41},             {8, "PDOFS1", "2.5", 0x1048, 25},
      {9, "IOFS5", "1.0", 0x1044, 10},          {10, "DEAD8", "0.5", 0x105F, 5},
      {10, "ON_OFF_DEAD6", "0.7", 0x105D, 7},   {11, "Hyst12", "1.5", 0x1061, 15},
      {12, "Hyst26", "2.0", 0x106D, 20},        {13, "CycTime13", "10", 0x10CA, 10},
      {14, "CycTime27", "15", 0x10D6, 15},      {15, "CtlMax4", "100.0", 0x4883, 1000},
      {16, "CtlMin7", "5.0", 0x488E, 50},       {17, "Out13", "50.0", 0x1072, 500},
      {18, "Out27", "25.5", 0x107E, 255},       {19, "StartPatt4", "3", 0x4623, 3},
      {20, "StartStep8", "5", 0x462F, 5},       {21, "ALM1Hi2", "4.5", 0x1081, 45},
      {22, "ALM1Lo8", "-1.5", 0x108F, 65521},   {23, "InputSV1", "75.0", 0x1008, 750},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Edit);
    ASSERT_TRUE(Shown(c.Edit));
    EXPECT_EQ(TagOf(Edit(c.Edit)) / 10, c.Group);
    // The mark is taken before typing, so that Writes(mark) holds this case's traffic without that
    // of the cases before it.
    const size_t mark = Mark();
    TypeAndEnter(c.Edit, c.Typed);
    ASSERT_TRUE(WriteRefreshed(c.Register, c.Value));
    const auto writes = Writes(mark);
    // Exactly one write also shows that the value read back into the edit did not post a second
    // one.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_TRUE(IsWrite(writes[0], c.Register, c.Value));
    EXPECT_EQ(Text(c.Edit), c.Typed) << "the value read back, with the group's decimals";
  }
}

TEST_F(ParamEdits, SharedRegistersFillBothEditsAndEitherWrites) {
  Regs().Set(reg::ControlMethod + 7, 1);  // channel 8: ONF shows the hysteresis panel
  // 15 in tenths is "1.5". Both edits must show it, since they read the same register.
  Regs().Set(reg::DeadBand + 7, 15);
  Connect();
  EXPECT_EQ(Text("DEAD8"), "1.5");
  EXPECT_EQ(Text("ON_OFF_DEAD8"), "1.5");
  TypeAndEnter("ON_OFF_DEAD8", "2.5");
  // 0x105F is the register DEAD8 writes in the table above. DEAD8 was not typed into here, so its
  // "2.5" can come only from the value read back.
  ASSERT_TRUE(WriteRefreshed(0x105F, 25));
  EXPECT_EQ(Text("DEAD8"), "2.5");
}

// The opposite direction to TEditCase: a raw register value and the text it must appear as.
struct TFillCase {
  int Register;
  int Value;
  const char* Edit;
  const char* Text;
};

TEST_F(ParamEdits, RepliesShowWithTheGroupsDecimalsAndPostNothing) {
  // The cases aim at the edges of the conversion. 65535 is read as signed -1, which is "-0.1" in
  // tenths and "-1" without decimals; 5 in hundredths needs its leading zeros, "0.05"; 13000 is
  // still positive.
  const TFillCase cases[] = {
      {reg::RangeHi + 0, 65535, "RangeHi1", "-0.1"},
      {reg::RangeHi + 1, 13000, "RangeHi2", "1300.0"},
      {reg::Coefficient + 2, 100, "COEFF3", "1.00"},
      {reg::Coefficient + 3, 5, "COEFF4", "0.05"},
      {reg::Ti + 4, 0xFFFF, "TI5", "-1"},
      {reg::CycleTime1 + 5, 7, "CycTime16", "7"},
      {reg::ControlMax + 6, 995, "CtlMax7", "99.5"},
      {reg::StartStep + 7, 6, "StartStep8", "6"},
  };
  for (const auto& c : cases) Regs().Set(c.Register, uint16_t(c.Value));
  Connect();
  for (const auto& c : cases) EXPECT_EQ(Text(c.Edit), c.Text) << c.Edit;
  // Gives a write posted by the filling time to go out, so that the empty list below means
  // something.
  RunFor(2000);
  EXPECT_TRUE(Writes().empty()) << "filling controls from replies never writes";
}

TEST_F(ParamEdits, ComboChoiceWritesItsIndex) {
  Connect();
  Choose("Input2", "Pt100");
  // The index of the chosen item is the register value, with no scaling: "Pt100" is item 12 of the
  // input types. Channel 2 is the second register of its block.
  ASSERT_TRUE(WriteRefreshed(0x10A1, 12));
  EXPECT_EQ(Combo("Input2")->ItemIndex(), 12);

  Choose("ALM1Mode7", "Standby Upper Limit");
  ASSERT_TRUE(WriteRefreshed(0x10C6, 9));
  EXPECT_EQ(Combo("ALM1Mode7")->ItemIndex(), 9);
}

TEST_F(ParamEdits, TypedComboTextPostsOnlyWhenItIsAnItem) {
  Connect();
  TComboBox* c = Combo("Input3");
  c->setFocus();
  // Selecting everything first makes the keys replace the shown item instead of extending it.
  c->lineEdit()->selectAll();
  QTest::keyClicks(c->lineEdit(), "Bogus");
  QTest::keyClick(c->lineEdit(), Qt::Key_Return);
  // Checked straight after Enter, without running the scan, so a write could not have been posted
  // and already sent.
  EXPECT_FALSE(State().Board.WritePending);
  EXPECT_EQ(c->count(), InputTypeCount) << "typed text never joins the list";

  c->lineEdit()->selectAll();
  QTest::keyClicks(c->lineEdit(), "Pt100");
  QTest::keyClick(c->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(WriteRefreshed(0x10A2, 12));
  EXPECT_EQ(c->ItemIndex(), 12);
}

// Free text over the chosen item stays only until the parameter is read again, then the
// box shows the item of the value read: at the next full scan, and after a reconnect.
TEST_F(ParamEdits, TypedComboTextGivesWayToTheItemReadNext) {
  // Value serves twice: as the register content set before connecting and as the item index
  // expected afterwards, because the two are the same number.
  struct TCase {
    const char* Combo;
    int Register;
    int Value;
    const char* Item;
  };
  const TCase cases[] = {{"Input3", reg::InputType + 2, 0, "K Type"},
                         {"ALM1Mode2", reg::AlarmMode + 1, 3, "Lower Limit"}};
  for (const auto& c : cases) Regs().Set(c.Register, uint16_t(c.Value));
  Connect();
  // Leaves "Bogus" in the box with the former item still chosen. An ASSERT inside the lambda ends
  // only the lambda, so the test itself continues after a failure here.
  auto typeFreeText = [this](const TCase& c) {
    TComboBox* box = Combo(c.Combo);
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "Bogus");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(Text(c.Combo), "Bogus");
    ASSERT_EQ(box->ItemIndex(), c.Value) << "free text chooses no other item";
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Combo);
    typeFreeText(c);
    Regs().FlagParameterChange();
    // Waiting for the flag to rise before waiting for it to fall is essential. The second wait
    // alone would pass at once, before the scan had begun, and the text would be compared too
    // early.
    ASSERT_TRUE(RunUntil([this] { return State().Flags.FullScan; }));
    ASSERT_TRUE(RunUntil([this] { return !State().Flags.FullScan; }));
    EXPECT_EQ(Text(c.Combo), c.Item);

    typeFreeText(c);
    // The same button connects and disconnects, so the check of Connected below confirms that this
    // click took the connection down.
    QTest::mouseClick(Main().StartBt(), Qt::LeftButton);  // "Disconnect"
    ASSERT_FALSE(State().Connected);
    Connect();
    EXPECT_EQ(Text(c.Combo), c.Item);
  }
  EXPECT_TRUE(Writes().empty());
}

// Text still being typed into a combo (no Enter yet) survives a read of its block, as an
// edit's does; Enter hands it over, and the next read shows the item.
TEST_F(ParamEdits, ComboTextBeingTypedSurvivesTheReadUntilEnter) {
  Regs().Set(reg::InputType + 2, 0);
  Connect();
  Main().activateWindow();
  // Qt gives keyboard focus only within the active window. Without this wait hasFocus() could be
  // false, and the box would not count as being typed in.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  TComboBox* box = Combo("Input3");
  box->setFocus();
  ASSERT_TRUE(box->hasFocus());
  box->lineEdit()->selectAll();
  // "Pt1" is the beginning of an item but not an item, so the text must be neither completed nor
  // taken as a choice.
  QTest::keyClicks(box->lineEdit(), "Pt1");
  Regs().FlagParameterChange();
  ASSERT_TRUE(RunUntil([this] { return State().Flags.FullScan; }));
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.FullScan; }));
  EXPECT_EQ(Text("Input3"), "Pt1") << "the read left the text being typed alone";

  QTest::keyClick(box->lineEdit(), Qt::Key_Return);  // "Pt1" is no item: nothing posted
  Regs().FlagParameterChange();
  ASSERT_TRUE(RunUntil([this] { return State().Flags.FullScan; }));
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.FullScan; }));
  EXPECT_EQ(Text("Input3"), "K Type");
  EXPECT_TRUE(Writes().empty());
}

TEST_F(ParamEdits, ComboFilledFromReplyPostsNothingAndValueBeyondItemsSelectsNone) {
  Regs().Set(reg::InputType + 0, 12);
  // 14 lies beyond the input types and 13 beyond the alarm modes, while 12 still names an alarm
  // mode. A value without an item must leave the box empty rather than keep or clamp to some other
  // item.
  Regs().Set(reg::InputType + 1, 14);
  Regs().Set(reg::AlarmMode + 2, 13);
  Regs().Set(reg::AlarmMode + 3, 12);
  Connect();
  EXPECT_EQ(Text("Input1"), "Pt100");
  EXPECT_EQ(Combo("Input2")->ItemIndex(), -1);
  EXPECT_EQ(Text("Input2"), "");
  EXPECT_EQ(Combo("ALM1Mode3")->ItemIndex(), -1);
  EXPECT_EQ(Text("ALM1Mode4"), "Hysteriesis Lower Limit");
  RunFor(1000);
  EXPECT_TRUE(Writes().empty());
}

TEST_F(ParamEdits, TextThatIsNoNumberPostsNothingAndKeepsTheWaitingWrite) {
  Main();
  TypeAndEnter("PB3", "47.5");  // not connected: the write waits on the board
  // The board holds one waiting write as an address and a value. Any post from TI2 would replace
  // them, so finding PB3's 0x102A and 475 (47.5 in tenths) unchanged proves that nothing was
  // posted.
  ASSERT_TRUE(State().Board.WritePending);
  // "99999" does not fit a register: nothing rather than its low 16 bits.
  for (const char* text : {"12a", "-", "", "99999", "1.2.x"}) {
    TypeAndEnter("TI2", text);
    EXPECT_EQ(State().Board.WriteAddr, 0x102A) << text;
    EXPECT_EQ(State().Board.WriteValue, 475) << text;
  }
  EXPECT_EQ(Text("TI2"), "1.2.x") << "the edit keeps the typed text";
  // Such text is refused silently, unlike the conversion error tested further down.
  EXPECT_TRUE(Boxes().Shown.empty());
}

TEST_F(ParamEdits, OnlyEnterPosts) {
  Connect();
  const size_t mark = Mark();
  TNumEdit* e = Edit("PB1");
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, "55.5");
  // Tab leaves the edit and Escape is then sent to it directly; neither may hand the typed value
  // over.
  QTest::keyClick(e, Qt::Key_Tab);
  QTest::keyClick(e, Qt::Key_Escape);
  RunFor(1000);
  EXPECT_TRUE(Writes(mark).empty());
  EXPECT_FALSE(State().Board.WritePending);
}

TEST_F(ParamEdits, ConversionErrorReachesTheErrorBoxAndPostsNothing) {
  Connect();
  const size_t mark = Mark();
  // A lone point gets past the check that silently drops "12a" or "-", and fails only in the
  // conversion, which reports through the message box.
  TypeAndEnter("TI1", ".");  // no digits for an integer
  ASSERT_EQ(Boxes().Shown.size(), 1u);
  EXPECT_EQ(Boxes().Shown[0].Kind, TRecordingMessageBoxes::TKind::Error);
  EXPECT_EQ(Boxes().Shown[0].Text, "'' is not a valid integer value");
  EXPECT_FALSE(State().Board.WritePending);
  RunFor(1000);
  EXPECT_TRUE(Writes(mark).empty());
  EXPECT_TRUE(State().Connected) << "the scan goes on";
  // A read of the present values handled after the error shows that the failed entry did not stop
  // the polling.
  EXPECT_TRUE(ReadHandled(reg::PresentValue));
}

TEST_F(ParamEdits, AutoTuningStateColoursBothButtons) {
  Regs().Set(reg::AtState + 1, 1);
  Connect();
  // Registers count channels from 0 and AtStateRead from 1, so AtState + 1 arrives in entry 2.
  EXPECT_EQ(Panels().AtStateRead[2], 1);
  // Each channel has two AT buttons, one of them on the level panel, and both must follow the
  // state.
  for (const char* p : {"AT2", "LevelAT2"}) {
    EXPECT_EQ(Panel(p)->Color(), clGreen) << p;
    EXPECT_EQ(Panel(p)->FontColor(), clWhite) << p;
  }
  for (const char* p : {"AT1", "LevelAT1"}) {
    EXPECT_EQ(Panel(p)->Color(), clGray) << p;
    EXPECT_EQ(Panel(p)->FontColor(), clSilver) << p;
  }
}

TEST_F(ParamEdits, StartPatternAndStepOfTheEditorsChannelGoToTheEditor) {
  struct TCall {
    int ChannelIndex;
    TParamStepFill::TProgStart Which;
    int32_t Value;
  };
  std::vector<TCall> calls;
  // Installed before Connect(), because the calls come while the first replies fill the controls.
  Main().PanelsPart()->View.OnProgStart = [&calls](int index, auto which, int32_t value) {
    calls.push_back({index, which, value});
  };
  // ProgChannel is a zero-based index: 2 stands for channel 3, whose edit is StartPatt3.
  State().ProgChannel = 2;
  Regs().Set(reg::StartPattern + 2, 5);
  Regs().Set(reg::StartStep + 2, 6);
  // Channel 4 gets a value too, to show that its edit is filled without a call to the editor.
  Regs().Set(reg::StartPattern + 3, 7);
  Connect();
  // Two calls in all, the pattern before the step, and none for the other seven channels.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].ChannelIndex, 2);
  EXPECT_EQ(calls[0].Which, TParamStepFill::StartPattern);
  EXPECT_EQ(calls[0].Value, 5);
  EXPECT_EQ(calls[1].Which, TParamStepFill::StartStep);
  EXPECT_EQ(calls[1].Value, 6);
  EXPECT_EQ(Text("StartPatt3"), "5");
  EXPECT_EQ(Text("StartPatt4"), "7");
}

}  // namespace
}  // namespace panelstest
