#include "forms/TUNEForm.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "link/EventBoundary.h"
#include "platform/NumEdit.h"

namespace {

using K = TControlKind;

enum { hNone, hValueTuneKeyPress, hPowerRstBtClick };

constexpr TFamily Value(const char* name, int tag, int x, int y, int w, const char* text = "0.0") {
  return {.Name = name, .Kind = K::NumEdit, .X = x, .Y = y, .W = w, .H = 21, .TagBase = tag,
          .Text = text, .Handler = hValueTuneKeyPress};
}

// Labels take the width of their caption once built.
constexpr TFamily Caption(const char* name, int x, int y, const char* text) {
  return {.Name = name, .Kind = K::Label, .X = x, .Y = y, .H = 13, .Text = text,
          .Font = TFontId::Bold};
}

constexpr TFamily Command(const char* name, int tag, int x, int y, int w, const char* text) {
  return {.Name = name, .Kind = K::Button, .X = x, .Y = y, .W = w, .H = 25, .TagBase = tag,
          .Text = text, .Font = TFontId::Bold, .Handler = hPowerRstBtClick};
}

// By Tag, each edit with its label.
constexpr TFamily Families[] = {
    Value("TCAOffset", 1, 96, 24, 65),
    Caption("TC_AOffsetLb", 18, 27, "TC_A OFFSET"),
    Value("TCAGain", 2, 256, 24, 65),
    Caption("TC_AGainLb", 190, 27, "TC_A GAIN"),
    Value("TCBOffset", 3, 96, 51, 65),
    Caption("TC_BOffsetLb", 19, 51, "TC_B OFFSET"),
    Value("TCBGain", 4, 255, 51, 65),
    Caption("TC_BGainLb", 190, 54, "TC_B GAIN"),
    Value("TCACold", 5, 96, 78, 65),
    Caption("TC_AColdLb", 19, 78, "TC_A COLD"),
    Value("TCBCold", 6, 255, 78, 65),
    Caption("TC_BColdLb", 189, 78, "TC_B COLD"),
    Value("RTDAOFFSET", 7, 95, 112, 63),
    Caption("RTDAOffsetLb", 8, 115, "RTD_A OFFSET"),
    Value("RTDAGAIN", 8, 255, 112, 63),
    Caption("RTDAGAINLb", 180, 115, "RTD_A GAIN"),
    Value("RTDBOffset", 9, 96, 139, 65),
    Caption("RTDBOffsetLb", 10, 142, "RTD_B OFFSET"),
    Value("RTDBGain", 10, 255, 139, 64),
    Caption("RTDBGainLb", 181, 147, "RTD_B GAIN"),
    Value("OUTINVERT", 11, 84, 179, 65, "0"),
    Caption("OUTINVERTLb", 8, 182, "OUT_INVERT"),
    Command("Button1", 12, 8, 219, 97, "TC_A Off Tune"),
    Command("Button3", 13, 126, 219, 97, "TC_A Gain Tune"),
    Command("Button4", 14, 8, 250, 96, "TC_B Off Tune"),
    Command("Button2", 15, 126, 250, 97, "TC_B Gain Tune"),
    Command("RestoreBt", 16, 8, 289, 153, "RESTORE DEFAULT SETTING "),
    Command("AdjustBt", 17, 8, 328, 153, "CLEAR ADJUST VALUE"),
    Command("PowerRstBt", 18, 242, 336, 96, "POWER RESET"),
    Command("SecretRstBt", 19, 190, 288, 96, "SECRET RESET"),
};

constexpr const char* SmallCaptions[] = {"RestoreBt", "AdjustBt"};

}  // namespace

std::span<const TFamily> TUNEFamilies() { return Families; }

void BuildTUNEForm(QWidget* dialog, TControlIndex& index, ITUNEHandlers* handlers) {
  if (dialog->objectName().isEmpty()) dialog->setObjectName("TUNE");
  dialog->setWindowTitle("TUNE SETUP");
  dialog->resize(TUNEClientWidth, TUNEClientHeight);
  dialog->setFont(FontOf(TFontId::Window));

  TWire wire;
  if (handlers) {
    wire = [handlers](QWidget* w, const TFamily& f, int) {
      if (f.Handler == hValueTuneKeyPress) {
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

  for (const char* name : SmallCaptions) {
    QFont font = FontOf(TFontId::Bold);
    font.setPointSize(7);
    index.Require<QPushButton>(name)->setFont(font);
  }
  for (QWidget* w : index.All())
    if (auto* label = qobject_cast<QLabel*>(w)) label->resize(label->sizeHint().width(), 13);
}
