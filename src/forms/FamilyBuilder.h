// Builds a window's controls from tables of control families. A family is one control
// or a run of controls named by a prefix and a channel number, sharing kind, parent,
// Tag rule, look, default and handler. Channel columns stand about 111 pixels apart;
// channels 5 to 8 may live in a sub-panel of their own (Parent58) while keeping the
// column positions of their group box.
#pragma once

#include <QString>
#include <climits>
#include <functional>
#include <span>

#include "forms/ControlIndex.h"
#include "platform/ClickPanel.h"
#include "platform/Colors.h"

enum class TControlKind {
  GroupBox,     // QGroupBox
  Panel,        // TClickPanel used as a caption or container
  ButtonPanel,  // TClickPanel used as a button
  Label,        // QLabel
  NumEdit,      // TNumEdit
  Edit,         // QLineEdit
  Combo,        // TComboBox, editable
  DropList,     // TComboBox, choose from the list only
  CheckBox,     // QCheckBox
  SpinEdit,     // TSpinEdit
  Gauge,        // TGauge
  Shape,        // TShape
  Button,       // QPushButton
  RadioGroup,   // TRadioGroup
};

enum class TFontId {
  Window,         // Tahoma 8
  Bold,           // Tahoma 8 bold
  GroupCaption,   // MS Sans Serif 8 bold italic
  StatusCaption,  // MS Sans Serif 8 bold
  ColumnCaption,  // Tahoma 9 bold
  Value,          // Tahoma 12 bold
  ButtonPanel,    // Tahoma 7
  Large,          // Tahoma 10
  System,         // the system's default font at 8 point
  SystemLarge,    // the system's default font at 10 point
};

enum class TPlacement {
  InParent,  // X, Y relative to the parent
  Column,    // X is an offset in the channel's column, X and Y relative to the frame
};

constexpr int NoTag = INT_MIN;
constexpr TColor clDefault = 0x7FFFFFFF;
constexpr int ColumnLeft = 100;   // channel 1's column in its group box
constexpr int ColumnPitch = 111;  // distance between channel columns

struct TFamily {
  const char* Name;  // '#' stands for the channel; without '#' the channel is appended
  int First = 0;     // channels First..Last; 0 builds one control named Name
  int Last = 0;
  TControlKind Kind = TControlKind::Label;
  const char* Parent = nullptr;    // nullptr: the window; '#' stands for the channel
  const char* Parent58 = nullptr;  // parent of channels 5..8, when not Parent
  const char* Frame = nullptr;     // Column placement's frame; nullptr: Parent
  TPlacement Place = TPlacement::InParent;
  int X = 0, Y = 0, W = 0, H = 0;
  int TagBase = NoTag;  // Tag = TagBase + TagPerChannel x channel
  int TagPerChannel = 0;
  const char* Text = nullptr;  // caption or default text; '#' stands for the channel
  std::span<const char* const> Items = {};
  int ItemIndex = -1;
  int Min = 0, Max = 0;  // spin edit and gauge range
  int MaxLength = 0;     // edits: characters the operator may type
  int Columns = 0;       // radio groups
  TColor Color = clDefault;
  TColor FontColor = clDefault;
  TFontId Font = TFontId::Window;
  TBevelCut Bevel = TBevelCut::bvNone;
  int BevelWidth = 1;
  TCaptionAlign Align = TCaptionAlign::taLeftJustify;
  bool Visible = true;
  int Handler = 0;  // the form's own handler number; 0: none
  int RowPitch = 0;  // each further channel stands this much lower (a column of rows)
};

// One control's deviation from its family's default text or colour.
struct TOverride {
  const char* Name;
  const char* Text = nullptr;
  TColor Color = clDefault;
};

QFont FontOf(TFontId font);
QString ControlName(const TFamily& family, int channel);

// Called for every control built, with the family and the channel (0 for one control),
// to connect the family's handler.
using TWire = std::function<void(QWidget* control, const TFamily& family, int channel)>;

// Builds the families in table order (a parent before its children, a control lying
// over another after it) into window and registers every control in index.
void BuildFamilies(QWidget* window, TControlIndex& index, std::span<const TFamily> families,
                   const TWire& wire);
void ApplyOverrides(const TControlIndex& index, std::span<const TOverride> overrides);
