// Captions, items, design defaults and looks of the main window, sampled per family.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "MainProgTestFixture.h"
#include "platform/ClickPanel.h"
#include "platform/ComboBox.h"
#include "platform/Gauge.h"
#include "platform/NumEdit.h"
#include "platform/Shape.h"
#include "platform/SpinEdit.h"

namespace {

// Reads the visible text of whichever control type it is given. QAbstractButton covers both the
// check box and the push buttons. An unhandled type, or null, gives "<no text>" and not an empty
// string, so it cannot pass for a control whose expected text is "".
QString TextOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* p = qobject_cast<TClickPanel*>(w)) return p->Caption();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* c = qobject_cast<TComboBox*>(w)) return c->Text();
  return "<no text>";
}

}  // namespace

TEST_F(MainProgForm, WindowIsSetUpAsDesigned) {
  EXPECT_EQ(window->windowTitle(), "QUELLIN KVX SETUP PROGRAM (V1.10 Version)");
  // The geometry tests build on this size: scaling by two is expected to give 2000 x 1412.
  EXPECT_EQ(window->size(), QSize(1000, 706));
  EXPECT_EQ(WidgetColor(window.get()), clWhite);
  EXPECT_EQ(window->font().family(), "Tahoma");
  EXPECT_EQ(window->font().pointSize(), 8);
}

TEST_F(MainProgForm, CaptionsAndDefaultTexts) {
  // Pairs of control name and exact text, leading blanks included, as in " COM Port". These are
  // the texts before any connection: "0.40" stands in Version until a controller reports its own,
  // and the PV and SV fields are empty. Where a family has a channel number at the end of the
  // name, one or a few channels stand for the eight.
  const std::pair<const char*, const char*> cases[] = {
      {"COMPL", " COM Port"},          {"BaudPL", " Baudrate"},
      {"LengthPL", " Data Len"},       {"ParityPL", " Parity"},
      {"StopBitPL", " Stop Bit"},      {"ComAddrPL", " Address"},
      {"ComProtocol", "ASCII"},        {"StartBt", "Connect"},
      {"CommSetupBt", "Comm. Setup"},  {"SecretSetupBt", "Secret Setup"},
      {"ProgramBt", "Program Setup"},  {"LevelBt", "Level_0"},
      {"VersionLB", "F/W VER."},       {"Version", "0.40"},
      {"PasswordLb", "Password"},      {"Password", ""},
      {"LockPassword", ""},            {"STATUSBox", "STATUS PANEL"},
      {"OPBox", "OPERATION PANEL"},    {"LevelBox", "LEVEL PANEL"},
      {"InputBox", "INPUT PANEL"},     {"CtrlBox", "CONTROL PANEL"},
      {"ALMBox", "ALARM PANEL"},       {"Ch1Lb", "Channel 1"},
      {"Ch8Lb", "Channel 8"},          {"PVLb", "Present Value"},
      {"SVLb", "Set Value"},           {"LEDLb", "Status LED"},
      {"Out1Lb", "Out1  Output %"},    {"Out2Lb", "Out2 Output %"},
      {"DEGC", "C"},                   {"DEGF", "F"},
      {"PV3", ""},                     {"SV7", ""},
      {"ATLED2", "AT"},                {"OUT1LED5", "O1"},
      {"OUT2LED8", "O2"},              {"ALMLED1", "AL1"},
      {"ALM2LED4", "AL2"},             {"RUNLb", "RUN/STOP"},
      {"CtrlMethodLb", "Control Method"}, {"OutMode1Lb", "Main Out Mode"},
      {"OutMode2Lb", "Sub. Out Mode"}, {"LevelRUNLb", "RUN/STOP"},
      {"LevelSVLb", "Input S.V./ AT"}, {"STOP6", "STOP"},
      {"RUN5", "RUN"},                 {"END1", "END"},
      {"HOLD8", "HOLD"},               {"PID2", "PID"},
      {"ONF3", "ONF"},                 {"MAN4", "MAN"},
      {"PRG5", "PRG"},                 {"HEAT6", "HEAT"},
      {"COOL7", "COOL"},               {"LIN8", "LIN"},
      {"HEAT21", "HEAT"},              {"COOL22", "COOL"},
      {"ALM3", "ALM"},                 {"LevelSTOP2", "STOP"},
      {"LevelHOLD7", "HOLD"},          {"LevelAT6", "AT"},
      {"AT5", "AT"},                   {"LevelInputSV4", "0.0"},
      {"InputLb", "Input Type"},       {"HiLimitLb", "Range Hi/Lo"},
      {"LoLimitLb", "Input S.V./ Off"}, {"Input6", "K Type"},
      {"RangeHi4", "1300.0"},          {"RangeLo6", "-200.0"},
      {"InputSV2", "0.0"},             {"InputOfs8", "0.0"},
      {"ATLb", "AT/P Coef./D.B."},     {"PIDLb", "Pb/Ti/Td"},
      {"PDOfsLb", "PD/I Offset"},      {"CycTimeLb", "C.T. 1/2 Lmit H/L"},
      {"OutputQtyLb", "Output 1/2 %"}, {"HystLb", "Hy. 1/Hy.2/D.B."},
      {"StartRampLb", "Start Patt/Step"}, {"COEFF5", "1.00"},
      {"DEAD3", "0.0"},                {"PB2", "47.5"},
      {"TI8", "260"},                  {"TD3", "41"},
      {"PDOFS1", "0.0"},               {"IOFS6", "0.0"},
      {"CycTime17", "4"},              {"CycTime24", "4"},
      {"CtlMax2", "100.0"},            {"CtlMin6", "0.0"},
      {"CtlMin7", "00"},               {"Out13", "0.0"},
      {"Out28", "0.0"},                {"Hyst15", "0.0"},
      {"Hyst21", "0.0"},               {"ON_OFF_DEAD4", "0.0"},
      {"StartPatt1", "0.0"},           {"StartStep8", "0.0"},
      {"ALM1ModeLb", "Alarm 1 mode"},  {"ALM1HiLoLb", "Alarm 1 Hi/Lo"},
      {"ALM2ModeLb", "Alarm 2 mode"},  {"ALM2HiLoLb", "Alarm 2 Hi/Lo"},
      {"ALM1Mode3", ""},               {"ALM2Mode1", ""},
      {"ALM1Hi7", "4.0"},              {"ALM1Lo2", "4.0"},
      {"ALM2Hi4", "4.0"},              {"ALM2Lo3", "4.0"},
  };
  // EXPECT, not ASSERT, so one run reports every text that differs, each with its control's name.
  for (const auto& [name, text] : cases) EXPECT_EQ(TextOf(Find(name)), text) << name;
}

TEST_F(MainProgForm, ItemListsAndDesignChoices) {
  // The member index is the chosen item, -1 for none; the bare index in the loop below is the
  // fixture's lookup of controls by name. first and last may be null when count is 0.
  struct Case {
    const char* name;
    int count, index;
    const char* first;
    const char* last;
    bool editable;
  };
  const Case cases[] = {
      {"ComPort", 0, -1, nullptr, nullptr, false},
      {"ComBaudrate", 7, 2, "2400bps", "115200bps", false},
      {"ComDataLen", 2, 0, "7 bits", "8 bits", false},
      {"ComParity", 3, 1, "None", "Odd", false},
      {"ComStopBit", 2, 0, "1 bit", "2 bits", false},
      {"Input1", 14, -1, "K Type", "Cu50", true},
      {"Input8", 14, -1, "K Type", "Cu50", true},
      {"ALM1Mode5", 13, -1, "Alarm Disabled", "Hysteriesis Lower Limit", true},
      {"ALM2Mode4", 13, -1, "Alarm Disabled", "Hysteriesis Lower Limit", true},
      {"ProgDispSV3", 3, 0, "Pattern-Step", "Time Left", false},
      {"LevelProgDispSV6", 3, 0, "Pattern-Step", "Time Left", false},
  };
  for (const Case& c : cases) {
    // Adds the control's name to every failure in this round, so the checks below need not repeat
    // it.
    SCOPED_TRACE(c.name);
    auto* combo = index.Get<TComboBox>(c.name);
    // A missing control ends the whole test here, since the next lines would dereference null.
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), c.count);
    EXPECT_EQ(combo->ItemIndex(), c.index);
    EXPECT_EQ(combo->isEditable(), c.editable);
    // An empty list such as ComPort's has no first or last item, and its null texts must not be
    // compared.
    if (c.count) {
      EXPECT_EQ(combo->itemText(0), c.first);
      EXPECT_EQ(combo->itemText(c.count - 1), c.last);
    }
  }
  // Positions count from 0, so 12 is the last but one of the 14 input types, just before "Cu50".
  // The table above checks the two ends of a list; this line and the next sample its inside.
  EXPECT_EQ(index.Get<TComboBox>("Input2")->itemText(12), "Pt100");
  EXPECT_EQ(index.Get<TComboBox>("ALM1Mode7")->itemText(9), "Standby Upper Limit");
  // One less than the 14 items, so the opened list has to scroll to show them all.
  EXPECT_EQ(index.Get<TComboBox>("Input1")->maxVisibleItems(), 13);
  // Ties item index 2 of the table to its text, which the checks of first and last item leave
  // open.
  EXPECT_EQ(index.Get<TComboBox>("ComBaudrate")->Text(), "9600bps");

  // ASCII goes with the 7 data bits chosen above; Modbus RTU needs 8, so a change to one default
  // calls for a look at the other.
  EXPECT_TRUE(index.Get<QCheckBox>("ComProtocol")->isChecked());
  auto* addr = index.Get<TSpinEdit>("ComAddr");
  EXPECT_EQ(addr->MinValue(), 1);
  // 247 is the highest address Modbus gives to a single device, and 0 is its broadcast address,
  // hence the minimum of 1. Three characters are enough for the range.
  EXPECT_EQ(addr->MaxValue(), 247);
  EXPECT_EQ(addr->MaxLength(), 3);
  EXPECT_EQ(addr->Value(), 1);
  for (int n = 1; n <= 8; ++n) {
    for (const char* out : {"Out1", "Out2"}) {
      // Names carry the channel in the middle, as in "CH3Out2", so they are put together here and
      // not by the lookup with prefix and number.
      auto* g = index.Get<TGauge>("CH" + QString::number(n) + out);
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->MinValue(), 0);
      EXPECT_EQ(g->MaxValue(), 1000);
      EXPECT_EQ(g->Progress(), 0);
      EXPECT_EQ(g->ForeColor(), clPurple);
      EXPECT_EQ(g->size(), QSize(100, 15));
    }
  }
}

TEST_F(MainProgForm, ButtonPanelsShowTheDesignSelection) {
  // One row stands for eight panels, the prefix followed by channel 1 to 8. In "HEAT2" the 2
  // belongs to the prefix: HEAT21 is channel 1 of that family, while HEAT2 is channel 2 of "HEAT".
  struct Look {
    const char* prefix;
    TColor face, font;
    TBevelCut bevel;
  };
  // A chosen panel is raised with a strong colour and white text, the others of its group are
  // lowered in grey with silver text. Of RUN, STOP, END and HOLD just RUN is raised, so two chosen
  // panels in that group would fail here. AT and LevelAT follow neither look: they are raised but
  // grey.
  const Look looks[] = {
      {"RUN", clMaroon, clWhite, TBevelCut::bvRaised},
      {"STOP", clMedGray, clSilver, TBevelCut::bvLowered},
      {"END", clMedGray, clSilver, TBevelCut::bvLowered},
      {"HOLD", clMedGray, clSilver, TBevelCut::bvLowered},
      {"PID", clBlue, clWhite, TBevelCut::bvRaised},
      {"ONF", clMedGray, clSilver, TBevelCut::bvLowered},
      {"PRG", clMedGray, clSilver, TBevelCut::bvLowered},
      {"HEAT", clRed, clWhite, TBevelCut::bvRaised},
      {"LIN", clMedGray, clSilver, TBevelCut::bvLowered},
      {"HEAT2", clRed, clWhite, TBevelCut::bvRaised},
      {"COOL2", clMedGray, clSilver, TBevelCut::bvLowered},
      {"ALM", clMedGray, clSilver, TBevelCut::bvLowered},
      {"LevelRUN", clMaroon, clWhite, TBevelCut::bvRaised},
      {"LevelEND", clMedGray, clSilver, TBevelCut::bvLowered},
      {"AT", clGray, clSilver, TBevelCut::bvRaised},
      {"LevelAT", clGray, clSilver, TBevelCut::bvRaised},
  };
  for (const Look& l : looks) {
    for (int n = 1; n <= 8; ++n) {
      auto* p = index.Get<TClickPanel>(l.prefix, n);
      // Prints prefix and number together, such as RUN3, because a row alone would not tell which
      // of its eight panels is missing.
      ASSERT_NE(p, nullptr) << l.prefix << n;
      EXPECT_EQ(p->Color(), l.face) << l.prefix << n;
      EXPECT_EQ(p->FontColor(), l.font) << l.prefix << n;
      EXPECT_EQ(p->BevelOuter(), l.bevel) << l.prefix << n;
      // The width is held to a range of 24 to 34 pixels, not to one value, for all the families in
      // the table.
      EXPECT_GE(p->width(), 24);
      EXPECT_LE(p->width(), 34);
    }
  }
  EXPECT_EQ(index.Get<TClickPanel>("AT1")->BevelWidth(), 2);
  EXPECT_EQ(index.Get<TClickPanel>("RUN1")->height(), 16);
  // Celsius is the unit chosen at the start: DEGC has the blue and white of a chosen panel, DEGF
  // the grey and silver of AT.
  EXPECT_EQ(index.Get<TClickPanel>("DEGC")->Color(), clBlue);
  EXPECT_EQ(index.Get<TClickPanel>("DEGC")->FontColor(), clWhite);
  EXPECT_EQ(index.Get<TClickPanel>("DEGF")->Color(), clGray);
  EXPECT_EQ(index.Get<TClickPanel>("DEGF")->FontColor(), clSilver);
}

TEST_F(MainProgForm, PanelAndLabelColours) {
  // Serves both tables below, but just the first loop honours clDefault.
  struct Case {
    const char* name;
    TColor face;
    TColor font;  // clDefault: not checked
  };
  const Case cases[] = {
      {"COMPL", clOlive, clWhite},     {"StopBitPL", clOlive, clWhite},
      {"ComAddrPL", clPurple, clWhite}, {"PSVPL4", clNavy, clDefault},
      {"HystPL1", clCream, clDefault}, {"HystPL2", clWhite, clDefault},
      {"PIDPL8", clWhite, clDefault},  {"LEDPL6", clWhite, clDefault},
      {"OPBox2", clSilver, clDefault}, {"LevelBox2", clSilver, clDefault},
  };
  for (const Case& c : cases) {
    auto* p = index.Get<TClickPanel>(c.name);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->Color(), c.face) << c.name;
    // Skips the font for panels where the table leaves it open; comparing with clDefault itself
    // would test a colour nobody stated.
    if (c.font != clDefault) {
      EXPECT_EQ(p->FontColor(), c.font) << c.name;
    }
  }
  // These controls are fetched as plain widgets and read through WidgetColor and WidgetFontColor,
  // not through the panel's own properties. Both colours are compared in each row, so a new row
  // needs a real font colour.
  const Case labels[] = {{"PV1", clBlack, clRed},       {"SV8", clBlack, clLime},
                         {"ATLED3", clGreen, clWhite},  {"OUT2LED7", clGreen, clWhite},
                         {"ALMLED2", clMaroon, clSilver}, {"ALM2LED1", clMaroon, clSilver}};
  for (const Case& c : labels) {
    QWidget* w = Find(c.name);
    EXPECT_EQ(WidgetColor(w), c.face) << c.name;
    EXPECT_EQ(WidgetFontColor(w), c.font) << c.name;
  }
  // The mask picks out the one flag. The alignment may also hold a vertical flag, and comparing
  // the whole value would then fail.
  EXPECT_EQ(index.Get<QLabel>("PV2")->alignment() & Qt::AlignRight, Qt::AlignRight);
  // Larger than the 8 points of the window's font, so the field must set its own size and not
  // inherit it.
  EXPECT_EQ(index.Get<QLabel>("PV2")->font().pointSize(), 12);
  EXPECT_TRUE(index.Get<QLabel>("SV2")->font().bold());
  EXPECT_EQ(WidgetColor(Find("OPBox")), clSilver);
  EXPECT_EQ(WidgetColor(Find("CtrlBox")), clWhite);
  EXPECT_EQ(WidgetColor(Find("ComBaudrate")), clBlue);
  EXPECT_EQ(WidgetFontColor(Find("ComAddr")), clWhite);
  EXPECT_EQ(WidgetFontColor(Find("StartBt")), clGreen);
  EXPECT_EQ(index.Get<TShape>("LEDBaseShape")->BrushColor(), clBlack);
  // Grey is the colour before any connection; this test makes none.
  EXPECT_EQ(index.Get<TShape>("ConnectStatus")->BrushColor(), clGray);
  EXPECT_EQ(index.Get<TShape>("ConnectStatus")->Shape(), TShapeType::stCircle);
  EXPECT_FALSE(index.Get<TShape>("ConnectStatus")->PenVisible());
  // The echo mode changes what is drawn, not what text() returns, so the empty defaults checked
  // for these two fields are truly empty.
  EXPECT_EQ(index.Get<QLineEdit>("Password")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(index.Get<QLineEdit>("LockPassword")->echoMode(), QLineEdit::Password);
  // Without a frame the line edit looks like a label on its panel.
  EXPECT_FALSE(index.Get<QLineEdit>("Version")->hasFrame());
}
