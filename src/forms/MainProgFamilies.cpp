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

// Channel 5's column starts at 100 + 4 x 111 = 544 in the group box, so it begins 4 pixels inside
// the sub-panel. Channel 8 starts at 877, which is 337 in the sub-panel; a 106-pixel panel of the
// control box then ends at 443, just the width of CTRLPL2. A change of ColumnLeft or ColumnPitch
// has to be carried over to this value and to the sub-panels' widths.
constexpr int SubPanelX = 540;  // channels 5..8: ColumnLeft + 4 x ColumnPitch - 4

// Each helper below takes a row that names the fields it sets and fills in what all
// controls of its kind share.

// A row caption at the left of a group box.
constexpr TFamily RowCaption(TFamily f) {
  // The helpers assign after the row has been filled in, so a W, H or Font written in a caption's
  // row would be overwritten. From x 4 the 94 pixels end at 98, two short of channel 1's column;
  // the captions in ALM2PL use x 2 because that panel itself stands at 2. First stays 0, so the
  // name is used without a number.
  f.Kind = K::Label;
  f.W = 94;
  f.H = 14;
  f.Font = TFontId::Bold;
  return f;
}

// STATUSBox is written out in the table because this helper would replace its upright caption
// font. Qt passes a box's font on to its children, but the rows inside set family, size, weight
// and slope themselves, so the bold italic stays with the caption.
constexpr TFamily GroupBox(TFamily f) {
  f.Kind = K::GroupBox;
  f.Font = TFontId::GroupCaption;
  return f;
}

// A borderless plain panel: the sub-panels that group controls.
constexpr TFamily SubPanel(TFamily f) {
  // Placement stays InParent, so an X of SubPanelX is the panel's real position in its box, with
  // no column offset added. The row has to stand above those that name the panel as Parent58.
  // Hiding such a panel hides what lies in it: StatusPL2 starts hidden, so the LED panels of
  // channels 5 to 8 do not show either, although their own row leaves them visible.
  f.Kind = K::Panel;
  f.Bevel = B::bvNone;
  return f;
}

// The channels' borderless panels in the columns of a group box.
constexpr TFamily ChannelPanels(TFamily f) {
  // One panel per channel, LEDPL1 to LEDPL8 for "LEDPL". The controls inside name it as "LEDPL#"
  // and need only their offset from its left edge; column and sub-panel are settled here once, so
  // they name no Parent58. In channel 3, PIDPL3 stands at 100 + 2 x 111 = 322 in CtrlBox, and
  // COEFF3 with X 36 appears at 358.
  f.First = 1;
  f.Last = 8;
  f.Kind = K::Panel;
  f.Place = P::Column;
  f.Bevel = B::bvNone;
  return f;
}

// A run of numeric edits, one per channel, sent on Enter.
struct TEditRow {
  const char* Name;
  int Last = 8;  // channels 1..Last
  const char* Parent = nullptr;
  const char* Parent58 = nullptr;
  // The box whose columns count when the parent is not that box itself. Null makes the builder
  // take Parent, not Parent58, so channels 5 to 8 are still measured from the group box. ALM2Hi
  // lies in ALM2PL but gives X and Y in ALMBox: with the panel at 2, 60, channel 1 lands at 100 -
  // 2 = 98 and 83 - 60 = 23 inside it.
  const char* Frame = nullptr;
  P Place = P::InParent;
  int X = 0, Y = 0, W = 0;
  // Channels stay below 10, so the last digit is the channel and the rest the group: RangeHi3 has
  // Tag 13, InputSV8 has 238. Rows of one group share their Tags, as InputSV and LevelInputSV do
  // with 23, or DEAD and ON_OFF_DEAD with 10; the Tag alone does not tell these edits apart.
  int Group = 0;         // Tag = Group x 10 + channel + ChannelShift
  // ALM2Hi1 gets 21 x 10 + 4 + 1 = 215, the same Tag as ALM1Hi5. The ALM2Mode lists get the same
  // shift by hand, with TagBase 24 instead of 20. Last must stay at 4 in such a row, or the sum
  // would run past channel 8.
  int ChannelShift = 0;  // the four-channel model's second alarm serves channels 5..8
  const char* Text = nullptr;
};
constexpr TFamily Edits(const TEditRow& r) {
  // Group and shift go into TagBase, and the builder adds the channel. All these edits carry one
  // handler number, so the Tag is what sets them apart there. Designated initialisers must follow
  // the order in which TFamily declares its fields, here and in the table's rows; a field moved in
  // that struct stops them compiling.
  return {.Name = r.Name, .First = 1, .Last = r.Last, .Kind = K::NumEdit, .Parent = r.Parent,
          .Parent58 = r.Parent58, .Frame = r.Frame, .Place = r.Place, .X = r.X, .Y = r.Y,
          .W = r.W, .H = 20, .TagBase = r.Group * 10 + r.ChannelShift, .TagPerChannel = 1,
          .Text = r.Text, .MaxLength = 5, .Font = TFontId::Window, .Handler = hRangeHi1KeyPress};
}

// Button panels of one button of a group in its strip or column, Tag
// group x 100 + channel x 10 + button: the row's TagBase is group x 100 + button. A row
// with a Color is the design's selection, lit in that colour.
constexpr TFamily Buttons(TFamily f) {
  // Read before Color is filled in below; afterwards a plain button could no longer be told from a
  // selected one.
  const bool selected = f.Color != clDefault;
  f.First = 1;
  f.Last = 8;
  f.Kind = K::ButtonPanel;
  // Widths come from the row and are chosen to fill a 101-pixel column: four buttons of 24 at X 1,
  // 26, 51 and 76 end at 100, three of 32 at 1, 35 and 69 end at 101.
  f.H = 16;
  // RUN3 gets 102 + 3 x 10 = 132: group 1, channel 3, button 2. The button digit is not the place
  // in the strip, since RUN stands first and has 2 while STOP beside it has 1. The level panel's
  // strip repeats the TagBases of the operation panel, so LevelRUN3 has 132 as well.
  f.TagPerChannel = 10;
  // A selected button keeps its own colour, with white text and a raised edge; the others are
  // grey, silver and sunken. One row of each group passes a Color, such as PID among the control
  // methods. A second one would make the strip start with two buttons lit.
  f.Color = selected ? f.Color : clMedGray;
  f.FontColor = selected ? clWhite : clSilver;
  f.Font = TFontId::ButtonPanel;
  f.Bevel = selected ? B::bvRaised : B::bvLowered;
  f.Align = A::taCenter;
  f.Handler = hRUN1Click;
  return f;
}

// The AT buttons, Tag = channel.
constexpr TFamily AtButtons(TFamily f) {
  f.First = 1;
  f.Last = 8;
  f.Kind = K::ButtonPanel;
  // 0 is a real base here, unlike NoTag: the Tag becomes the channel itself, so AT3 and LevelAT3
  // both have 3. Place is left to the row, because LevelAT stands in the columns of LevelBox while
  // AT lies inside its channel's PIDPL panel.
  f.TagBase = 0;
  f.TagPerChannel = 1;
  f.Text = "AT";
  f.Color = clGray;
  f.FontColor = clSilver;
  f.Font = TFontId::Bold;
  f.Bevel = B::bvRaised;
  f.BevelWidth = 2;
  f.Align = A::taCenter;
  f.Handler = hAT1Click;
  return f;
}

constexpr TFamily ProgDispLists(TFamily f) {
  f.First = 1;
  f.Last = 8;
  f.Kind = K::DropList;
  // A list has the same position and size as the set-value edit of its panel, here with the height
  // that Edits gives: InputSV and ProgDispSV both have X 0, Y 68 and W 60. Its row comes later, so
  // the list lies on top and hides the edit while it is visible. In the level panel the lists
  // start hidden and the edits show.
  f.Place = P::Column;
  f.H = 20;
  f.TagBase = 0;
  f.TagPerChannel = 1;
  f.Items = ProgDisplayItems;
  // Starts at "Pattern-Step", the first item. The builder selects it before it connects the
  // handler.
  f.ItemIndex = 0;
  f.Handler = hProgDispSV2Change;
  return f;
}

// Lamp labels in a channel's LED panel; Color is the lamp's face.
constexpr TFamily Lamps(TFamily f) {
  // Last is left to the row, since ALM2LED stops at channel 4.
  f.First = 1;
  f.Kind = K::Label;
  f.Parent = "LEDPL#";
  f.Y = 0;
  // Lamps stand 20 pixels apart and are 19 wide, which leaves one pixel between them; the fifth,
  // at X 80, ends at 99 in the 100-pixel LED panel. There is no room for a sixth.
  f.W = 19;
  f.H = 15;
  f.Align = A::taCenter;
  // Applies to each lamp, whatever its row says. To be seen, a lamp needs its LED panel visible
  // too, and for channels 5 to 8 also StatusPL2.
  f.Visible = false;
  return f;
}

// A port setting of the top bar: an olive panel with its caption at the left and a
// list of choices in it.
constexpr TFamily PortPanel(TFamily f) {
  f.Kind = K::Panel;
  // The panels form one line: COMPL ends at 8 + 130 = 138 and BaudPL starts at 142, and the same
  // gap of 4 follows up to StopBitPL. A wider panel therefore moves those to its right. The
  // captions begin with a space to keep them off the left edge.
  f.Y = 8;
  f.H = 28;
  f.Color = clOlive;
  f.FontColor = clWhite;
  f.Font = TFontId::Bold;
  f.Bevel = B::bvRaised;
  return f;
}
constexpr TFamily PortList(TFamily f) {
  f.Kind = K::DropList;
  // The list starts to the right of the caption, and the row's W is the panel's width less 64, so
  // that 4 pixels remain at the right: 155 - 64 = 91 for ComBaudrate. CopyCommSettings selects by
  // index, so the order of the Items has to agree with the indexes the dialog returns. ComPort's
  // row has no items and index -1, so it starts empty.
  f.X = 60;
  f.Y = 3;
  f.H = 22;
  f.Color = clBlue;
  f.FontColor = clWhite;
  f.Font = TFontId::Bold;
  return f;
}

// The order of rows matters twice. A parent or frame has to stand above the rows that name it, or
// the build throws; and among controls of one parent Qt lays the later one on top, which puts
// LevelBox over OPBox, SecretSetupBt over LockPassword and PasswordPL over VersionPL. Built names
// must differ even when letter case is ignored. The rows HEAT and HEAT2 can stand together because
// the first gives HEAT1 to HEAT8 and the second HEAT21 to HEAT28.
constexpr TFamily Families[] = {
    // Top bar.
    PortPanel({.Name = "COMPL", .X = 8, .W = 130, .Text = " COM Port"}),
    PortList({.Name = "ComPort", .Parent = "COMPL", .W = 66, .ItemIndex = -1}),
    PortPanel({.Name = "BaudPL", .X = 142, .W = 155, .Text = " Baudrate"}),
    PortList({.Name = "ComBaudrate", .Parent = "BaudPL", .W = 91, .Items = BaudItems,
              .ItemIndex = 2}),
    PortPanel({.Name = "LengthPL", .X = 301, .W = 125, .Text = " Data Len"}),
    PortList({.Name = "ComDataLen", .Parent = "LengthPL", .W = 61, .Items = DataBitItems,
              .ItemIndex = 0}),
    PortPanel({.Name = "ParityPL", .X = 430, .W = 120, .Text = " Parity"}),
    PortList({.Name = "ComParity", .Parent = "ParityPL", .W = 56, .Items = ParityItems,
              .ItemIndex = 1}),
    PortPanel({.Name = "StopBitPL", .X = 554, .W = 125, .Text = " Stop Bit"}),
    PortList({.Name = "ComStopBit", .Parent = "StopBitPL", .W = 61, .Items = StopBitItems,
              .ItemIndex = 0}),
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
    RowCaption({.Name = "PVLb", .Parent = "STATUSBox", .X = 4, .Y = 31, .Text = "Present Value"}),
    RowCaption({.Name = "SVLb", .Parent = "STATUSBox", .X = 4, .Y = 61, .Text = "Set Value"}),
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
    RowCaption({.Name = "LEDLb", .Parent = "STATUSBox", .X = 4, .Y = 78, .Text = "Status LED",
                .Visible = false}),
    RowCaption({.Name = "Out1Lb", .Parent = "STATUSBox", .X = 4, .Y = 94, .Text = "Out1  Output %",
                .Visible = false}),
    RowCaption({.Name = "Out2Lb", .Parent = "STATUSBox", .X = 4, .Y = 110, .Text = "Out2 Output %",
                .Visible = false}),
    SubPanel({.Name = "StatusPL2", .Parent = "STATUSBox", .X = SubPanelX, .Y = 76, .W = 440,
              .H = 51, .Color = clWhite, .Visible = false}),
    ChannelPanels({.Name = "LEDPL", .Parent = "STATUSBox", .Parent58 = "StatusPL2", .Y = 77,
                   .W = 100, .H = 15, .Color = clWhite}),
    Lamps({.Name = "ATLED", .Last = 8, .X = 0, .Text = "AT", .Color = clGreen,
           .FontColor = clWhite}),
    Lamps({.Name = "OUT1LED", .Last = 8, .X = 20, .Text = "O1", .Color = clGreen,
           .FontColor = clWhite}),
    Lamps({.Name = "OUT2LED", .Last = 8, .X = 40, .Text = "O2", .Color = clGreen,
           .FontColor = clWhite}),
    Lamps({.Name = "ALMLED", .Last = 8, .X = 60, .Text = "AL1", .Color = clMaroon,
           .FontColor = clSilver}),
    Lamps({.Name = "ALM2LED", .Last = 4, .X = 80, .Text = "AL2", .Color = clMaroon,
           .FontColor = clSilver}),
    {.Name = "CH#Out1", .First = 1, .Last = 8, .Kind = K::Gauge, .Parent = "STATUSBox",
     .Parent58 = "StatusPL2", .Place = P::Column, .Y = 94, .W = 100, .H = 15, .Max = 1000,
     .Color = clBtnFace, .FontColor = clPurple, .Visible = false},
    {.Name = "CH#Out2", .First = 1, .Last = 8, .Kind = K::Gauge, .Parent = "STATUSBox",
     .Parent58 = "StatusPL2", .Place = P::Column, .Y = 110, .W = 100, .H = 15, .Max = 1000,
     .Color = clBtnFace, .FontColor = clPurple, .Visible = false},

    // Operation panel: per channel the run-state strip (RUN, STOP, HOLD, END) and the
    // rows of control method, main and sub output mode.
    GroupBox({.Name = "OPBox", .X = 8, .Y = 177, .W = 984, .H = 103, .Text = "OPERATION PANEL",
              .Color = clSilver}),
    RowCaption({.Name = "RUNLb", .Parent = "OPBox", .X = 4, .Y = 18, .Text = "RUN/STOP"}),
    RowCaption({.Name = "CtrlMethodLb", .Parent = "OPBox", .X = 4, .Y = 40,
                .Text = "Control Method"}),
    RowCaption({.Name = "OutMode1Lb", .Parent = "OPBox", .X = 4, .Y = 62, .Text = "Main Out Mode"}),
    RowCaption({.Name = "OutMode2Lb", .Parent = "OPBox", .X = 4, .Y = 84, .Text = "Sub. Out Mode"}),
    SubPanel({.Name = "OPBox2", .Parent = "OPBox", .X = SubPanelX, .Y = 14, .W = 440, .H = 87,
              .Color = clSilver}),
    ChannelPanels({.Name = "ProgPL", .Parent = "OPBox", .Parent58 = "OPBox2", .Y = 16, .W = 101,
                   .H = 18, .Color = clSilver}),
    Buttons({.Name = "RUN", .Parent = "ProgPL#", .X = 1, .Y = 1, .W = 24, .TagBase = 102,
             .Text = "RUN", .Color = clMaroon}),
    Buttons({.Name = "STOP", .Parent = "ProgPL#", .X = 26, .Y = 1, .W = 24, .TagBase = 101,
             .Text = "STOP"}),
    Buttons({.Name = "HOLD", .Parent = "ProgPL#", .X = 51, .Y = 1, .W = 24, .TagBase = 104,
             .Text = "HOLD"}),
    Buttons({.Name = "END", .Parent = "ProgPL#", .X = 76, .Y = 1, .W = 24, .TagBase = 103,
             .Text = "END"}),
    Buttons({.Name = "PID", .Parent = "OPBox", .Parent58 = "OPBox2", .Place = P::Column, .X = 1,
             .Y = 39, .W = 24, .TagBase = 201, .Text = "PID", .Color = clBlue}),
    Buttons({.Name = "ONF", .Parent = "OPBox", .Parent58 = "OPBox2", .Place = P::Column, .X = 26,
             .Y = 39, .W = 24, .TagBase = 202, .Text = "ONF"}),
    Buttons({.Name = "MAN", .Parent = "OPBox", .Parent58 = "OPBox2", .Place = P::Column, .X = 51,
             .Y = 39, .W = 24, .TagBase = 203, .Text = "MAN"}),
    Buttons({.Name = "PRG", .Parent = "OPBox", .Parent58 = "OPBox2", .Place = P::Column, .X = 76,
             .Y = 39, .W = 24, .TagBase = 204, .Text = "PRG"}),
    Buttons({.Name = "HEAT", .Parent = "OPBox", .Parent58 = "OPBox2", .Place = P::Column, .X = 1,
             .Y = 61, .W = 32, .TagBase = 301, .Text = "HEAT", .Color = clRed}),
    Buttons({.Name = "COOL", .Parent = "OPBox", .Parent58 = "OPBox2", .Place = P::Column, .X = 35,
             .Y = 61, .W = 32, .TagBase = 302, .Text = "COOL"}),
    Buttons({.Name = "LIN", .Parent = "OPBox", .Parent58 = "OPBox2", .Place = P::Column, .X = 69,
             .Y = 61, .W = 32, .TagBase = 303, .Text = "LIN"}),
    Buttons({.Name = "HEAT2", .Parent = "OPBox", .Parent58 = "OPBox2", .Place = P::Column, .X = 1,
             .Y = 83, .W = 32, .TagBase = 401, .Text = "HEAT", .Color = clRed}),
    Buttons({.Name = "COOL2", .Parent = "OPBox", .Parent58 = "OPBox2", .Place = P::Column, .X = 35,
             .Y = 83, .W = 32, .TagBase = 402, .Text = "COOL"}),
    Buttons({.Name = "ALM", .Parent = "OPBox", .Parent58 = "OPBox2", .Place = P::Column, .X = 69,
             .Y = 83, .W = 32, .TagBase = 403, .Text = "ALM"}),

    // Level panel, lying over the operation panel.
    GroupBox({.Name = "LevelBox", .X = 8, .Y = 178, .W = 984, .H = 70, .Text = "LEVEL PANEL",
              .Color = clSilver, .Visible = false}),
    RowCaption({.Name = "LevelRUNLb", .Parent = "LevelBox", .X = 4, .Y = 18, .Text = "RUN/STOP"}),
    RowCaption({.Name = "LevelSVLb", .Parent = "LevelBox", .X = 4, .Y = 45,
                .Text = "Input S.V./ AT"}),
    SubPanel({.Name = "LevelBox2", .Parent = "LevelBox", .X = SubPanelX, .Y = 14, .W = 440, .H = 54,
              .Color = clSilver}),
    ChannelPanels({.Name = "LevelProgPL", .Parent = "LevelBox", .Parent58 = "LevelBox2", .Y = 16,
                   .W = 101, .H = 18, .Color = clSilver}),
    Buttons({.Name = "LevelRUN", .Parent = "LevelProgPL#", .X = 1, .Y = 1, .W = 24, .TagBase = 102,
             .Text = "RUN", .Color = clMaroon}),
    Buttons({.Name = "LevelSTOP", .Parent = "LevelProgPL#", .X = 26, .Y = 1, .W = 24,
             .TagBase = 101, .Text = "STOP"}),
    Buttons({.Name = "LevelHOLD", .Parent = "LevelProgPL#", .X = 51, .Y = 1, .W = 24,
             .TagBase = 104, .Text = "HOLD"}),
    Buttons({.Name = "LevelEND", .Parent = "LevelProgPL#", .X = 76, .Y = 1, .W = 24, .TagBase = 103,
             .Text = "END"}),
    Edits({.Name = "LevelInputSV", .Parent = "LevelBox", .Parent58 = "LevelBox2",
           .Place = P::Column, .X = 1, .Y = 42, .W = 62, .Group = 23, .Text = "0.0"}),
    AtButtons({.Name = "LevelAT", .Parent = "LevelBox", .Parent58 = "LevelBox2", .Place = P::Column,
               .X = 67, .Y = 42, .W = 34, .H = 20}),
    ProgDispLists({.Name = "LevelProgDispSV", .Parent = "LevelBox", .Parent58 = "LevelBox2", .X = 1,
                   .Y = 42, .W = 62, .Visible = false}),

    // Input panel.
    GroupBox({.Name = "InputBox", .X = 8, .Y = 280, .W = 990, .H = 95, .Text = "INPUT PANEL",
              .Color = clWhite}),
    RowCaption({.Name = "InputLb", .Parent = "InputBox", .X = 4, .Y = 20, .Text = "Input Type"}),
    RowCaption({.Name = "HiLimitLb", .Parent = "InputBox", .X = 4, .Y = 46, .Text = "Range Hi/Lo"}),
    RowCaption({.Name = "LoLimitLb", .Parent = "InputBox", .X = 4, .Y = 70,
                .Text = "Input S.V./ Off"}),
    SubPanel({.Name = "InputPL2", .Parent = "InputBox", .X = SubPanelX, .Y = 14, .W = 446, .H = 78,
              .Color = clWhite}),
    {.Name = "Input", .First = 1, .Last = 8, .Kind = K::Combo, .Parent = "InputBox",
     .Parent58 = "InputPL2", .Place = P::Column, .Y = 17, .W = 100, .H = 21, .TagBase = 10,
     .TagPerChannel = 1, .Text = "K Type", .Items = InputTypeItems, .Handler = hInput1Change},
    Edits({.Name = "RangeHi", .Parent = "InputBox", .Parent58 = "InputPL2", .Place = P::Column,
           .X = 0, .Y = 44, .W = 52, .Group = 1, .Text = "1300.0"}),
    Edits({.Name = "RangeLo", .Parent = "InputBox", .Parent58 = "InputPL2", .Place = P::Column,
           .X = 54, .Y = 44, .W = 52, .Group = 2, .Text = "-200.0"}),
    Edits({.Name = "InputSV", .Parent = "InputBox", .Parent58 = "InputPL2", .Place = P::Column,
           .X = 0, .Y = 68, .W = 60, .Group = 23, .Text = "0.0"}),
    Edits({.Name = "InputOfs", .Parent = "InputBox", .Parent58 = "InputPL2", .Place = P::Column,
           .X = 62, .Y = 68, .W = 46, .Group = 3, .Text = "0.0"}),
    ProgDispLists({.Name = "ProgDispSV", .Parent = "InputBox", .Parent58 = "InputPL2", .X = 0,
                   .Y = 68, .W = 60}),

    // Control panel: five panels per channel, one or more rows each.
    GroupBox({.Name = "CtrlBox", .X = 8, .Y = 379, .W = 984, .H = 170, .Text = "CONTROL PANEL",
              .Color = clWhite}),
    RowCaption({.Name = "ATLb", .Parent = "CtrlBox", .X = 4, .Y = 19, .Text = "AT/P Coef./D.B."}),
    RowCaption({.Name = "PIDLb", .Parent = "CtrlBox", .X = 4, .Y = 41, .Text = "Pb/Ti/Td"}),
    RowCaption({.Name = "PDOfsLb", .Parent = "CtrlBox", .X = 4, .Y = 63, .Text = "PD/I Offset"}),
    RowCaption({.Name = "CycTimeLb", .Parent = "CtrlBox", .X = 4, .Y = 85,
                .Text = "C.T. 1/2 Lmit H/L"}),
    RowCaption({.Name = "OutputQtyLb", .Parent = "CtrlBox", .X = 4, .Y = 107,
                .Text = "Output 1/2 %"}),
    RowCaption({.Name = "HystLb", .Parent = "CtrlBox", .X = 4, .Y = 129,
                .Text = "Hy. 1/Hy.2/D.B."}),
    RowCaption({.Name = "StartRampLb", .Parent = "CtrlBox", .X = 4, .Y = 151,
                .Text = "Start Patt/Step"}),
    SubPanel({.Name = "CTRLPL2", .Parent = "CtrlBox", .X = SubPanelX, .Y = 12, .W = 443, .H = 157,
              .Color = clWhite}),
    ChannelPanels({.Name = "PIDPL", .Parent = "CtrlBox", .Parent58 = "CTRLPL2", .Y = 15, .W = 106,
                   .H = 66, .Color = clWhite}),
    AtButtons({.Name = "AT", .Parent = "PIDPL#", .X = 0, .Y = 2, .W = 34, .H = 20}),
    Edits({.Name = "COEFF", .Parent = "PIDPL#", .X = 36, .Y = 2, .W = 34, .Group = 4,
           .Text = "1.00"}),
    Edits({.Name = "DEAD", .Parent = "PIDPL#", .X = 72, .Y = 2, .W = 34, .Group = 10,
           .Text = "0.0"}),
    Edits({.Name = "PB", .Parent = "PIDPL#", .X = 0, .Y = 24, .W = 34, .Group = 5, .Text = "47.5"}),
    Edits({.Name = "TI", .Parent = "PIDPL#", .X = 36, .Y = 24, .W = 34, .Group = 6, .Text = "260"}),
    Edits({.Name = "TD", .Parent = "PIDPL#", .X = 72, .Y = 24, .W = 34, .Group = 7, .Text = "41"}),
    Edits({.Name = "PDOFS", .Parent = "PIDPL#", .X = 0, .Y = 46, .W = 52, .Group = 8,
           .Text = "0.0"}),
    Edits({.Name = "IOFS", .Parent = "PIDPL#", .X = 54, .Y = 46, .W = 52, .Group = 9,
           .Text = "0.0"}),
    ChannelPanels({.Name = "CycleTimePL", .Parent = "CtrlBox", .Parent58 = "CTRLPL2", .Y = 81,
                   .W = 106, .H = 22, .Color = clWhite}),
    Edits({.Name = "CycTime1", .Parent = "CycleTimePL#", .X = 0, .Y = 1, .W = 19, .Group = 13,
           .Text = "4"}),
    Edits({.Name = "CycTime2", .Parent = "CycleTimePL#", .X = 20, .Y = 1, .W = 19, .Group = 14,
           .Text = "4"}),
    Edits({.Name = "CtlMax", .Parent = "CycleTimePL#", .X = 40, .Y = 1, .W = 34, .Group = 15,
           .Text = "100.0"}),
    Edits({.Name = "CtlMin", .Parent = "CycleTimePL#", .X = 75, .Y = 1, .W = 31, .Group = 16,
           .Text = "0.0"}),
    ChannelPanels({.Name = "OutputPL", .Parent = "CtrlBox", .Parent58 = "CTRLPL2", .Y = 103,
                   .W = 106, .H = 22, .Color = clWhite}),
    Edits({.Name = "Out1", .Parent = "OutputPL#", .X = 0, .Y = 1, .W = 52, .Group = 17,
           .Text = "0.0"}),
    Edits({.Name = "Out2", .Parent = "OutputPL#", .X = 54, .Y = 1, .W = 52, .Group = 18,
           .Text = "0.0"}),
    ChannelPanels({.Name = "HystPL", .Parent = "CtrlBox", .Parent58 = "CTRLPL2", .Y = 125, .W = 106,
                   .H = 22, .Color = clWhite}),
    Edits({.Name = "Hyst1", .Parent = "HystPL#", .X = 0, .Y = 1, .W = 34, .Group = 11,
           .Text = "0.0"}),
    Edits({.Name = "Hyst2", .Parent = "HystPL#", .X = 36, .Y = 1, .W = 34, .Group = 12,
           .Text = "0.0"}),
    Edits({.Name = "ON_OFF_DEAD", .Parent = "HystPL#", .X = 72, .Y = 1, .W = 34, .Group = 10,
           .Text = "0.0"}),
    ChannelPanels({.Name = "StartRampPL", .Parent = "CtrlBox", .Parent58 = "CTRLPL2", .Y = 147,
                   .W = 106, .H = 22, .Color = clWhite}),
    Edits({.Name = "StartPatt", .Parent = "StartRampPL#", .X = 0, .Y = 1, .W = 52, .Group = 19,
           .Text = "0.0"}),
    Edits({.Name = "StartStep", .Parent = "StartRampPL#", .X = 54, .Y = 1, .W = 52, .Group = 20,
           .Text = "0.0"}),

    // Alarm panel: alarm 1 of every channel; the second alarm of channels 1 to 4 (the
    // four-channel model) in ALM2PL below, carrying the Tags of channels 5 to 8.
    GroupBox({.Name = "ALMBox", .X = 8, .Y = 555, .W = 984, .H = 104, .Text = "ALARM PANEL",
              .Color = clWhite}),
    RowCaption({.Name = "ALM1ModeLb", .Parent = "ALMBox", .X = 4, .Y = 18, .Text = "Alarm 1 mode"}),
    RowCaption({.Name = "ALM1HiLoLb", .Parent = "ALMBox", .X = 4, .Y = 40,
                .Text = "Alarm 1 Hi/Lo"}),
    SubPanel({.Name = "ALMPL2", .Parent = "ALMBox", .X = SubPanelX, .Y = 13, .W = 443, .H = 47,
              .Color = clWhite}),
    SubPanel({.Name = "ALM1PL2", .Parent = "ALMPL2", .X = 0, .Y = 0, .W = 443, .H = 47,
              .Color = clWhite}),
    {.Name = "ALM1Mode", .First = 1, .Last = 8, .Kind = K::Combo, .Parent = "ALMBox",
     .Parent58 = "ALM1PL2", .Frame = "ALMBox", .Place = P::Column, .Y = 15, .W = 100,
     .H = 21, .TagBase = 20, .TagPerChannel = 1, .Items = AlarmModeItems,
     .Handler = hInput1Change},
    Edits({.Name = "ALM1Hi", .Parent = "ALMBox", .Parent58 = "ALM1PL2", .Frame = "ALMBox",
           .Place = P::Column, .X = 0, .Y = 38, .W = 52, .Group = 21, .Text = "4.0"}),
    Edits({.Name = "ALM1Lo", .Parent = "ALMBox", .Parent58 = "ALM1PL2", .Frame = "ALMBox",
           .Place = P::Column, .X = 54, .Y = 38, .W = 52, .Group = 22, .Text = "4.0"}),
    SubPanel({.Name = "ALM2PL", .Parent = "ALMBox", .X = 2, .Y = 60, .W = 537, .H = 43,
              .Color = clWhite}),
    RowCaption({.Name = "ALM2ModeLb", .Parent = "ALM2PL", .X = 2, .Y = 3, .Text = "Alarm 2 mode"}),
    RowCaption({.Name = "ALM2HiLoLb", .Parent = "ALM2PL", .X = 2, .Y = 25,
                .Text = "Alarm 2 Hi/Lo"}),
    {.Name = "ALM2Mode", .First = 1, .Last = 4, .Kind = K::Combo, .Parent = "ALM2PL",
     .Frame = "ALMBox", .Place = P::Column, .Y = 61, .W = 100, .H = 20, .TagBase = 24,
     .TagPerChannel = 1, .Items = AlarmModeItems, .Handler = hInput1Change},
    Edits({.Name = "ALM2Hi", .Last = 4, .Parent = "ALM2PL", .Frame = "ALMBox", .Place = P::Column,
           .X = 0, .Y = 83, .W = 52, .Group = 21, .ChannelShift = 4, .Text = "4.0"}),
    Edits({.Name = "ALM2Lo", .Last = 4, .Parent = "ALM2PL", .Frame = "ALMBox", .Place = P::Column,
           .X = 54, .Y = 83, .W = 52, .Group = 22, .ChannelShift = 4, .Text = "4.0"}),

    // Bottom bar. The lock-password edit lies under its button, the password panel
    // over the version panel.
    {.Name = "CommSetupBt", .Kind = K::Button, .X = 8, .Y = 673, .W = 110, .H = 25,
     .Text = "Comm. Setup", .Font = TFontId::Bold, .Handler = hCommSetupBtClick},
    {.Name = "LockPassword", .Kind = K::NumEdit, .X = 125, .Y = 673, .W = 86, .H = 21,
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

// Names here are those of finished controls, channel included: CtlMin7 is channel 7 of the row
// CtlMin, whose "0.0" becomes "00", and HystPL1 turns cream while HystPL2 to HystPL8 stay white. A
// field left out changes nothing. Renaming a family means renaming its entry here, since an
// unknown name throws.
constexpr TOverride Overrides[] = {
    {.Name = "CtlMin7", .Text = "00"},
    {.Name = "HystPL1", .Color = clCream},
};

}  // namespace

// The span points at the table itself, which lives as long as the program, so a caller may keep
// it.
std::span<const TFamily> MainProgFamilies() { return Families; }
// For use once the families are built, when the index knows the names.
std::span<const TOverride> MainProgOverrides() { return Overrides; }
