// The form-library behaviour the window logic relies on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/ClickPanel.h"
#include "platform/Colors.h"
#include "platform/ComboBox.h"
#include "platform/Gauge.h"
#include "platform/MessageBoxes.h"
#include "platform/NumEdit.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

// Each colour is converted both ways. Rows whose red and blue differ, such as clRed, clBlue and
// clOrangeRed, fail if the two bytes are swapped; the grey and olive rows alone would barely show
// it.
TEST(Colors, BlueIsInTheHighByte) {
  struct Case {
    TColor color;
    QColor qt;
  };
  const Case cases[] = {{clRed, QColor(255, 0, 0)},         {clBlue, QColor(0, 0, 255)},
                        {clMaroon, QColor(128, 0, 0)},      {clNavy, QColor(0, 0, 128)},
                        {clOlive, QColor(128, 128, 0)},     {clMedGray, QColor(160, 160, 164)},
                        {clCream, QColor(255, 251, 240)},   {clOrangeRed, QColor(255, 96, 32)},
                        {clTeal, QColor(0, 128, 128)},      {clPurple, QColor(128, 0, 128)}};
  for (const Case& c : cases) {
    EXPECT_EQ(ToQColor(c.color), c.qt) << std::hex << c.color;
    EXPECT_EQ(FromQColor(c.qt), c.color) << std::hex << c.color;
  }
}

// The percentage is cut, not rounded: 575 of 1000 is 57.5 and shows "57%", and 999 still shows
// "99%", so "100%" appears only at the top of the range. Values outside are moved to the nearer
// end, 1200 to 1000 and -5 to 0.
TEST(Gauge, KeepsProgressInRangeAndShowsWholePercent) {
  TGauge gauge;
  gauge.SetRange(0, 1000);
  struct Case {
    int set, progress;
    const char* text;
  };
  const Case cases[] = {{575, 575, "57%"}, {999, 999, "99%"}, {1000, 1000, "100%"},
                        {1200, 1000, "100%"}, {-5, 0, "0%"},   {9, 9, "0%"}};
  for (const Case& c : cases) {
    gauge.SetProgress(c.set);
    EXPECT_EQ(gauge.Progress(), c.progress) << c.set;
    EXPECT_EQ(gauge.Text(), c.text) << c.set;
  }
}

// A station box in a shown window, beside another box that focus can leave to.
struct TShownSpinEdit {
  QWidget window;
  // Both boxes are children of the window, which deletes them, so the raw pointers are valid as
  // long as this struct lives.
  TSpinEdit* spin = new TSpinEdit(&window);
  QLineEdit* other = new QLineEdit(&window);

  // The range is set before the value, so the starting value is clamped against 1 to 247. A
  // maxLength of 0 leaves the box's own typing limit as it is.
  TShownSpinEdit(int value, int maxLength = 0) {
    spin->SetRange(1, 247);
    if (maxLength > 0) spin->SetMaxLength(maxLength);
    spin->SetValue(value);
    window.show();
  }
  // Has to succeed before a test moves the focus, because a window that is not up yet cannot be
  // relied on to give it to a child.
  bool Exposed() { return QTest::qWaitForWindowExposed(&window); }
};

// Two stages are checked: the value is already in range while the text is still being typed, and
// the text itself is corrected once the focus has gone.
TEST(SpinEdit, BringsTextIntoRangeWhenLeft) {
  TShownSpinEdit shown(1, 3);
  ASSERT_TRUE(shown.Exposed());
  TSpinEdit* spin = shown.spin;
  QLineEdit* other = shown.other;

  struct Case {
    const char* typed;
    int value;
    const char* textAfter;
  };
  // "300" and "0" are clamped to the ends, while "abc" and the empty text hold no number and give
  // the minimum. "2471" meets the limit of three characters, so the last digit is dropped and 247
  // remains.
  const Case cases[] = {{"300", 247, "247"}, {"0", 1, "1"},   {"abc", 1, "1"},
                        {"17", 17, "17"},    {"", 1, "1"},     {"2471", 247, "247"}};
  for (const Case& c : cases) {
    spin->setFocus();
    // Focus may change only after events have been handled, so this waits for it instead of
    // checking once.
    QTRY_VERIFY(spin->hasFocus());
    // Removes the text the row before left behind. For the empty row this is the whole change, as
    // no keys follow.
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, c.typed);
    EXPECT_EQ(spin->Value(), c.value) << c.typed << " while typing";
    other->setFocus();
    QTRY_VERIFY(!spin->hasFocus());
    EXPECT_EQ(spin->Value(), c.value) << c.typed;
    EXPECT_EQ(spin->Text(), c.textAfter) << c.typed;
  }
}

TEST(SpinEdit, ProgramValueIsClamped) {
  TSpinEdit spin;
  spin.SetRange(1, 247);
  spin.SetValue(0);
  EXPECT_EQ(spin.Value(), 1);
  spin.SetValue(300);
  EXPECT_EQ(spin.Value(), 247);
  EXPECT_EQ(spin.Text(), "247");
}

TEST(SpinEdit, ValueFollowsTheTextAndTheRangeAtEveryRead) {
  TSpinEdit spin;
  // The line edit inside the box, used to change the text without going through the box's own
  // methods.
  auto* edit = spin.findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  struct Case {
    int min;
    int max;
    const char* text;
    int value;
  };
  // Each row changes the range or the text of the row before, not both.
  const Case cases[] = {{1, 247, "300", 247}, {1, 500, "300", 300}, {400, 500, "300", 400},
                        {400, 500, "450", 450}, {400, 500, "x", 400},  {1, 500, "x", 1},
                        {1, 500, "17", 17},     {1, 10, "17", 10}};
  // In the second row "300" stays and only the maximum rises from 247 to 500, so the value must go
  // from 247 to 300. A value clamped for good at the first read would fail here.
  for (const Case& c : cases) {
    spin.SetRange(c.min, c.max);
    edit->setText(c.text);
    EXPECT_EQ(spin.Value(), c.value) << c.min << ".." << c.max << " " << c.text;
    // A second read with nothing changed in between must agree with the first.
    EXPECT_EQ(spin.Value(), c.value) << "read again";
  }
}

// The value is kept between reads; whichever way the text or the range changes, the next
// read gives what the text now means.
TEST(SpinEdit, KeptValueFollowsEveryWayTheTextChanges) {
  // No typing limit is passed, as "0300" below needs four characters.
  TShownSpinEdit shown(5);
  ASSERT_TRUE(shown.Exposed());
  TSpinEdit* spin = shown.spin;
  QLineEdit* other = shown.other;
  // Works out the expected value from the text and range alone, as a check on the kept one: "0300"
  // in 1 to 247 gives 247, and "abc" gives whatever the minimum is at that moment.
  const auto meaning = [&] {
    bool ok = false;
    const int v = spin->Text().trimmed().toInt(&ok);
    return ok ? std::clamp(v, spin->MinValue(), spin->MaxValue()) : spin->MinValue();
  };
  struct Case {
    const char* how;
    std::function<void()> change;
  };
  // The rows run in order on one box and build on each other. By the time "abc" is set the range
  // is 150 to 200, so the value expected there is 150, not 1.
  const Case cases[] = {
      {"up arrow", [&] { QTest::keyClick(spin, Qt::Key_Up); }},
      {"page down", [&] { QTest::keyClick(spin, Qt::Key_PageDown); }},
      {"step from code", [&] { spin->stepBy(3); }},
      {"value from code", [&] { spin->SetValue(200); }},
      {"base class value", [&] { spin->setValue(12); }},
      {"typed over", [&] {
         spin->selectAll();
         QTest::keyClicks(spin, "0300");
       }},
      {"left", [&] { other->setFocus(); }},
      {"range narrowed below", [&] { spin->SetRange(1, 100); }},
      {"range raised above", [&] { spin->SetRange(150, 200); }},
      {"line set directly", [&] { spin->findChild<QLineEdit*>()->setText("abc"); }},
      {"typed at the end", [&] {
         // The "left" row moved the focus to the other box, so it is taken back before typing.
         spin->setFocus();
         QTest::keyClick(spin, Qt::Key_End);
         QTest::keyClicks(spin, "7");
       }},
  };
  spin->setFocus();
  QTRY_VERIFY(spin->hasFocus());
  for (const Case& c : cases) {
    (void)spin->Value();  // kept from here
    c.change();
    EXPECT_EQ(spin->Value(), meaning()) << c.how << ": \"" << spin->Text().toStdString() << "\"";
  }
}

// Changed comes once for every change of the text, also one that keeps the value, and
// never without one; TypedValue is the number as typed, outside the range too.
TEST(SpinEdit, ChangedFollowsTheTextAndTypedValueIsTheNumberAsTyped) {
  TShownSpinEdit shown(5, 3);
  ASSERT_TRUE(shown.Exposed());
  TSpinEdit* spin = shown.spin;
  QSignalSpy changed(spin, &TSpinEdit::Changed);
  struct Case {
    const char* how;
    std::function<void()> change;
    // Counted per change of text, not per row: typing "300" over a selection passes through "3",
    // "30" and "300" and gives 3, while a Backspace and one digit give 2.
    int changes;
    const char* text;
    // Not clamped, so 0 and 301 are expected as they stand. The emptied box has no number to give
    // and answers 1, the minimum here.
    int typed;
  };
  // Each row starts from the text the row before left. SetValue(79) therefore gives one change the
  // first time, as "079" becomes "79", and none the second time.
  const Case cases[] = {
      {"emptied", [&] { QTest::keyClick(spin, Qt::Key_Backspace); }, 1, "", 1},
      {"typed 0", [&] { QTest::keyClicks(spin, "0"); }, 1, "0", 0},
      {"typed 07, the same value", [&] { QTest::keyClicks(spin, "7"); }, 1, "07", 7},
      {"typed 079", [&] { QTest::keyClicks(spin, "9"); }, 1, "079", 79},
      {"same value from code", [&] { spin->SetValue(79); }, 1, "79", 79},
      {"same text from code", [&] { spin->SetValue(79); }, 0, "79", 79},
      {"typed above the range", [&] {
         spin->selectAll();
         QTest::keyClicks(spin, "300");
       }, 3, "300", 300},
      {"typed more above it", [&] {
         QTest::keyClick(spin, Qt::Key_Backspace);
         QTest::keyClicks(spin, "1");
       }, 2, "301", 301},
      {"left", [&] { shown.other->setFocus(); }, 1, "247", 247},
  };
  spin->setFocus();
  QTRY_VERIFY(spin->hasFocus());
  // Puts the cursor behind the 5, so that the Backspace of the first row has a character to
  // delete.
  QTest::keyClick(spin, Qt::Key_End);
  for (const Case& c : cases) {
    changed.clear();
    c.change();
    // Waits for the text first, because leaving the box corrects it only when the focus change is
    // handled; the count below would be too early otherwise.
    QTRY_COMPARE(spin->Text(), c.text);
    EXPECT_EQ(changed.count(), c.changes) << c.how;
    EXPECT_EQ(spin->TypedValue(), c.typed) << c.how;
  }
}

TEST(RadioGroup, ProgramChangeToAnotherItemRaisesClick) {
  TRadioGroup group;
  group.SetItems({"ASCII", "RTU"});
  group.SetColumns(2);
  group.SetItemIndex(0);
  // Attached after the first choice, so that setting up the group is not counted.
  QSignalSpy spy(&group, &TRadioGroup::groupClicked);

  group.SetItemIndex(0);
  EXPECT_EQ(spy.count(), 0) << "same item";
  group.SetItemIndex(1);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_TRUE(group.Button(1)->isChecked());
  EXPECT_FALSE(group.Button(0)->isChecked());

  // The group gets a size and is shown so that its buttons are laid out where the mouse click
  // lands.
  group.resize(200, 40);
  group.show();
  QTest::mouseClick(group.Button(0), Qt::LeftButton);
  EXPECT_EQ(spy.count(), 2) << "operator choice";
  EXPECT_EQ(group.ItemIndex(), 0);
  QTest::mouseClick(group.Button(0), Qt::LeftButton);
  EXPECT_EQ(spy.count(), 2) << "operator chose the item already chosen";

  group.SetItemIndex(-1);
  EXPECT_EQ(group.ItemIndex(), -1);
  EXPECT_FALSE(group.Button(0)->isChecked());
  // With two items only 0 and 1 can be chosen; 5 leaves the group with nothing chosen.
  group.SetItemIndex(5);
  EXPECT_EQ(group.ItemIndex(), -1);
}

// Unlike the radio group, a choice made by the program stays silent here, even when it moves to
// another item. The Down key stands for the operator.
TEST(ComboBox, OnlyTheOperatorsChoiceRaisesChange) {
  TComboBox combo;
  combo.SetStyle(TComboBox::TStyle::csDropDownList);
  combo.SetItems({"Pattern-Step", "SV", "Time Left"});
  QSignalSpy spy(&combo, &TComboBox::userChanged);
  combo.SetItemIndex(2);
  combo.SetItemIndex(0);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(combo.ItemIndex(), 0);

  combo.show();
  combo.setFocus();
  QTest::keyClick(&combo, Qt::Key_Down);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(combo.ItemIndex(), 1);
}

TEST(ComboBox, IndexBeyondTheItemsSelectsNothing) {
  TComboBox combo;
  combo.SetItems({"K Type", "J Type"});
  // A valid choice comes first, so the -1 below shows that index 14 dropped it and did not just
  // leave an empty box empty.
  combo.SetItemIndex(1);
  combo.SetItemIndex(14);
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
  // Setting a text equal to an item's does not choose that item: the text shows "K Type" and the
  // index stays -1.
  combo.SetText("K Type");
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), "K Type");
}

// The index is kept from the box's signal; every change of the box's model or choice
// must reach it.
TEST(ComboBox, KeptIndexFollowsEveryChangeOfTheBox) {
  // Run for the editable and the list style, each with a new box, so the rows start from no items
  // both times.
  for (TComboBox::TStyle style : {TComboBox::TStyle::csDropDown, TComboBox::TStyle::csDropDownList}) {
    TComboBox combo;
    combo.SetStyle(style);
    struct Case {
      const char* how;
      std::function<void()> change;
    };
    // The order matters, as each row works on the box the last one left. With item 2 chosen,
    // putting "600" in front moves the choice to 3, adding "19200" behind leaves it there, and
    // removing the first item brings it back to 2, which is then removed itself.
    const Case cases[] = {
        {"items set", [&] { combo.SetItems({"1200", "2400", "4800", "9600"}); }},
        {"chosen from code", [&] { combo.SetItemIndex(2); }},
        {"item put before the chosen one", [&] { combo.insertItem(0, "600"); }},
        {"item put after it", [&] { combo.addItem("19200"); }},
        {"item before it removed", [&] { combo.removeItem(0); }},
        {"chosen item removed", [&] { combo.removeItem(2); }},
        {"base class choice", [&] { combo.setCurrentIndex(1); }},
        {"down key", [&] { QTest::keyClick(&combo, Qt::Key_Down); }},
        {"none chosen", [&] { combo.SetItemIndex(-1); }},
        {"first items after none", [&] { combo.SetItems({"A", "B"}); }},
        {"chosen then cleared", [&] {
           combo.SetItemIndex(1);
           combo.clear();
         }},
        {"items added to an empty box", [&] { combo.addItems({"x", "y"}); }},
    };
    combo.show();
    combo.setFocus();
    for (const Case& c : cases) {
      c.change();
      // The base class's own index is the reference, so the test need not know which item Qt picks
      // after a removal.
      EXPECT_EQ(combo.ItemIndex(), combo.currentIndex())
          << c.how << (style == TComboBox::TStyle::csDropDown ? " (editable)" : " (list)");
    }
  }
}

TEST(NumEdit, KeysReachTheHandlerBeforeTheBox) {
  TNumEdit edit;
  edit.SetMaxLength(5);
  std::vector<int> keys;
  // The handler gets the key by reference and can change it before the box sees it; setting it to
  // 0 swallows the key, as done for 'x'.
  edit.OnKeyPress = [&](QObject* sender, char& key) {
    EXPECT_EQ(sender, &edit);
    keys.push_back(key);
    if (key == 'x') key = 0;
  };
  QTest::keyClicks(&edit, "1x2");
  QTest::keyClick(&edit, Qt::Key_Return);
  // Return reaches the handler as 13 and adds nothing to the text.
  EXPECT_EQ(keys, (std::vector<int>{'1', 'x', '2', 13}));
  EXPECT_EQ(edit.Text(), "12") << "swallowed key is not typed";

  // The box already holds "12", so only 3, 4 and 5 fit under the limit of five; 6 and 7 are
  // refused.
  QTest::keyClicks(&edit, "34567");
  EXPECT_EQ(edit.Text(), "12345") << "at most five characters";

  keys.clear();
  // A text set by the program passes by both the key handler and the limit: "-200.0" has six
  // characters. Typing can then add nothing, but Backspace still works.
  edit.SetText("-200.0");
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(edit.Text(), "-200.0") << "the program's text is not cut to the typing limit";
  QTest::keyClick(&edit, Qt::Key_End);
  QTest::keyClicks(&edit, "5");
  EXPECT_EQ(edit.Text(), "-200.0");
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.Text(), "-200.");
}

TEST(ClickPanel, ReportsClicksAndSkipsUnchangedLooks) {
  TClickPanel panel;
  panel.resize(30, 16);
  panel.show();
  QSignalSpy clicks(&panel, &TClickPanel::clicked);
  QSignalSpy doubles(&panel, &TClickPanel::doubleClicked);
  QTest::mouseClick(&panel, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 1);
  QTest::mouseDClick(&panel, Qt::LeftButton);
  EXPECT_EQ(doubles.count(), 1);

  panel.SetColor(clRed);
  // The count is taken after the first real change. Setting the same looks again must leave it
  // alone, and a new colour must raise it by exactly one.
  const int drawn = panel.UpdateCount();
  panel.SetColor(clRed);
  panel.SetFontColor(panel.FontColor());
  panel.SetBevelOuter(panel.BevelOuter());
  panel.SetCaption(panel.Caption());
  EXPECT_EQ(panel.UpdateCount(), drawn);
  panel.SetColor(clBlue);
  EXPECT_EQ(panel.UpdateCount(), drawn + 1);
}

TEST(MessageBoxes, RecordingBoxesAnswerInTurnAndKeepTheirOwners) {
  QWidget editor, dialog;
  TRecordingMessageBoxes boxes;
  // The queued answer goes to the first box that asks. Nothing is queued for the MessageBox call
  // after it, which then returns IDOK.
  boxes.Answer(IDCANCEL);
  EXPECT_EQ(boxes.Confirm(&editor, "Over write : a.txt"), IDCANCEL);
  EXPECT_EQ(boxes.MessageBox(&dialog, "Com port not exist", "Warning", MB_OK), IDOK);
  boxes.ShowError(&editor, "'x' is not a valid integer value");
  // Stops the test here if a box is missing, because the lines below index Shown directly.
  ASSERT_EQ(boxes.Shown.size(), 3u);
  EXPECT_EQ(boxes.Shown[0].Caption, "Confirm");
  EXPECT_EQ(boxes.Shown[0].Owner, &editor);
  EXPECT_EQ(boxes.Shown[1].Text, "Com port not exist");
  EXPECT_EQ(boxes.Shown[1].Caption, "Warning");
  EXPECT_EQ(boxes.Shown[1].Owner, &dialog);
  EXPECT_EQ(boxes.Shown[2].Kind, TRecordingMessageBoxes::TKind::Error);
  EXPECT_EQ(boxes.Shown[2].Owner, &editor);
}

// Each kind of Qt box stands over the window named as its owner, whichever window the
// boxes were used by before.
TEST(MessageBoxes, QtBoxIsAChildOfItsOwner) {
  QWidget first, second;
  first.setObjectName("first");
  second.setObjectName("second");
  TQtMessageBoxes boxes;
  // Each entry opens one kind of box and returns only when that box has been closed, so the
  // looking and closing must be done by timers.
  const std::function<void(QWidget*)> show[] = {
      [&](QWidget* owner) { boxes.MessageBox(owner, "Write to file success", "Message", MB_OK); },
      [&](QWidget* owner) { boxes.ShowError(owner, "File access denied"); },
      [&](QWidget* owner) { boxes.Confirm(owner, "Over write : a.txt"); },
  };
  // Going from first to second fails if a box keeps the owner it was first used with, and the
  // return to first checks that the second owner is not kept either.
  for (QWidget* owner : {&first, &second, &first}) {
    for (size_t kind = 0; kind < std::size(show); ++kind) {
      QWidget* parentSeen = nullptr;
      bool closed = false;
      // Polls from inside the box's own loop until it is up, then closes it.
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
          parentSeen = box->parentWidget();
          closed = true;
          box->close();
        }
      });
      // Keeps a failure from hanging the run: after five seconds it closes the box without setting
      // closed, so the assertion below reports it.
      QTimer deadline;
      deadline.setSingleShot(true);
      QObject::connect(&deadline, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
      });
      // Both timers start before the box opens, since the call below does not return while it is
      // up.
      poll.start(5);
      deadline.start(5000);
      show[kind](owner);
      ASSERT_TRUE(closed) << "kind " << kind;
      EXPECT_EQ(parentSeen, owner) << "kind " << kind << " owner " << owner->objectName().toStdString();
    }
  }
}
