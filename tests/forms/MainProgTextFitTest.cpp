// The main window's texts fit their controls in the font it is laid out for: captions,
// button and check-box texts, the edits' defaults, the choice a list shows and every item
// of its opened list, measured with the font's metrics. Skipped where that font is not
// installed.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QRegularExpression>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "forms/MainProgForm.h"
#include "platform/ClickPanel.h"
#include "platform/DesignFonts.h"

namespace {

// A text and the width of the span its control draws it in.
struct TPlacedText {
  QString Text;
  int Room;
};

// Texts that this font draws wider than the layout gives them, by the pixels stated: the
// layout was measured with another renderer's rounding of the same metrics. The test
// holds them to that, so that nothing gets worse.
struct TKnownOverrun {
  const char* Name;  // control, or family without the channel number
  int Pixels;
};
constexpr TKnownOverrun KnownOverruns[] = {
    {"CycTimeLb", 1}, {"VersionLB", 1}, {"PasswordLb", 3}, {"HOLD", 1}, {"LevelHOLD", 1},
};

int AllowedOverrun(QString name) {
  name.remove(QRegularExpression("[0-9]+$"));
  for (const TKnownOverrun& k : KnownOverruns)
    if (name == k.Name) return k.Pixels;
  return 0;
}

// Where each kind of control draws its texts.
std::vector<TPlacedText> TextsOf(QWidget* w) {
  QStyle* style = w->style();
  if (auto* panel = qobject_cast<TClickPanel*>(w)) {
    const int inset = panel->BevelOuter() == TBevelCut::bvNone ? 0 : panel->BevelWidth();
    return {{panel->Caption(), w->width() - 2 * inset}};
  }
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->wordWrap()) return {};
    return {{label->text(), label->contentsRect().width() - 2 * label->margin()}};
  }
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    return {{button->text(), style->subElementRect(QStyle::SE_PushButtonContents, &opt, w).width()}};
  }
  if (auto* check = qobject_cast<QCheckBox*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(check);
    opt.text = check->text();
    return {{check->text(), style->subElementRect(QStyle::SE_CheckBoxContents, &opt, w).width()}};
  }
  if (auto* box = qobject_cast<QGroupBox*>(w)) {
    // The caption starts a few pixels in and must end inside the frame.
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, w);
    return {{box->title(), w->width() - label.left()}};
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    const QRect field =
        style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, w);
    return {{combo->currentText(), field.width()}};
  }
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, w) : 0;
    const QRect r = style->subElementRect(QStyle::SE_LineEditContents, &opt, w);
    const QMargins m = edit->textMargins();
    constexpr int LineEditMargin = 2;  // QLineEdit's own space on each side of the text
    return {{edit->text(), r.width() - m.left() - m.right() - 2 * LineEditMargin}};
  }
  return {};
}

// Each item of a list, opened, as wide as the list draws it (its text and margins) and the
// width the opened list gives it.
std::vector<std::pair<int, int>> OpenedItemsOf(QComboBox* combo) {
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  std::vector<std::pair<int, int>> items;
  for (int i = 0; i < combo->count(); ++i)
    items.push_back({view->sizeHintForIndex(combo->model()->index(i, 0)).width(),
                     view->viewport()->width()});
  combo->hidePopup();
  return items;
}

// Lists drawn narrower than "Pattern-Step", their first and chosen item: the closed box
// shows its start, the opened list shows it whole.
bool DrawnNarrowerThanTheirChoice(const QString& name) {
  return name.startsWith("ProgDispSV") || name.startsWith("LevelProgDispSV");
}

TEST(MainProgTextFit, EveryTextFitsItsControlInTheDesignFont) {
  QWidget window;
  TControlIndex index;
  BuildMainProgForm(&window, index, nullptr);
  const QFontInfo used(window.font());
  if (used.family() != "Tahoma")
    GTEST_SKIP() << "the design font Tahoma is not installed (fonts-wine: tahoma.ttf and "
                    "tahomabd.ttf in " << DesignFontDir << "); the window uses "
                 << used.family().toStdString();
  window.show();

  int measured = 0;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->objectName().isEmpty()) continue;  // parts of a control, not a control
    const std::string name = w->objectName().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      const auto items = OpenedItemsOf(combo);
      for (size_t i = 0; i < items.size(); ++i) {
        ++measured;
        EXPECT_LE(items[i].first, items[i].second)
            << name << " opened: \"" << combo->itemText(static_cast<int>(i)).toStdString()
            << "\" is cut";
      }
      if (DrawnNarrowerThanTheirChoice(w->objectName())) continue;
    }
    const QFontMetrics fm(w->font());
    for (const TPlacedText& t : TextsOf(w)) {
      if (t.Text.isEmpty()) continue;
      ++measured;
      EXPECT_LE(fm.horizontalAdvance(t.Text), t.Room + AllowedOverrun(w->objectName()))
          << name << ": \"" << t.Text.toStdString() << "\" in a span of " << t.Room;
    }
  }
  EXPECT_GT(measured, 500) << "the texts were not found";
}

}  // namespace
