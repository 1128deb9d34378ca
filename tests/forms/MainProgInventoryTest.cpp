// Every control family of the main window: names, kinds, parents, Tags, visibility.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "MainProgTestFixture.h"
#include "platform/ClickPanel.h"
#include "platform/NumEdit.h"

namespace {

// Checks the built main window against a hand-written table. Each Inventory row describes a family
// of controls; the first test expands it channel by channel through Named, looks every name up in
// the fixture's index and compares kind, parent, Tag and hidden state, then compares the number of
// names with the index's total. Further tests pin the Tags that several controls share, the totals
// of numeric edits and button panels, and the lookup rules of the index. The last test needs no
// window and gives a bare TControlIndex two clashing names. Adding or removing a control means
// changing the table and perhaps the fixed totals.
struct TExpectedFamily {
  const char* name;  // '#' = channel; channel appended when there is none
  // A first of 0 marks a single control whose name carries no channel; last is then not read.
  // Otherwise the row stands for one control per channel from first to last, both included, so 1,
  // 4 gives four controls.
  int first, last;
  // Compared with inherits(), so a base class is enough: LockPassword is listed as QLineEdit
  // although a later test casts it to TNumEdit.
  const char* kind;      // class the control inherits
  const char* parent;    // '#' = channel
  const char* parent58;  // parent of channels 5..8; nullptr: as parent
  // Zero is a real Tag, as DEGF has, which is why -1 and not 0 stands for a control without one.
  int tagBase;           // Tag = tagBase + tagPerChannel x n; -1: no Tag
  // The step between neighbouring channels: 10 for the operation buttons, so RUN with base 102
  // gives 112 for channel 1 and 182 for channel 8; 1 for edits and lists, so RangeLo with base 20
  // gives 21 to 28. Single controls have n = 0 and their Tag is tagBase itself.
  int tagPerChannel;
  // The control's own state, not whether it can be seen: LevelBox2 is true here although its
  // parent LevelBox starts hidden.
  bool visible;
};

// Builds a control's name from its family pattern. "CH#Out1" with 3 gives "CH3Out1", and "PV" with
// 3 gives "PV3". A digit that ends the pattern stays in front of the channel, so family "HEAT2"
// yields HEAT21 to HEAT28, while the control called HEAT2 is channel 2 of family "HEAT".
QString Named(const char* pattern, int n) {
  QString s = pattern;
  // Channel 0 means a single control, whose name must stay as written: "OPBox2" must not become
  // "OPBox20".
  if (n == 0) return s;
  if (s.contains('#')) return s.replace('#', QString::number(n));
  return s + QString::number(n);
}

// Written from the window's inventory, independently of the layout tables.
const TExpectedFamily Inventory[] = {
    // top and bottom bars
    {"COMPL", 0, 0, "TClickPanel", "MainProg", nullptr, -1, 0, true},
    {"ComPort", 0, 0, "TComboBox", "COMPL", nullptr, -1, 0, true},
    {"BaudPL", 0, 0, "TClickPanel", "MainProg", nullptr, -1, 0, true},
    {"ComBaudrate", 0, 0, "TComboBox", "BaudPL", nullptr, -1, 0, true},
    {"LengthPL", 0, 0, "TClickPanel", "MainProg", nullptr, -1, 0, true},
    {"ComDataLen", 0, 0, "TComboBox", "LengthPL", nullptr, -1, 0, true},
    {"ParityPL", 0, 0, "TClickPanel", "MainProg", nullptr, -1, 0, true},
    {"ComParity", 0, 0, "TComboBox", "ParityPL", nullptr, -1, 0, true},
    {"StopBitPL", 0, 0, "TClickPanel", "MainProg", nullptr, -1, 0, true},
    {"ComStopBit", 0, 0, "TComboBox", "StopBitPL", nullptr, -1, 0, true},
    {"ComProtocol", 0, 0, "QCheckBox", "MainProg", nullptr, -1, 0, true},
    {"ComAddrPL", 0, 0, "TClickPanel", "MainProg", nullptr, -1, 0, true},
    {"ComAddr", 0, 0, "TSpinEdit", "ComAddrPL", nullptr, -1, 0, true},
    {"LEDBaseShape", 0, 0, "TShape", "MainProg", nullptr, -1, 0, true},
    {"ConnectStatus", 0, 0, "TShape", "MainProg", nullptr, -1, 0, true},
    {"StartBt", 0, 0, "QPushButton", "MainProg", nullptr, -1, 0, true},
    {"CommSetupBt", 0, 0, "QPushButton", "MainProg", nullptr, -1, 0, true},
    {"SecretSetupBt", 0, 0, "QPushButton", "MainProg", nullptr, -1, 0, true},
    {"LockPassword", 0, 0, "QLineEdit", "MainProg", nullptr, -1, 0, true},
    {"ProgramBt", 0, 0, "QPushButton", "MainProg", nullptr, -1, 0, true},
    {"LevelBt", 0, 0, "QPushButton", "MainProg", nullptr, -1, 0, true},
    {"VersionPL", 0, 0, "TClickPanel", "MainProg", nullptr, -1, 0, true},
    {"VersionLB", 0, 0, "QLabel", "VersionPL", nullptr, -1, 0, true},
    {"Version", 0, 0, "QLineEdit", "VersionPL", nullptr, -1, 0, true},
    {"PasswordPL", 0, 0, "TClickPanel", "MainProg", nullptr, -1, 0, false},
    {"PasswordLb", 0, 0, "QLabel", "PasswordPL", nullptr, -1, 0, true},
    {"Password", 0, 0, "QLineEdit", "PasswordPL", nullptr, -1, 0, true},
    // group boxes and sub-panels
    {"STATUSBox", 0, 0, "QGroupBox", "MainProg", nullptr, -1, 0, true},
    {"OPBox", 0, 0, "QGroupBox", "MainProg", nullptr, -1, 0, true},
    {"LevelBox", 0, 0, "QGroupBox", "MainProg", nullptr, -1, 0, false},
    {"InputBox", 0, 0, "QGroupBox", "MainProg", nullptr, -1, 0, true},
    {"CtrlBox", 0, 0, "QGroupBox", "MainProg", nullptr, -1, 0, true},
    {"ALMBox", 0, 0, "QGroupBox", "MainProg", nullptr, -1, 0, true},
    {"StatusPL2", 0, 0, "TClickPanel", "STATUSBox", nullptr, -1, 0, false},
    {"OPBox2", 0, 0, "TClickPanel", "OPBox", nullptr, -1, 0, true},
    {"LevelBox2", 0, 0, "TClickPanel", "LevelBox", nullptr, -1, 0, true},
    {"InputPL2", 0, 0, "TClickPanel", "InputBox", nullptr, -1, 0, true},
    {"CTRLPL2", 0, 0, "TClickPanel", "CtrlBox", nullptr, -1, 0, true},
    {"ALMPL2", 0, 0, "TClickPanel", "ALMBox", nullptr, -1, 0, true},
    {"ALM1PL2", 0, 0, "TClickPanel", "ALMPL2", nullptr, -1, 0, true},
    {"ALM2PL", 0, 0, "TClickPanel", "ALMBox", nullptr, -1, 0, true},
    // status panel
    {"Ch#Lb", 1, 8, "QLabel", "STATUSBox", nullptr, -1, 0, true},
    {"PVLb", 0, 0, "QLabel", "STATUSBox", nullptr, -1, 0, true},
    {"SVLb", 0, 0, "QLabel", "STATUSBox", nullptr, -1, 0, true},
    {"LEDLb", 0, 0, "QLabel", "STATUSBox", nullptr, -1, 0, false},
    {"Out1Lb", 0, 0, "QLabel", "STATUSBox", nullptr, -1, 0, false},
    {"Out2Lb", 0, 0, "QLabel", "STATUSBox", nullptr, -1, 0, false},
    {"DEGC", 0, 0, "TClickPanel", "STATUSBox", nullptr, 1, 0, true},
    {"DEGF", 0, 0, "TClickPanel", "STATUSBox", nullptr, 0, 0, true},
    {"PSVPL", 1, 8, "TClickPanel", "STATUSBox", nullptr, -1, 0, true},
    {"PV", 1, 8, "QLabel", "PSVPL#", nullptr, -1, 0, true},
    {"SV", 1, 8, "QLabel", "PSVPL#", nullptr, -1, 0, true},
    {"LEDPL", 1, 8, "TClickPanel", "STATUSBox", "StatusPL2", -1, 0, true},
    {"ATLED", 1, 8, "QLabel", "LEDPL#", nullptr, -1, 0, false},
    {"OUT1LED", 1, 8, "QLabel", "LEDPL#", nullptr, -1, 0, false},
    {"OUT2LED", 1, 8, "QLabel", "LEDPL#", nullptr, -1, 0, false},
    {"ALMLED", 1, 8, "QLabel", "LEDPL#", nullptr, -1, 0, false},
    {"ALM2LED", 1, 4, "QLabel", "LEDPL#", nullptr, -1, 0, false},
    {"CH#Out1", 1, 8, "TGauge", "STATUSBox", "StatusPL2", -1, 0, false},
    {"CH#Out2", 1, 8, "TGauge", "STATUSBox", "StatusPL2", -1, 0, false},
    // operation panel
    {"RUNLb", 0, 0, "QLabel", "OPBox", nullptr, -1, 0, true},
    {"CtrlMethodLb", 0, 0, "QLabel", "OPBox", nullptr, -1, 0, true},
    {"OutMode1Lb", 0, 0, "QLabel", "OPBox", nullptr, -1, 0, true},
    {"OutMode2Lb", 0, 0, "QLabel", "OPBox", nullptr, -1, 0, true},
    {"ProgPL", 1, 8, "TClickPanel", "OPBox", "OPBox2", -1, 0, true},
    {"STOP", 1, 8, "TClickPanel", "ProgPL#", nullptr, 101, 10, true},
    {"RUN", 1, 8, "TClickPanel", "ProgPL#", nullptr, 102, 10, true},
    {"END", 1, 8, "TClickPanel", "ProgPL#", nullptr, 103, 10, true},
    {"HOLD", 1, 8, "TClickPanel", "ProgPL#", nullptr, 104, 10, true},
    {"PID", 1, 8, "TClickPanel", "OPBox", "OPBox2", 201, 10, true},
    {"ONF", 1, 8, "TClickPanel", "OPBox", "OPBox2", 202, 10, true},
    {"MAN", 1, 8, "TClickPanel", "OPBox", "OPBox2", 203, 10, true},
    {"PRG", 1, 8, "TClickPanel", "OPBox", "OPBox2", 204, 10, true},
    {"HEAT", 1, 8, "TClickPanel", "OPBox", "OPBox2", 301, 10, true},
    {"COOL", 1, 8, "TClickPanel", "OPBox", "OPBox2", 302, 10, true},
    {"LIN", 1, 8, "TClickPanel", "OPBox", "OPBox2", 303, 10, true},
    {"HEAT2", 1, 8, "TClickPanel", "OPBox", "OPBox2", 401, 10, true},
    {"COOL2", 1, 8, "TClickPanel", "OPBox", "OPBox2", 402, 10, true},
    {"ALM", 1, 8, "TClickPanel", "OPBox", "OPBox2", 403, 10, true},
    // level panel
    {"LevelRUNLb", 0, 0, "QLabel", "LevelBox", nullptr, -1, 0, true},
    {"LevelSVLb", 0, 0, "QLabel", "LevelBox", nullptr, -1, 0, true},
    {"LevelProgPL", 1, 8, "TClickPanel", "LevelBox", "LevelBox2", -1, 0, true},
    {"LevelSTOP", 1, 8, "TClickPanel", "LevelProgPL#", nullptr, 101, 10, true},
    {"LevelRUN", 1, 8, "TClickPanel", "LevelProgPL#", nullptr, 102, 10, true},
    {"LevelEND", 1, 8, "TClickPanel", "LevelProgPL#", nullptr, 103, 10, true},
    {"LevelHOLD", 1, 8, "TClickPanel", "LevelProgPL#", nullptr, 104, 10, true},
    {"LevelInputSV", 1, 8, "TNumEdit", "LevelBox", "LevelBox2", 230, 1, true},
    {"LevelAT", 1, 8, "TClickPanel", "LevelBox", "LevelBox2", 0, 1, true},
    {"LevelProgDispSV", 1, 8, "TComboBox", "LevelBox", "LevelBox2", 0, 1, false},
    // input panel
    {"InputLb", 0, 0, "QLabel", "InputBox", nullptr, -1, 0, true},
    {"HiLimitLb", 0, 0, "QLabel", "InputBox", nullptr, -1, 0, true},
    {"LoLimitLb", 0, 0, "QLabel", "InputBox", nullptr, -1, 0, true},
    {"Input", 1, 8, "TComboBox", "InputBox", "InputPL2", 10, 1, true},
    {"RangeHi", 1, 8, "TNumEdit", "InputBox", "InputPL2", 10, 1, true},
    {"RangeLo", 1, 8, "TNumEdit", "InputBox", "InputPL2", 20, 1, true},
    {"InputSV", 1, 8, "TNumEdit", "InputBox", "InputPL2", 230, 1, true},
    {"InputOfs", 1, 8, "TNumEdit", "InputBox", "InputPL2", 30, 1, true},
    {"ProgDispSV", 1, 8, "TComboBox", "InputBox", "InputPL2", 0, 1, true},
    // control panel
    {"ATLb", 0, 0, "QLabel", "CtrlBox", nullptr, -1, 0, true},
    {"PIDLb", 0, 0, "QLabel", "CtrlBox", nullptr, -1, 0, true},
    {"PDOfsLb", 0, 0, "QLabel", "CtrlBox", nullptr, -1, 0, true},
    {"CycTimeLb", 0, 0, "QLabel", "CtrlBox", nullptr, -1, 0, true},
    {"OutputQtyLb", 0, 0, "QLabel", "CtrlBox", nullptr, -1, 0, true},
    {"HystLb", 0, 0, "QLabel", "CtrlBox", nullptr, -1, 0, true},
    {"StartRampLb", 0, 0, "QLabel", "CtrlBox", nullptr, -1, 0, true},
    {"PIDPL", 1, 8, "TClickPanel", "CtrlBox", "CTRLPL2", -1, 0, true},
    {"CycleTimePL", 1, 8, "TClickPanel", "CtrlBox", "CTRLPL2", -1, 0, true},
    {"OutputPL", 1, 8, "TClickPanel", "CtrlBox", "CTRLPL2", -1, 0, true},
    {"HystPL", 1, 8, "TClickPanel", "CtrlBox", "CTRLPL2", -1, 0, true},
    {"StartRampPL", 1, 8, "TClickPanel", "CtrlBox", "CTRLPL2", -1, 0, true},
    {"AT", 1, 8, "TClickPanel", "PIDPL#", nullptr, 0, 1, true},
    {"COEFF", 1, 8, "TNumEdit", "PIDPL#", nullptr, 40, 1, true},
    {"DEAD", 1, 8, "TNumEdit", "PIDPL#", nullptr, 100, 1, true},
    {"PB", 1, 8, "TNumEdit", "PIDPL#", nullptr, 50, 1, true},
    {"TI", 1, 8, "TNumEdit", "PIDPL#", nullptr, 60, 1, true},
    {"TD", 1, 8, "TNumEdit", "PIDPL#", nullptr, 70, 1, true},
    {"PDOFS", 1, 8, "TNumEdit", "PIDPL#", nullptr, 80, 1, true},
    {"IOFS", 1, 8, "TNumEdit", "PIDPL#", nullptr, 90, 1, true},
    {"CycTime1", 1, 8, "TNumEdit", "CycleTimePL#", nullptr, 130, 1, true},
    {"CycTime2", 1, 8, "TNumEdit", "CycleTimePL#", nullptr, 140, 1, true},
    {"CtlMax", 1, 8, "TNumEdit", "CycleTimePL#", nullptr, 150, 1, true},
    {"CtlMin", 1, 8, "TNumEdit", "CycleTimePL#", nullptr, 160, 1, true},
    {"Out1", 1, 8, "TNumEdit", "OutputPL#", nullptr, 170, 1, true},
    {"Out2", 1, 8, "TNumEdit", "OutputPL#", nullptr, 180, 1, true},
    {"Hyst1", 1, 8, "TNumEdit", "HystPL#", nullptr, 110, 1, true},
    {"Hyst2", 1, 8, "TNumEdit", "HystPL#", nullptr, 120, 1, true},
    {"ON_OFF_DEAD", 1, 8, "TNumEdit", "HystPL#", nullptr, 100, 1, true},
    {"StartPatt", 1, 8, "TNumEdit", "StartRampPL#", nullptr, 190, 1, true},
    {"StartStep", 1, 8, "TNumEdit", "StartRampPL#", nullptr, 200, 1, true},
    // alarm panel
    {"ALM1ModeLb", 0, 0, "QLabel", "ALMBox", nullptr, -1, 0, true},
    {"ALM1HiLoLb", 0, 0, "QLabel", "ALMBox", nullptr, -1, 0, true},
    {"ALM2ModeLb", 0, 0, "QLabel", "ALM2PL", nullptr, -1, 0, true},
    {"ALM2HiLoLb", 0, 0, "QLabel", "ALM2PL", nullptr, -1, 0, true},
    {"ALM1Mode", 1, 8, "TComboBox", "ALMBox", "ALM1PL2", 20, 1, true},
    {"ALM1Hi", 1, 8, "TNumEdit", "ALMBox", "ALM1PL2", 210, 1, true},
    {"ALM1Lo", 1, 8, "TNumEdit", "ALMBox", "ALM1PL2", 220, 1, true},
    {"ALM2Mode", 1, 4, "TComboBox", "ALM2PL", nullptr, 24, 1, true},
    {"ALM2Hi", 1, 4, "TNumEdit", "ALM2PL", nullptr, 214, 1, true},
    {"ALM2Lo", 1, 4, "TNumEdit", "ALM2PL", nullptr, 224, 1, true},
};

}  // namespace

// Walks the table in one direction, from expected name to built control. The closing count covers
// the other direction, so a control that exists without a row is caught too.
TEST_F(MainProgForm, EveryFamilyHasItsKindParentTagAndVisibility) {
  int expectedControls = 0;
  for (const TExpectedFamily& f : Inventory) {
    // A row with first = 0 runs once with n = 0; a row of 1, 8 runs for n = 1 to 8.
    for (int n = f.first; n <= (f.first ? f.last : 0); ++n) {
      ++expectedControls;
      const QString name = Named(f.name, n);
      // Adds the control's name to each failure below, which would otherwise show only the line
      // shared by all rows.
      SCOPED_TRACE(name.toStdString());
      QWidget* w = index.Find(name);
      // Ends the whole test at the first missing control, since the checks below dereference w.
      // Rows after it are then not examined and the final count is not reached.
      ASSERT_NE(w, nullptr);
      // The index finds names in any letter case, so finding the control does not prove its
      // spelling; this exact comparison does.
      EXPECT_EQ(w->objectName(), name) << "spelled as in the inventory";
      EXPECT_TRUE(w->inherits(f.kind)) << w->metaObject()->className();
      // Channels 5 to 8 sit in a second panel in many families: LEDPL4 belongs to STATUSBox,
      // LEDPL5 to StatusPL2. Families with nullptr here, such as PV, keep one pattern, and its '#'
      // then names the channel's own panel, PSVPL5 for PV5.
      const char* parent = n >= 5 && f.parent58 ? f.parent58 : f.parent;
      ASSERT_NE(w->parentWidget(), nullptr);
      EXPECT_EQ(w->parentWidget()->objectName(), QString(parent).replace('#', QString::number(n)));
      // The property itself must be absent. Reading it as a number could not tell a missing Tag
      // from DEGF's Tag 0.
      if (f.tagBase < 0)
        EXPECT_FALSE(w->property("Tag").isValid());
      else
        EXPECT_EQ(TagOf(w), f.tagBase + f.tagPerChannel * n);
      // The window is not shown in this test, so isVisible() would be false for every control.
      // isHidden() reports only the control's own hidden flag, which is what the table records.
      EXPECT_EQ(!w->isHidden(), f.visible);
    }
  }
  // Each expanded name was found above, so a larger total in the index means a control that has no
  // row.
  EXPECT_EQ(index.Count(), expectedControls) << "no control beyond the inventory";
}

// A Tag alone does not identify a control: different families, even of different kinds, carry the
// same number, so code that reads a Tag must also know which kind of control sent it.
TEST_F(MainProgForm, SharedTagsMatchTheirTwins) {
  // The ALM2 families have four channels and bases 4 above those of ALM1, so their Tags continue
  // as channels 5 to 8 of ALM1: ALM2Lo4 is 224 + 4 and ALM1Lo8 is 220 + 8, both 228. The Level
  // controls repeat the Tags of their counterparts on the other panels.
  const std::pair<const char*, const char*> twins[] = {
      {"ALM2Hi1", "ALM1Hi5"},     {"ALM2Lo4", "ALM1Lo8"},       {"ALM2Mode2", "ALM1Mode6"},
      {"LevelRUN3", "RUN3"},      {"LevelHOLD8", "HOLD8"},      {"LevelAT4", "AT4"},
      {"Input3", "RangeHi3"},     {"DEAD8", "ON_OFF_DEAD8"},    {"LevelInputSV5", "InputSV5"},
      {"LevelProgDispSV2", "ProgDispSV2"}};
  for (const auto& [a, b] : twins) EXPECT_EQ(TagOf(Find(a)), TagOf(Find(b))) << a << " " << b;
  // Equal twins could still both be wrong, so four Tags are also held to fixed numbers; this one
  // is 214 + 1.
  EXPECT_EQ(TagOf(Find("ALM2Hi1")), 215);
  // Base 102 plus 10 for each of three channels.
  EXPECT_EQ(TagOf(Find("LevelRUN3")), 132);
  EXPECT_EQ(TagOf(Find("Input3")), 13);
  // Channel 3 of family COOL2, not channel 23 of COOL: 402 + 10 x 3 = 432.
  EXPECT_EQ(TagOf(Find("COOL23")), 432);
}

// Counts by what the controls are rather than by name, giving totals that do not depend on the
// table's rows being right.
TEST_F(MainProgForm, NumericEditsAndButtonPanelsAreAllThere) {
  int numeric = 0, buttons = 0;
  for (QWidget* w : index.All()) {
    // The length limit of 5 picks out the channel edits. LockPassword is a TNumEdit as well, but
    // its limit is 0, so it stays out of the count and of the Tag check.
    if (auto* e = qobject_cast<TNumEdit*>(w); e && e->MaxLength() == 5) {
      ++numeric;
      EXPECT_TRUE(e->property("Tag").isValid()) << e->objectName().toStdString();
      EXPECT_EQ(e->font().pointSize(), 8);
    }
    const int tag = TagOf(w);
    // The operation buttons have Tags from 111 (STOP1) to 483 (ALM8). The bounds leave out the
    // panels with small Tags: AT and LevelAT with 1 to 8, DEGC with 1 and DEGF with 0.
    if (qobject_cast<TClickPanel*>(w) && tag > 100 && tag < 500) ++buttons;
  }
  // 25 families of eight channels make 200, and ALM2Hi and ALM2Lo add four each.
  EXPECT_EQ(numeric, 208);
  // 18 families of eight: fourteen on the operation panel and the four Level ones, STOP, RUN, END
  // and HOLD.
  EXPECT_EQ(buttons, 144);
  EXPECT_EQ(qobject_cast<TNumEdit*>(Find("LockPassword"))->MaxLength(), 0) << "no length limit";
}

// Covers Find with a full name, Find with a family and channel, and Get, which also checks the
// kind. Each answers nullptr when nothing fits, so callers have to expect it.
TEST_F(MainProgForm, LookupIgnoresLetterCase) {
  QWidget* gauge = Find("CH3Out2");
  EXPECT_EQ(index.Find("CH3OUT2"), gauge);
  EXPECT_EQ(index.Find("ch3out2"), gauge);
  // Asks for the whole name "CH3". Names that merely begin that way, such as CH3Out2 or Ch3Lb,
  // must not match.
  EXPECT_EQ(index.Find("CH", 3), nullptr);
  for (int n = 1; n <= 8; ++n) {
    // Two nullptrs would also be equal here; the next line, which reads the name of the control
    // found, rules that out.
    EXPECT_EQ(index.Find("DEAD", n), index.Find("dead" + QString::number(n)));
    EXPECT_EQ(index.Get<TNumEdit>("Dead", n)->objectName(), "DEAD" + QString::number(n));
  }
  EXPECT_EQ(index.Get<QLabel>("DEAD8"), nullptr) << "a control of another kind is not given";
  // Channels end at 8.
  EXPECT_EQ(index.Find("DEAD9"), nullptr);
  EXPECT_EQ(index.Get<TClickPanel>("levelrun", 5), Find("LevelRUN5"));
}

// Names that differ only in letter case count as the same, because lookup could not tell them
// apart. Both widgets are children of parent, which deletes them.
TEST(ControlIndex, RefusesASecondControlOfTheSameName) {
  QWidget parent;
  TControlIndex index;
  auto* a = new QWidget(&parent);
  a->setObjectName("PV1");
  auto* b = new QWidget(&parent);
  b->setObjectName("pv1");
  index.Add(a);
  EXPECT_THROW(index.Add(b), std::logic_error);
  // The refused Add must leave the first entry in place, so the name still leads to a and not to
  // b.
  EXPECT_EQ(index.Find("Pv1"), a);
}
