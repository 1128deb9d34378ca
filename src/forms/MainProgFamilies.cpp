// The main window's control families. Coordinates of channel columns are relative to
// their group box; channel 1's column starts at ColumnLeft, the next ones ColumnPitch
// further right, and channels 5 to 8 lie in the box's sub-panel at x 540.
#include "forms/MainProgForm.h"

#include "forms/ComboItems.h"
#include "link/LineChoices.h"

namespace {

using K = TControlKind;
using P = TPlacement;
using B = TBevelCut;
using A = TCaptionAlign;

constexpr int SubPanelX = 540;  // channels 5..8: ColumnLeft + 4 x ColumnPitch - 4

constexpr TFamily RowCaption(const char* name, const char* parent, int x, int y,
                             const char* text, bool visible = true) {
  return {.Name = name, .Kind = K::Label, .Parent = parent, .X = x, .Y = y, .W = 94, .H = 14,
          .Text = text, .Font = TFontId::Bold, .Visible = visible};
}

constexpr TFamily GroupBox(const char* name, int x, int y, int w, int h, const char* text,
                           TColor color, bool visible = true) {
  return {.Name = name, .Kind = K::GroupBox, .X = x, .Y = y, .W = w, .H = h, .Text = text,
          .Color = color, .Font = TFontId::GroupCaption, .Visible = visible};
}

// A borderless plain panel: the sub-panels that group controls.
constexpr TFamily SubPanel(const char* name, const char* parent, int x, int y, int w, int h,
                           TColor color, bool visible = true) {
  return {.Name = name, .Kind = K::Panel, .Parent = parent, .X = x, .Y = y, .W = w, .H = h,
          .Color = color, .Bevel = B::bvNone, .Visible = visible};
}

// The channels' borderless panels in the columns of a group box.
constexpr TFamily ChannelPanels(const char* name, const char* parent, const char* parent58,
                                int y, int w, int h, TColor color) {
  return {.Name = name, .First = 1, .Last = 8, .Kind = K::Panel, .Parent = parent,
          .Parent58 = parent58, .Place = P::Column, .Y = y, .W = w, .H = h, .Color = color,
          .Bevel = B::bvNone};
}

// Numeric edits, Tag group x 10 + channel, sent on Enter.
constexpr TFamily Edits(const char* name, const char* parent, const char* parent58, P place,
                        int x, int y, int w, int group, const char* text, int last = 8,
                        const char* frame = nullptr, int channelShift = 0) {
  return {.Name = name, .First = 1, .Last = last, .Kind = K::NumEdit, .Parent = parent,
          .Parent58 = parent58, .Frame = frame, .Place = place, .X = x, .Y = y, .W = w,
          .H = 20, .TagBase = group * 10 + channelShift, .TagPerChannel = 1, .Text = text,
          .MaxLength = 5, .Font = TFontId::Window, .Handler = hRangeHi1KeyPress};
}

// Button panels of one button of a group in its strip or column, Tag
// group x 100 + channel x 10 + button. Lit ones show the design's selection.
constexpr TFamily Buttons(const char* name, const char* parent, const char* parent58, P place,
                          int x, int y, int w, int tag, const char* text,
                          TColor lit = clDefault) {
  const bool selected = lit != clDefault;
  return {.Name = name, .First = 1, .Last = 8, .Kind = K::ButtonPanel, .Parent = parent,
          .Parent58 = parent58, .Place = place, .X = x, .Y = y, .W = w, .H = 16,
          .TagBase = tag, .TagPerChannel = 10, .Text = text,
          .Color = selected ? lit : clMedGray, .FontColor = selected ? clWhite : clSilver,
          .Font = TFontId::ButtonPanel, .Bevel = selected ? B::bvRaised : B::bvLowered,
          .Align = A::taCenter, .Handler = hRUN1Click};
}

// The AT buttons, Tag = channel.
constexpr TFamily AtButtons(const char* name, const char* parent, const char* parent58, P place,
                            int x, int y, int w, int h) {
  return {.Name = name, .First = 1, .Last = 8, .Kind = K::ButtonPanel, .Parent = parent,
          .Parent58 = parent58, .Place = place, .X = x, .Y = y, .W = w, .H = h, .TagBase = 0,
          .TagPerChannel = 1, .Text = "AT", .Color = clGray, .FontColor = clSilver,
          .Font = TFontId::Bold, .Bevel = B::bvRaised, .BevelWidth = 2, .Align = A::taCenter,
          .Handler = hAT1Click};
}

constexpr TFamily ProgDispLists(const char* name, const char* parent, const char* parent58,
                                int x, int y, int w, bool visible) {
  return {.Name = name, .First = 1, .Last = 8, .Kind = K::DropList, .Parent = parent,
          .Parent58 = parent58, .Place = P::Column, .X = x, .Y = y, .W = w, .H = 20,
          .TagBase = 0, .TagPerChannel = 1, .Items = ProgDisplayItems, .ItemIndex = 0,
          .Visible = visible, .Handler = hProgDispSV2Change};
}

// Lamp labels in a channel's LED panel.
constexpr TFamily Lamps(const char* name, int last, int x, const char* text, TColor face,
                        TColor font) {
  return {.Name = name, .First = 1, .Last = last, .Kind = K::Label, .Parent = "LEDPL#",
          .X = x, .Y = 0, .W = 19, .H = 15, .Text = text, .Color = face, .FontColor = font,
          .Align = A::taCenter, .Visible = false};
}

// A port setting of the top bar: an olive panel with its caption at the left and a
// list of choices in it.
constexpr TFamily PortPanel(const char* name, int x, int w, const char* text) {
  return {.Name = name, .Kind = K::Panel, .X = x, .Y = 8, .W = w, .H = 28, .Text = text,
          .Color = clOlive, .FontColor = clWhite, .Font = TFontId::Bold, .Bevel = B::bvRaised};
}
constexpr TFamily PortList(const char* name, const char* parent, int w,
                           std::span<const char* const> items, int index) {
  return {.Name = name, .Kind = K::DropList, .Parent = parent, .X = 60, .Y = 3, .W = w,
          .H = 22, .Items = items, .ItemIndex = index, .Color = clBlue, .FontColor = clWhite,
          .Font = TFontId::Bold};
}

constexpr TFamily Families[] = {
    // Top bar.
    PortPanel("COMPL", 8, 130, " COM Port"),
    PortList("ComPort", "COMPL", 66, {}, -1),
    PortPanel("BaudPL", 142, 155, " Baudrate"),
    PortList("ComBaudrate", "BaudPL", 91, BaudItems, 2),
    PortPanel("LengthPL", 301, 125, " Data Len"),
    PortList("ComDataLen", "LengthPL", 61, DataBitItems, 0),
    PortPanel("ParityPL", 430, 120, " Parity"),
    PortList("ComParity", "ParityPL", 56, ParityItems, 1),
    PortPanel("StopBitPL", 554, 125, " Stop Bit"),
    PortList("ComStopBit", "StopBitPL", 61, StopBitItems, 0),
    {.Name = "ComProtocol", .Kind = K::CheckBox, .X = 686, .Y = 12, .W = 60, .H = 20,
     .Text = "ASCII", .Font = TFontId::Bold},
    {.Name = "ComAddrPL", .Kind = K::Panel, .X = 750, .Y = 8, .W = 112, .H = 28,
     .Text = " Address", .Color = clPurple, .FontColor = clWhite, .Font = TFontId::Bold,
     .Bevel = B::bvRaised},
    {.Name = "ComAddr", .Kind = K::SpinEdit, .Parent = "ComAddrPL", .X = 56, .Y = 3, .W = 52,
     .H = 22, .Text = "1", .Min = 1, .Max = 247, .MaxLength = 3, .Color = clBlue,
     .FontColor = clWhite, .Font = TFontId::Bold},
    {.Name = "LEDBaseShape", .Kind = K::Shape, .X = 870, .Y = 8, .W = 28, .H = 28,
     .Color = clBlack},
    {.Name = "ConnectStatus", .Kind = K::Shape, .X = 874, .Y = 12, .W = 21, .H = 21,
     .Color = clGray},
    {.Name = "StartBt", .Kind = K::Button, .X = 906, .Y = 8, .W = 86, .H = 28,
     .Text = "Connect", .FontColor = clGreen, .Font = TFontId::Large, .Handler = hStartBtClick},

    // Status panel.
    {.Name = "STATUSBox", .Kind = K::GroupBox, .X = 7, .Y = 42, .W = 985, .H = 128,
     .Text = "STATUS PANEL", .Color = clWhite, .Font = TFontId::StatusCaption},
    {.Name = "Ch#Lb", .First = 1, .Last = 8, .Kind = K::Label, .Parent = "STATUSBox",
     .Place = P::Column, .Y = 13, .W = 100, .H = 15, .Text = "Channel #",
     .FontColor = clBlack, .Font = TFontId::ColumnCaption, .Align = A::taCenter},
    RowCaption("PVLb", "STATUSBox", 4, 31, "Present Value"),
    RowCaption("SVLb", "STATUSBox", 4, 61, "Set Value"),
    {.Name = "DEGC", .Kind = K::ButtonPanel, .Parent = "STATUSBox", .X = 8, .Y = 46, .W = 15,
     .H = 15, .TagBase = 1, .Text = "C", .Color = clBlue, .FontColor = clWhite,
     .Font = TFontId::Bold, .Bevel = B::bvRaised, .Align = A::taCenter, .Handler = hDEGCClick},
    {.Name = "DEGF", .Kind = K::ButtonPanel, .Parent = "STATUSBox", .X = 24, .Y = 46, .W = 15,
     .H = 15, .TagBase = 0, .Text = "F", .Color = clGray, .FontColor = clSilver,
     .Font = TFontId::Bold, .Bevel = B::bvRaised, .Align = A::taCenter, .Handler = hDEGCClick},
    {.Name = "PSVPL", .First = 1, .Last = 8, .Kind = K::Panel, .Parent = "STATUSBox",
     .Place = P::Column, .Y = 28, .W = 100, .H = 47, .Color = clNavy, .Bevel = B::bvRaised},
    {.Name = "PV", .First = 1, .Last = 8, .Kind = K::Label, .Parent = "PSVPL#", .X = 2,
     .Y = 2, .W = 96, .H = 21, .Color = clBlack, .FontColor = clRed, .Font = TFontId::Value,
     .Align = A::taRightJustify},
    {.Name = "SV", .First = 1, .Last = 8, .Kind = K::Label, .Parent = "PSVPL#", .X = 2,
     .Y = 24, .W = 96, .H = 21, .Color = clBlack, .FontColor = clLime, .Font = TFontId::Value,
     .Align = A::taRightJustify},
    RowCaption("LEDLb", "STATUSBox", 4, 78, "Status LED", false),
    RowCaption("Out1Lb", "STATUSBox", 4, 94, "Out1  Output %", false),
    RowCaption("Out2Lb", "STATUSBox", 4, 110, "Out2 Output %", false),
    SubPanel("StatusPL2", "STATUSBox", SubPanelX, 76, 440, 51, clWhite, false),
    ChannelPanels("LEDPL", "STATUSBox", "StatusPL2", 77, 100, 15, clWhite),
    Lamps("ATLED", 8, 0, "AT", clGreen, clWhite),
    Lamps("OUT1LED", 8, 20, "O1", clGreen, clWhite),
    Lamps("OUT2LED", 8, 40, "O2", clGreen, clWhite),
    Lamps("ALMLED", 8, 60, "AL1", clMaroon, clSilver),
    Lamps("ALM2LED", 4, 80, "AL2", clMaroon, clSilver),
    {.Name = "CH#Out1", .First = 1, .Last = 8, .Kind = K::Gauge, .Parent = "STATUSBox",
     .Parent58 = "StatusPL2", .Place = P::Column, .Y = 94, .W = 100, .H = 15, .Max = 1000,
     .Color = clBtnFace, .FontColor = clPurple, .Visible = false},
    {.Name = "CH#Out2", .First = 1, .Last = 8, .Kind = K::Gauge, .Parent = "STATUSBox",
     .Parent58 = "StatusPL2", .Place = P::Column, .Y = 110, .W = 100, .H = 15, .Max = 1000,
     .Color = clBtnFace, .FontColor = clPurple, .Visible = false},

    // Operation panel: per channel the run-state strip (RUN, STOP, HOLD, END) and the
    // rows of control method, main and sub output mode.
    GroupBox("OPBox", 8, 177, 984, 103, "OPERATION PANEL", clSilver),
    RowCaption("RUNLb", "OPBox", 4, 18, "RUN/STOP"),
    RowCaption("CtrlMethodLb", "OPBox", 4, 40, "Control Method"),
    RowCaption("OutMode1Lb", "OPBox", 4, 62, "Main Out Mode"),
    RowCaption("OutMode2Lb", "OPBox", 4, 84, "Sub. Out Mode"),
    SubPanel("OPBox2", "OPBox", SubPanelX, 14, 440, 87, clSilver),
    ChannelPanels("ProgPL", "OPBox", "OPBox2", 16, 101, 18, clSilver),
    Buttons("RUN", "ProgPL#", nullptr, P::InParent, 1, 1, 24, 102, "RUN", clMaroon),
    Buttons("STOP", "ProgPL#", nullptr, P::InParent, 26, 1, 24, 101, "STOP"),
    Buttons("HOLD", "ProgPL#", nullptr, P::InParent, 51, 1, 24, 104, "HOLD"),
    Buttons("END", "ProgPL#", nullptr, P::InParent, 76, 1, 24, 103, "END"),
    Buttons("PID", "OPBox", "OPBox2", P::Column, 1, 39, 24, 201, "PID", clBlue),
    Buttons("ONF", "OPBox", "OPBox2", P::Column, 26, 39, 24, 202, "ONF"),
    Buttons("MAN", "OPBox", "OPBox2", P::Column, 51, 39, 24, 203, "MAN"),
    Buttons("PRG", "OPBox", "OPBox2", P::Column, 76, 39, 24, 204, "PRG"),
    Buttons("HEAT", "OPBox", "OPBox2", P::Column, 1, 61, 32, 301, "HEAT", clRed),
    Buttons("COOL", "OPBox", "OPBox2", P::Column, 35, 61, 32, 302, "COOL"),
    Buttons("LIN", "OPBox", "OPBox2", P::Column, 69, 61, 32, 303, "LIN"),
    Buttons("HEAT2", "OPBox", "OPBox2", P::Column, 1, 83, 32, 401, "HEAT", clRed),
    Buttons("COOL2", "OPBox", "OPBox2", P::Column, 35, 83, 32, 402, "COOL"),
    Buttons("ALM", "OPBox", "OPBox2", P::Column, 69, 83, 32, 403, "ALM"),

    // Level panel, lying over the operation panel.
    GroupBox("LevelBox", 8, 178, 984, 70, "LEVEL PANEL", clSilver, false),
    RowCaption("LevelRUNLb", "LevelBox", 4, 18, "RUN/STOP"),
    RowCaption("LevelSVLb", "LevelBox", 4, 45, "Input S.V./ AT"),
    SubPanel("LevelBox2", "LevelBox", SubPanelX, 14, 440, 54, clSilver),
    ChannelPanels("LevelProgPL", "LevelBox", "LevelBox2", 16, 101, 18, clSilver),
    Buttons("LevelRUN", "LevelProgPL#", nullptr, P::InParent, 1, 1, 24, 102, "RUN", clMaroon),
    Buttons("LevelSTOP", "LevelProgPL#", nullptr, P::InParent, 26, 1, 24, 101, "STOP"),
    Buttons("LevelHOLD", "LevelProgPL#", nullptr, P::InParent, 51, 1, 24, 104, "HOLD"),
    Buttons("LevelEND", "LevelProgPL#", nullptr, P::InParent, 76, 1, 24, 103, "END"),
    Edits("LevelInputSV", "LevelBox", "LevelBox2", P::Column, 1, 42, 62, 23, "0.0"),
    AtButtons("LevelAT", "LevelBox", "LevelBox2", P::Column, 67, 42, 34, 20),
    ProgDispLists("LevelProgDispSV", "LevelBox", "LevelBox2", 1, 42, 62, false),

    // Input panel.
    GroupBox("InputBox", 8, 280, 990, 95, "INPUT PANEL", clWhite),
    RowCaption("InputLb", "InputBox", 4, 20, "Input Type"),
    RowCaption("HiLimitLb", "InputBox", 4, 46, "Range Hi/Lo"),
    RowCaption("LoLimitLb", "InputBox", 4, 70, "Input S.V./ Off"),
    SubPanel("InputPL2", "InputBox", SubPanelX, 14, 446, 78, clWhite),
    {.Name = "Input", .First = 1, .Last = 8, .Kind = K::Combo, .Parent = "InputBox",
     .Parent58 = "InputPL2", .Place = P::Column, .Y = 17, .W = 100, .H = 21, .TagBase = 10,
     .TagPerChannel = 1, .Text = "K Type", .Items = InputTypeItems, .Handler = hInput1Change},
    Edits("RangeHi", "InputBox", "InputPL2", P::Column, 0, 44, 52, 1, "1300.0"),
    Edits("RangeLo", "InputBox", "InputPL2", P::Column, 54, 44, 52, 2, "-200.0"),
    Edits("InputSV", "InputBox", "InputPL2", P::Column, 0, 68, 60, 23, "0.0"),
    Edits("InputOfs", "InputBox", "InputPL2", P::Column, 62, 68, 46, 3, "0.0"),
    ProgDispLists("ProgDispSV", "InputBox", "InputPL2", 0, 68, 60, true),

    // Control panel: five panels per channel, one or more rows each.
    GroupBox("CtrlBox", 8, 379, 984, 170, "CONTROL PANEL", clWhite),
    RowCaption("ATLb", "CtrlBox", 4, 19, "AT/P Coef./D.B."),
    RowCaption("PIDLb", "CtrlBox", 4, 41, "Pb/Ti/Td"),
    RowCaption("PDOfsLb", "CtrlBox", 4, 63, "PD/I Offset"),
    RowCaption("CycTimeLb", "CtrlBox", 4, 85, "C.T. 1/2 Lmit H/L"),
    RowCaption("OutputQtyLb", "CtrlBox", 4, 107, "Output 1/2 %"),
    RowCaption("HystLb", "CtrlBox", 4, 129, "Hy. 1/Hy.2/D.B."),
    RowCaption("StartRampLb", "CtrlBox", 4, 151, "Start Patt/Step"),
    SubPanel("CTRLPL2", "CtrlBox", SubPanelX, 12, 443, 157, clWhite),
    ChannelPanels("PIDPL", "CtrlBox", "CTRLPL2", 15, 106, 66, clWhite),
    AtButtons("AT", "PIDPL#", nullptr, P::InParent, 0, 2, 34, 20),
    Edits("COEFF", "PIDPL#", nullptr, P::InParent, 36, 2, 34, 4, "1.00"),
    Edits("DEAD", "PIDPL#", nullptr, P::InParent, 72, 2, 34, 10, "0.0"),
    Edits("PB", "PIDPL#", nullptr, P::InParent, 0, 24, 34, 5, "47.5"),
    Edits("TI", "PIDPL#", nullptr, P::InParent, 36, 24, 34, 6, "260"),
    Edits("TD", "PIDPL#", nullptr, P::InParent, 72, 24, 34, 7, "41"),
    Edits("PDOFS", "PIDPL#", nullptr, P::InParent, 0, 46, 52, 8, "0.0"),
    Edits("IOFS", "PIDPL#", nullptr, P::InParent, 54, 46, 52, 9, "0.0"),
    ChannelPanels("CycleTimePL", "CtrlBox", "CTRLPL2", 81, 106, 22, clWhite),
    Edits("CycTime1", "CycleTimePL#", nullptr, P::InParent, 0, 1, 19, 13, "4"),
    Edits("CycTime2", "CycleTimePL#", nullptr, P::InParent, 20, 1, 19, 14, "4"),
    Edits("CtlMax", "CycleTimePL#", nullptr, P::InParent, 40, 1, 34, 15, "100.0"),
    Edits("CtlMin", "CycleTimePL#", nullptr, P::InParent, 75, 1, 31, 16, "0.0"),
    ChannelPanels("OutputPL", "CtrlBox", "CTRLPL2", 103, 106, 22, clWhite),
    Edits("Out1", "OutputPL#", nullptr, P::InParent, 0, 1, 52, 17, "0.0"),
    Edits("Out2", "OutputPL#", nullptr, P::InParent, 54, 1, 52, 18, "0.0"),
    ChannelPanels("HystPL", "CtrlBox", "CTRLPL2", 125, 106, 22, clWhite),
    Edits("Hyst1", "HystPL#", nullptr, P::InParent, 0, 1, 34, 11, "0.0"),
    Edits("Hyst2", "HystPL#", nullptr, P::InParent, 36, 1, 34, 12, "0.0"),
    Edits("ON_OFF_DEAD", "HystPL#", nullptr, P::InParent, 72, 1, 34, 10, "0.0"),
    ChannelPanels("StartRampPL", "CtrlBox", "CTRLPL2", 147, 106, 22, clWhite),
    Edits("StartPatt", "StartRampPL#", nullptr, P::InParent, 0, 1, 52, 19, "0.0"),
    Edits("StartStep", "StartRampPL#", nullptr, P::InParent, 54, 1, 52, 20, "0.0"),

    // Alarm panel: alarm 1 of every channel; the second alarm of channels 1 to 4 (the
    // four-channel model) in ALM2PL below, carrying the Tags of channels 5 to 8.
    GroupBox("ALMBox", 8, 555, 984, 104, "ALARM PANEL", clWhite),
    RowCaption("ALM1ModeLb", "ALMBox", 4, 18, "Alarm 1 mode"),
    RowCaption("ALM1HiLoLb", "ALMBox", 4, 40, "Alarm 1 Hi/Lo"),
    SubPanel("ALMPL2", "ALMBox", SubPanelX, 13, 443, 47, clWhite),
    SubPanel("ALM1PL2", "ALMPL2", 0, 0, 443, 47, clWhite),
    {.Name = "ALM1Mode", .First = 1, .Last = 8, .Kind = K::Combo, .Parent = "ALMBox",
     .Parent58 = "ALM1PL2", .Frame = "ALMBox", .Place = P::Column, .Y = 15, .W = 100,
     .H = 21, .TagBase = 20, .TagPerChannel = 1, .Items = AlarmModeItems,
     .Handler = hInput1Change},
    Edits("ALM1Hi", "ALMBox", "ALM1PL2", P::Column, 0, 38, 52, 21, "4.0", 8, "ALMBox"),
    Edits("ALM1Lo", "ALMBox", "ALM1PL2", P::Column, 54, 38, 52, 22, "4.0", 8, "ALMBox"),
    SubPanel("ALM2PL", "ALMBox", 2, 60, 537, 43, clWhite),
    RowCaption("ALM2ModeLb", "ALM2PL", 2, 3, "Alarm 2 mode"),
    RowCaption("ALM2HiLoLb", "ALM2PL", 2, 25, "Alarm 2 Hi/Lo"),
    {.Name = "ALM2Mode", .First = 1, .Last = 4, .Kind = K::Combo, .Parent = "ALM2PL",
     .Frame = "ALMBox", .Place = P::Column, .Y = 61, .W = 100, .H = 20, .TagBase = 24,
     .TagPerChannel = 1, .Items = AlarmModeItems, .Handler = hInput1Change},
    Edits("ALM2Hi", "ALM2PL", nullptr, P::Column, 0, 83, 52, 21, "4.0", 4, "ALMBox", 4),
    Edits("ALM2Lo", "ALM2PL", nullptr, P::Column, 54, 83, 52, 22, "4.0", 4, "ALMBox", 4),

    // Bottom bar. The lock-password edit lies under its button, the password panel
    // over the version panel.
    {.Name = "CommSetupBt", .Kind = K::Button, .X = 8, .Y = 673, .W = 110, .H = 25,
     .Text = "Comm. Setup", .Font = TFontId::Bold, .Handler = hCommSetupBtClick},
    {.Name = "LockPassword", .Kind = K::NumEdit, .X = 125, .Y = 675, .W = 86, .H = 21,
     .Handler = hLockPasswordKeyPress},
    {.Name = "SecretSetupBt", .Kind = K::Button, .X = 125, .Y = 673, .W = 86, .H = 25,
     .Text = "Secret Setup", .Font = TFontId::Bold, .Handler = hSecretSetupBtClick},
    {.Name = "ProgramBt", .Kind = K::Button, .X = 218, .Y = 673, .W = 100, .H = 25,
     .Text = "Program Setup", .Font = TFontId::Bold, .Handler = hProgramBtClick},
    {.Name = "LevelBt", .Kind = K::Button, .X = 325, .Y = 670, .W = 100, .H = 30,
     .Text = "Level_0", .Font = TFontId::Bold},
    {.Name = "VersionPL", .Kind = K::Panel, .X = 432, .Y = 670, .W = 100, .H = 30,
     .Bevel = B::bvRaised, .Handler = hVersionPLDblClick},
    {.Name = "VersionLB", .Kind = K::Label, .Parent = "VersionPL", .X = 4, .Y = 8, .W = 52,
     .H = 14, .Text = "F/W VER.", .Font = TFontId::Bold, .Handler = hVersionPLDblClick},
    {.Name = "Version", .Kind = K::Edit, .Parent = "VersionPL", .X = 58, .Y = 7, .W = 38,
     .H = 16, .Text = "0.40", .Color = clMenu, .Font = TFontId::Bold,
     .Handler = hVersionPLDblClick},
    {.Name = "PasswordPL", .Kind = K::Panel, .X = 432, .Y = 670, .W = 100, .H = 30,
     .Bevel = B::bvRaised, .Visible = false},
    {.Name = "PasswordLb", .Kind = K::Label, .Parent = "PasswordPL", .X = 3, .Y = 8, .W = 50,
     .H = 14, .Text = "Password", .Font = TFontId::Bold},
    {.Name = "Password", .Kind = K::Edit, .Parent = "PasswordPL", .X = 54, .Y = 5, .W = 43,
     .H = 20, .Handler = hPasswordChange},
};

constexpr TOverride Overrides[] = {
    {.Name = "CtlMin7", .Text = "00"},
    {.Name = "HystPL1", .Color = clCream},
};

}  // namespace

std::span<const TFamily> MainProgFamilies() { return Families; }
std::span<const TOverride> MainProgOverrides() { return Overrides; }
