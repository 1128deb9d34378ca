// The calibration dialog's layout: caption, size and place, every control with its
// Tag, place, text and font.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/Module.h"
#include "platform/NumEdit.h"
#include "service/KVXSET.h"
#include "service/TuneEntries.h"

namespace {

// A label has tag, width and register 0: it belongs to no register and its width depends on its
// text, so neither is compared with the row.
struct ControlRow {
  const char* name;
  int tag;  // 0: a label
  int x, y, w, h;
  const char* text;
  int reg;
};

// The table must list every control, because its size is compared with the dialog's count. Tags 1
// to 11 are edits and 12 to 19 buttons; they do not follow the numbers in the button names, as
// Button2 has 15. Buttons may share a register, as the four on 0x4808 do, and are then told apart
// by the value they write.
constexpr ControlRow Rows[] = {
    {"TCAOffset", 1, 96, 24, 65, 21, "0.0", 0x4811},
    {"TCAGain", 2, 256, 24, 65, 21, "0.0", 0x4812},
    {"TCBOffset", 3, 96, 51, 65, 21, "0.0", 0x4814},
    {"TCBGain", 4, 255, 51, 65, 21, "0.0", 0x4815},
    {"TCACold", 5, 96, 78, 65, 21, "0.0", 0x480A},
    {"TCBCold", 6, 255, 78, 65, 21, "0.0", 0x480B},
    {"RTDAOFFSET", 7, 95, 112, 63, 21, "0.0", 0x4817},
    {"RTDAGAIN", 8, 255, 112, 63, 21, "0.0", 0x4818},
    {"RTDBOffset", 9, 96, 139, 65, 21, "0.0", 0x4819},
    {"RTDBGain", 10, 255, 139, 64, 21, "0.0", 0x481A},
    {"OUTINVERT", 11, 84, 179, 65, 21, "0", 0x4821},
    {"Button1", 12, 8, 219, 97, 25, "TC_A Off Tune", 0x4808},
    {"Button3", 13, 126, 219, 97, 25, "TC_A Gain Tune", 0x4808},
    {"Button4", 14, 8, 250, 96, 25, "TC_B Off Tune", 0x4808},
    {"Button2", 15, 126, 250, 97, 25, "TC_B Gain Tune", 0x4808},
    {"RestoreBt", 16, 8, 289, 153, 25, "RESTORE DEFAULT SETTING ", 0x47F2},
    {"AdjustBt", 17, 8, 328, 153, 25, "CLEAR ADJUST VALUE", 0x4809},
    {"PowerRstBt", 18, 242, 336, 96, 25, "POWER RESET", 0x481F},
    {"SecretRstBt", 19, 190, 288, 96, 25, "SECRET RESET", 0x47F2},
    {"TC_AOffsetLb", 0, 18, 27, 0, 13, "TC_A OFFSET", 0},
    {"TC_AGainLb", 0, 190, 27, 0, 13, "TC_A GAIN", 0},
    {"TC_BOffsetLb", 0, 19, 51, 0, 13, "TC_B OFFSET", 0},
    {"TC_BGainLb", 0, 190, 54, 0, 13, "TC_B GAIN", 0},
    {"TC_AColdLb", 0, 19, 78, 0, 13, "TC_A COLD", 0},
    {"TC_BColdLb", 0, 189, 78, 0, 13, "TC_B COLD", 0},
    {"RTDAOffsetLb", 0, 8, 115, 0, 13, "RTD_A OFFSET", 0},
    {"RTDAGAINLb", 0, 180, 115, 0, 13, "RTD_A GAIN", 0},
    {"RTDBOffsetLb", 0, 10, 142, 0, 13, "RTD_B OFFSET", 0},
    {"RTDBGainLb", 0, 181, 147, 0, 13, "RTD_B GAIN", 0},
    {"OUTINVERTLb", 0, 8, 182, 0, 13, "OUT_INVERT", 0},
};

TEST(TuneForm, DialogCaptionSizeAndPlace) {
  // Declared before the dialog so that it is destroyed after it; the dialog is built on this
  // module and enters itself in its TUNE pointer.
  TModule module;
  TTUNE tune(module);
  EXPECT_EQ(module.TUNE, &tune);
  EXPECT_EQ(tune.windowTitle(), "TUNE SETUP");
  EXPECT_EQ(tune.size(), QSize(346, 369));
  EXPECT_EQ(tune.pos(), QPoint(0, 0));
  EXPECT_FALSE(tune.isVisible());
  EXPECT_TRUE(tune.isWindow());
  EXPECT_EQ(tune.font().pointSize(), 8);
  EXPECT_FALSE(tune.font().bold());
  // Catches a control missing from the table, which the walk through the rows would not notice.
  EXPECT_EQ(tune.Controls().Count(), static_cast<int>(std::size(Rows)));
}

TEST(TuneForm, EveryControlWithItsTagPlaceTextAndFont) {
  TModule module;
  TTUNE tune(module);
  for (const ControlRow& r : Rows) {
    SCOPED_TRACE(r.name);
    QWidget* w = tune.Controls().Find(r.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), r.name);
    EXPECT_EQ(w->parentWidget(), &tune);
    EXPECT_EQ(w->pos(), QPoint(r.x, r.y));
    EXPECT_EQ(w->height(), r.h);
    if (r.w) {
      EXPECT_EQ(w->width(), r.w);
    }
    EXPECT_EQ(TagOf(w), r.tag);
    if (r.tag) {
      EXPECT_EQ(TuneRegister(r.tag), r.reg);
    }
    if (auto* e = qobject_cast<TNumEdit*>(w)) {
      EXPECT_EQ(e->text(), r.text);
      EXPECT_FALSE(e->font().bold());
      EXPECT_LE(r.tag, TuneLastEditTag);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      EXPECT_EQ(b->text(), r.text);
      EXPECT_TRUE(b->font().bold());
      // RestoreBt and AdjustBt have 7-point text, the other buttons 8.
      const bool small = r.tag == 16 || r.tag == 17;
      EXPECT_EQ(b->font().pointSize(), small ? 7 : 8);
      EXPECT_GE(r.tag, TuneFirstCommandTag);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      EXPECT_EQ(l->text(), r.text);
      EXPECT_TRUE(l->font().bold());
      // With no width in the table, a label only has to be wide enough for its text not to be cut
      // off.
      EXPECT_GE(l->width(), l->sizeHint().width());
    } else {
      // A control of another kind fails here, or its text and font would go unchecked.
      ADD_FAILURE() << "unexpected kind";
    }
  }
}

TEST(TuneForm, CommandValuesByTag) {
  // Four different words show which one a tag picks: 16, 17 and 19 take the second, third and
  // fourth, while 0x1111 is expected for none of the tags tried. The other commands have fixed
  // values.
  const TGuardWords words{0x1111, 0x2222, 0x3333, 0x4444};
  const std::pair<int, int> rows[] = {{12, 9},      {13, 13},     {14, 10}, {15, 14},
                                      {16, 0x2222}, {17, 0x3333}, {18, 1},  {19, 0x4444}};
  for (auto [tag, value] : rows) EXPECT_EQ(TuneCommand(tag, words), value) << tag;
  // The edits' tags 1 and 11 have a register but no command value, so they give 0 here, as do 0
  // and 20, which lie outside the table and have no register either.
  for (int tag : {0, 1, 11, 20}) EXPECT_EQ(TuneCommand(tag, words), 0) << tag;
  for (int tag : {0, 20, -1}) EXPECT_EQ(TuneRegister(tag), 0) << tag;
}

}  // namespace
