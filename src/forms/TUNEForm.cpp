/*
 * Builds the calibration dialog from a table whose rows pass through three helpers, one each for
 * value edits, labels and command buttons, so a row states just what is its own. BuildTUNEForm
 * hands the table to BuildFamilies with a callback that wires edits and buttons through Guarded,
 * then corrects what the table cannot express: the smaller font of two buttons and the label
 * widths. Those corrections need the finished controls, so they come last.
 */
#include "forms/TUNEForm.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "link/EventBoundary.h"
#include "platform/NumEdit.h"

namespace {

using K = TControlKind;

// One id serves the eleven edits and the other the eight buttons, so a handler must tell its
// controls apart by Sender: Tags 1 to 11 are edits, 12 to 19 buttons.
enum { hNone, hValueTuneKeyPress, hPowerRstBtClick };

// A calibration value; its text is "0.0" unless the row gives one.
constexpr TFamily Value(TFamily f) {
  f.Kind = K::NumEdit;
  f.H = 21;
  // Tests for a null pointer, not for empty text, so the "0" of OUTINVERT is kept.
  if (!f.Text) f.Text = "0.0";
  f.Handler = hValueTuneKeyPress;
  return f;
}

// Labels take the width of their caption once built.
constexpr TFamily Caption(TFamily f) {
  // The rows give no W; the last loop of BuildTUNEForm sets the width.
  f.Kind = K::Label;
  f.H = 13;
  f.Font = TFontId::Bold;
  return f;
}

// Despite its name, hPowerRstBtClick goes on every command button, not just PowerRstBt. A Handler
// or Font set in a row would be overwritten here.
constexpr TFamily Command(TFamily f) {
  f.Kind = K::Button;
  f.H = 25;
  f.Font = TFontId::Bold;
  f.Handler = hPowerRstBtClick;
  return f;
}

// By Tag, each edit with its label.
constexpr TFamily Families[] = {
    Value({.Name = "TCAOffset", .X = 96, .Y = 24, .W = 65, .TagBase = 1}),
    Caption({.Name = "TC_AOffsetLb", .X = 18, .Y = 27, .Text = "TC_A OFFSET"}),
    Value({.Name = "TCAGain", .X = 256, .Y = 24, .W = 65, .TagBase = 2}),
    Caption({.Name = "TC_AGainLb", .X = 190, .Y = 27, .Text = "TC_A GAIN"}),
    Value({.Name = "TCBOffset", .X = 96, .Y = 51, .W = 65, .TagBase = 3}),
    Caption({.Name = "TC_BOffsetLb", .X = 19, .Y = 51, .Text = "TC_B OFFSET"}),
    Value({.Name = "TCBGain", .X = 255, .Y = 51, .W = 65, .TagBase = 4}),
    Caption({.Name = "TC_BGainLb", .X = 190, .Y = 54, .Text = "TC_B GAIN"}),
    Value({.Name = "TCACold", .X = 96, .Y = 78, .W = 65, .TagBase = 5}),
    Caption({.Name = "TC_AColdLb", .X = 19, .Y = 78, .Text = "TC_A COLD"}),
    Value({.Name = "TCBCold", .X = 255, .Y = 78, .W = 65, .TagBase = 6}),
    Caption({.Name = "TC_BColdLb", .X = 189, .Y = 78, .Text = "TC_B COLD"}),
    Value({.Name = "RTDAOFFSET", .X = 95, .Y = 112, .W = 63, .TagBase = 7}),
    Caption({.Name = "RTDAOffsetLb", .X = 8, .Y = 115, .Text = "RTD_A OFFSET"}),
    Value({.Name = "RTDAGAIN", .X = 255, .Y = 112, .W = 63, .TagBase = 8}),
    Caption({.Name = "RTDAGAINLb", .X = 180, .Y = 115, .Text = "RTD_A GAIN"}),
    Value({.Name = "RTDBOffset", .X = 96, .Y = 139, .W = 65, .TagBase = 9}),
    Caption({.Name = "RTDBOffsetLb", .X = 10, .Y = 142, .Text = "RTD_B OFFSET"}),
    Value({.Name = "RTDBGain", .X = 255, .Y = 139, .W = 64, .TagBase = 10}),
    Caption({.Name = "RTDBGainLb", .X = 181, .Y = 147, .Text = "RTD_B GAIN"}),
    Value({.Name = "OUTINVERT", .X = 84, .Y = 179, .W = 65, .TagBase = 11, .Text = "0"}),
    Caption({.Name = "OUTINVERTLb", .X = 8, .Y = 182, .Text = "OUT_INVERT"}),
    Command({.Name = "Button1", .X = 8, .Y = 219, .W = 97, .TagBase = 12, .Text = "TC_A Off Tune"}),
    Command({.Name = "Button3", .X = 126, .Y = 219, .W = 97, .TagBase = 13,
             .Text = "TC_A Gain Tune"}),
    Command({.Name = "Button4", .X = 8, .Y = 250, .W = 96, .TagBase = 14, .Text = "TC_B Off Tune"}),
    Command({.Name = "Button2", .X = 126, .Y = 250, .W = 97, .TagBase = 15,
             .Text = "TC_B Gain Tune"}),
    Command({.Name = "RestoreBt", .X = 8, .Y = 289, .W = 153, .TagBase = 16,
             .Text = "RESTORE DEFAULT SETTING "}),
    Command({.Name = "AdjustBt", .X = 8, .Y = 328, .W = 153, .TagBase = 17,
             .Text = "CLEAR ADJUST VALUE"}),
    Command({.Name = "PowerRstBt", .X = 242, .Y = 336, .W = 96, .TagBase = 18,
             .Text = "POWER RESET"}),
    Command({.Name = "SecretRstBt", .X = 190, .Y = 288, .W = 96, .TagBase = 19,
             .Text = "SECRET RESET"}),
};

// Each name must match a Button row of the table, since BuildTUNEForm looks it up in the index as
// a QPushButton.
constexpr const char* SmallCaptions[] = {"RestoreBt", "AdjustBt"};

}  // namespace

std::span<const TFamily> TUNEFamilies() { return Families; }

void BuildTUNEForm(QWidget* dialog, TControlIndex& index, ITUNEHandlers* handlers) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("TUNE");
  dialog->setWindowTitle("TUNE SETUP");
  dialog->resize(TUNEClientWidth, TUNEClientHeight);
  dialog->setFont(FontOf(TFontId::Window));

  // Stays empty without handlers; the controls are built all the same.
  TWire wire;
  if (handlers) {
    wire = [handlers](QWidget* w, const TFamily& f, int) {
      if (f.Handler == hValueTuneKeyPress) {
        // The lambda holds the handlers pointer, not a copy, so the handlers must live as long as
        // the edits can send keys.
        qobject_cast<TNumEdit*>(w)->OnKeyPress = [handlers](QObject* s, char& key) {
          Guarded(handlers, [&] { handlers->ValueTuneKeyPress(s, key); });
        };
      } else if (f.Handler == hPowerRstBtClick) {
        auto* b = qobject_cast<QPushButton*>(w);
        QObject::connect(b, &QPushButton::clicked, b, [handlers, b] {
          Guarded(handlers, [&] { handlers->PowerRstBtClick(b); });
        });
      }
    };
  }
  BuildFamilies(dialog, index, Families, wire);

  // Comes after BuildFamilies so that this font replaces the one from the table; it starts from
  // the same bold font and changes only the size.
  for (const char* name : SmallCaptions) {
    QFont font = FontOf(TFontId::Bold);
    font.setPointSize(7);
    index.Require<QPushButton>(name)->setFont(font);
  }
  // The size hint depends on caption and font, so it is taken once both are set. The loop visits
  // the whole index and the cast skips edits and buttons; a QLabel that was in the index
  // beforehand would be resized too.
  for (QWidget* w : index.All())
    if (auto* label = qobject_cast<QLabel*>(w)) label->resize(label->sizeHint().width(), 13);
}
