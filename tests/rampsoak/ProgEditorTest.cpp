// The editor window: its layout, the grid, the edit page's editors per row kind and the
// entries through them, as the operator uses them.
#include "rampsoak/RampSoakFixture.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>

#include "forms/MainProgForm.h"
#include "platform/ClickPanel.h"
#include "rampsoak/PROSET.h"
#include "rampsoak/ProgCellText.h"

namespace rampsoaktest {
namespace {

// Drives the editor window with simulated clicks and keys, then compares the stored program, the
// grid text and the edit page. SetUp() loads a known program, shows the window and fills the grid;
// a test opens a cell, types or chooses, enters and checks. Column c holds pattern c - 1. The rows
// run step max, then set value and time for steps 0 to 7, then loop count and link, so column 3,
// row 5 is ProgTime[17]. A test that changes Program() directly must call ShowProgTable() before
// the grid shows it.
class EditorTest : public RampSoakTest {
 protected:
  void SetUp() override {
    RampSoakTest::SetUp();
    TRampSoakProgram p = SampleProgram();
    // The index is pattern * 8 + step. 125 minutes appear as 02:05 in column 3, row 5; set values
    // are stored in tenths, so 2505 appears as 250.5 in column 3, row 8.
    p.ProgTime[8 * 2 + 1] = 125;  // pattern 2, step 1
    p.ProgSV[8 * 2 + 3] = 2505;
    Program() = p;
    ShowEditor();
    Prog().ShowProgTable();  // as a download ends
  }
  // The edit page open on cell (col, row).
  void OpenOn(int col, int row) {
    ClickCell(col, row);
    // The button is pressed only while the page is hidden, so a test can call this helper several
    // times and move from cell to cell.
    if (editBox()->isHidden()) Click("EditPBt");
    // A failed ASSERT returns from this helper only; the failure is recorded and the calling test
    // runs on.
    ASSERT_EQ(Prog().EditCol(), col);
    ASSERT_EQ(Prog().EditRow(), row);
  }
  QWidget* editBox() { return Prog().Controls().Find("EditBox"); }
  QLineEdit* spEdit() { return Get<QLineEdit>("SPEdit"); }
  TSpinEdit* timeMin() { return Get<TSpinEdit>("TimeMin"); }
  // Deleting first leaves an empty field, so an empty text tests an empty entry. The characters
  // then arrive as single key events, as from a keyboard.
  void TypeInto(QLineEdit* e, const QString& text) {
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
  }
  void Enter() { QTest::mouseClick(Button("POKBt"), Qt::LeftButton); }
  QString StepLinkCaption() { return Get<TClickPanel>("StepLinkLb")->Caption(); }
};

TEST_F(EditorTest, WindowIsLaidOutAtTheMainWindowsScale) {
  EXPECT_EQ(Prog().windowTitle(), "Ramp/Soak function Editor");
  const int m = Prog().screen()->geometry().width();
  // Computes a * m / 1024 in whole numbers, rounded to nearest. On a screen 1280 wide, 692 gives
  // (692 * 1280 * 2 + 1024) / 2048 = 865.
  auto scaled = [m](int a) { return (a * m * 2 + 1024) / 2048; };
  EXPECT_EQ(Prog().width(), scaled(692));
  EXPECT_EQ(Prog().height(), scaled(561));
  QTableWidget* t = Prog().ProgTable();
  EXPECT_EQ(t->columnCount(), 9);
  EXPECT_EQ(t->rowCount(), 20);
  EXPECT_EQ(t->columnWidth(4), scaled(65));
  EXPECT_EQ(t->rowHeight(7), scaled(20));
  EXPECT_EQ(t->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(t->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_FALSE(t->item(0, 3)->flags() & Qt::ItemIsSelectable) << "row 0 is fixed";
  EXPECT_FALSE(t->item(5, 0)->flags() & Qt::ItemIsSelectable) << "column 0 is fixed";
  EXPECT_TRUE(Prog().ProgCurve()->isHidden());
  // The left and right edges are scaled one by one and then subtracted. Because of the rounding
  // this can differ by a pixel from scaled(593).
  EXPECT_EQ(Get<QWidget>("ProgCurve")->geometry().width(), scaled(94 + 593) - scaled(94));
  const TComboBox* channel = Combo("ChooseChannel");
  EXPECT_EQ(channel->ItemIndex(), -1);
  EXPECT_EQ(channel->count(), 8);
  EXPECT_EQ(Combo("ProgStart")->currentText(), "Pattern 0");
  EXPECT_EQ(Combo("ProgStartStep")->currentText(), "Step 0");
  EXPECT_EQ(Combo("StepLink")->itemText(9), "Run Stop");
  // Hours 0 to 15 and minutes up to 59 make 15 * 60 + 59 = 959 the longest time these two editors
  // settle on.
  EXPECT_EQ(Combo("TimeHour")->count(), 16);
  EXPECT_EQ(timeMin()->MaxValue(), 59);
  EXPECT_EQ(timeMin()->MaxLength(), 2);
}

TEST_F(EditorTest, ShowingAgainWritesTheHeadersAndHidesTheEditPageLeavingTheData) {
  EXPECT_EQ(Prog().CellText(0, 1), "Step Max.");
  EXPECT_EQ(Prog().CellText(3, 0), "Pattern 2");
  EXPECT_EQ(Prog().CellText(0, 16), "Set Value 7");
  EXPECT_EQ(Prog().CellText(0, 17), "Execute Time 7");
  EXPECT_EQ(Prog().CellText(0, 18), "Loop Count");
  EXPECT_EQ(Prog().CellText(0, 19), "Link Pattern");
  OpenOn(3, 8);
  EXPECT_FALSE(editBox()->isHidden());
  Click("RetBt");
  EXPECT_FALSE(Prog().isVisible());
  // The window was left with the edit page open. Showing it again must close the page, yet the
  // cell filled before still reads 250.5.
  ShowEditor();
  EXPECT_TRUE(editBox()->isHidden());
  EXPECT_EQ(Prog().CellText(3, 8), "250.5");
}

TEST_F(EditorTest, ASetValueCellLoadsItsTextWithCaptionAndFocus) {
  OpenOn(3, 8);
  EXPECT_FALSE(spEdit()->isHidden());
  EXPECT_EQ(spEdit()->text(), "250.5");
  EXPECT_EQ(StepLinkCaption(), "Set Value");
  EXPECT_EQ(Prog().focusWidget(), spEdit());
  for (const char* hidden : {"MaxStep", "StepLink", "TimeHour", "TimeMin", "TimeMinLb", "TimeHourLB"})
    EXPECT_FALSE(OwnVisible(hidden)) << hidden;
}

TEST_F(EditorTest, ATimeCellOf125MinutesLoadsHour2Minute5AndEntersThemAgain) {
  OpenOn(3, 5);
  // Loading splits the minutes: 125 / 60 = 2 selects the hour item and 125 % 60 = 5 fills the box.
  // Entering joins them again as 2 * 60 + 5.
  EXPECT_EQ(Combo("TimeHour")->ItemIndex(), 2);
  EXPECT_EQ(timeMin()->Value(), 5);
  EXPECT_EQ(Prog().focusWidget(), Button("POKBt"));
  EXPECT_TRUE(OwnVisible("TimeMinLb") && OwnVisible("TimeHourLB"));
  EXPECT_FALSE(OwnVisible("SPEdit") || OwnVisible("StepLinkLb"));
  Enter();
  EXPECT_EQ(Program().ProgTime[17], 125);
  EXPECT_EQ(Prog().CellText(3, 5), "02:05");
}

TEST_F(EditorTest, TypingMinutesEntersAtEveryChange) {
  OpenOn(3, 5);
  // The chosen hour waits in the combo box and is taken along with the next change of the minute
  // box. The digit 4 therefore stores 1 * 60 + 4 = 64, and the 5 after it 60 + 45 = 105.
  Choose("TimeHour", "1");
  EXPECT_EQ(Program().ProgTime[17], 125) << "choosing an hour alone enters nothing";
  timeMin()->setFocus();
  timeMin()->selectAll();
  QTest::keyClick(timeMin(), Qt::Key_Delete);
  QTest::keyClicks(timeMin(), "4");
  EXPECT_EQ(Program().ProgTime[17], 64);
  QTest::keyClicks(timeMin(), "5");
  EXPECT_EQ(Program().ProgTime[17], 105);
  EXPECT_EQ(Prog().CellText(3, 5), "01:45");
  Choose("TimeHour", "15");
  // Return in the hour box enters the time as the button does: 15 * 60 + 45 = 945.
  QTest::keyClick(Combo("TimeHour"), Qt::Key_Return);
  EXPECT_EQ(Program().ProgTime[17], 945);
  EXPECT_EQ(Prog().CellText(3, 5), "15:45");
}

// Both stored figures are 120 plus the minutes counted at that moment. The one taken during typing
// may leave the range of the hour, the one after leaving may not.
struct MinuteRow {
  const char* name;
  const char* typed;
  int32_t whileFocused;  // stored while the box has the focus (hour 2)
  int32_t afterLeaving;  // stored once the box has been left
  const char* textAfter;
};

class MinuteBoxOnThePage : public EditorTest, public ::testing::WithParamInterface<MinuteRow> {};

// Each change of the text stores the number without limiting it. Only the loss of focus brings it
// into range, rewrites the box and stores again: 75 gives 120 + 75 = 195 while typing, then 59 and
// 179.
TEST_P(MinuteBoxOnThePage, TakesTheNumberAsTypedAndBringsItInto0To59WhenLeft) {
  const MinuteRow& c = GetParam();
  OpenOn(3, 5);  // pattern 2, step 1: 125 minutes, hour 2
  timeMin()->setFocus();
  // Focus changes arrive as events, so the test polls for them. The checks after leaving the box
  // mean something only once the focus has really moved.
  QTRY_VERIFY(timeMin()->hasFocus());
  timeMin()->selectAll();
  QTest::keyClick(timeMin(), Qt::Key_Delete);
  QTest::keyClicks(timeMin(), c.typed);
  // The box does not filter the keys: "a" stays visible as typed and counts as 0 minutes.
  EXPECT_EQ(timeMin()->Text(), c.typed);
  EXPECT_EQ(Program().ProgTime[17], c.whileFocused);
  EXPECT_EQ(Prog().CellText(3, 5), QString::fromStdString(TimeText(c.whileFocused)));
  Button("POKBt")->setFocus();
  QTRY_VERIFY(!timeMin()->hasFocus());
  EXPECT_EQ(timeMin()->Text(), c.textAfter);
  EXPECT_EQ(Program().ProgTime[17], c.afterLeaving);
  EXPECT_EQ(Prog().CellText(3, 5), QString::fromStdString(TimeText(c.afterLeaving)));
}

// The sign counts while typing, so -5 gives 120 - 5 = 115 until the box is left and 0 minutes make
// it 120.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinuteBoxOnThePage,
    ::testing::Values(MinuteRow{"InRange", "45", 165, 165, "45"},
                      MinuteRow{"Above59", "75", 195, 179, "59"},
                      MinuteRow{"Highest", "99", 219, 179, "59"},
                      MinuteRow{"Negative", "-5", 115, 120, "0"},
                      MinuteRow{"NoNumber", "a", 120, 120, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where stored is false the test reads neither value nor cell; it compares with the number and the
// text from before the entry.
struct SetValueRow {
  const char* name;
  const char* typed;
  bool stored;
  int32_t value;
  const char* cell;
};

class SetValueEntryOnThePage : public EditorTest, public ::testing::WithParamInterface<SetValueRow> {};

// Column 2, row 2 is pattern 1, step 0, hence ProgSV[8]. The old number and text are noted before
// typing, because a refusal opens no box and shows only in both staying the same. The typed text
// remains in the field either way.
TEST_P(SetValueEntryOnThePage, StoresAndShowsOrRefusesSilently) {
  const SetValueRow& c = GetParam();
  OpenOn(2, 2);  // pattern 1, step 0
  const int32_t old = Program().ProgSV[8];
  const QString oldCell = Prog().CellText(2, 2);
  TypeInto(spEdit(), c.typed);
  Enter();
  EXPECT_TRUE(boxes_->Shown.empty());
  EXPECT_EQ(Program().ProgSV[8], c.stored ? c.value : old);
  EXPECT_EQ(Prog().CellText(2, 2), c.stored ? QString(c.cell) : oldCell);
  EXPECT_EQ(spEdit()->text(), c.typed);
}

// The number stored is the text in tenths, cut after one decimal, so -1.25 becomes -12. The cell
// keeps the digits as typed and only completes the decimal: 007 reads 007.0 and an empty text .0.
// 4000 would be 40000 tenths, above 32767, the largest signed 16-bit value, and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetValueEntryOnThePage,
    ::testing::Values(SetValueRow{"Five", "5", true, 50, "5.0"},
                      SetValueRow{"LeadingZeros", "007", true, 70, "007.0"},
                      SetValueRow{"CutNotRounded", "-1.25", true, -12, "-1.2"},
                      SetValueRow{"PointLast", "12.", true, 120, "12.0"},
                      SetValueRow{"MinusPointFive", "-.5", true, -5, "-.5"},
                      SetValueRow{"LoneMinus", "-", true, 0, "-.0"},
                      SetValueRow{"Empty", "", true, 0, ".0"},
                      SetValueRow{"TwoDecimals", "12.34", true, 123, "12.3"},
                      SetValueRow{"Letter", "1a", false, 0, ""},
                      SetValueRow{"AboveTheWord", "4000", false, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Two points and a letter end differently. "1.." raises a conversion error, which shows a box and
// skips the redraw; "1a" is refused without a box and the redraw still takes place.
TEST_F(EditorTest, TwoPointsEndTheEntryWithTheConversionErrorAndNoRedraw) {
  Program().ProgTime.fill(0);  // nothing to draw: a redraw would not show the curve
  // Opening the page draws the curve too. The times must therefore be zero before this call and
  // the 30 minutes set after it; otherwise the curve would be visible already and could not reveal
  // a later redraw.
  OpenOn(2, 2);
  const QString oldCell = Prog().CellText(2, 2);
  Program().ProgTime[8] = 30;  // from now on a redraw would show it
  TypeInto(spEdit(), "1..");
  Enter();
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Kind, TRecordingMessageBoxes::TKind::Error);
  EXPECT_EQ(boxes_->Shown[0].Text, "'1.' is not a valid integer value");
  EXPECT_EQ(Prog().CellText(2, 2), oldCell);
  EXPECT_TRUE(Prog().ProgCurve()->isHidden()) << "the curve is not redrawn";

  TypeInto(spEdit(), "1a");
  Enter();
  EXPECT_FALSE(Prog().ProgCurve()->isHidden()) << "a refused entry redraws";
}

struct LoopRow {
  const char* name;
  const char* typed;
  int32_t stored;
};

class LoopCountOnThePage : public EditorTest, public ::testing::WithParamInterface<LoopRow> {};

// A number above 99 is stored as 99, while text that gives no 32-bit integer leaves the old 12.
// That is why 99999999999 ends as 12 and not as 99. Neither case opens a box.
TEST_P(LoopCountOnThePage, KeepsTo99AndKeepsTheOldValueForNoInteger) {
  OpenOn(5, 18);  // pattern 4: loop count 12
  EXPECT_EQ(StepLinkCaption(), "Loop Count");
  EXPECT_EQ(spEdit()->text(), "12");
  TypeInto(spEdit(), GetParam().typed);
  Enter();
  EXPECT_EQ(Program().ProgLoopCount[4], GetParam().stored);
  EXPECT_EQ(Prog().CellText(5, 18), QString::number(GetParam().stored));
  EXPECT_TRUE(boxes_->Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoopCountOnThePage,
                         ::testing::Values(LoopRow{"Above99", "150", 99}, LoopRow{"NoInteger", "abc", 12},
                                           LoopRow{"Beyond32Bits", "99999999999", 12},
                                           LoopRow{"Seven", "7", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, ListEntriesStoreTheItemIndexAndShowItsText) {
  OpenOn(4, 19);
  EXPECT_EQ(StepLinkCaption(), "Link Pattern");
  Choose("StepLink", "Run Stop");
  EXPECT_EQ(Program().ProgLinkPattern[3], 4) << "choosing alone enters nothing";
  Enter();
  EXPECT_EQ(Program().ProgLinkPattern[3], 9);
  EXPECT_EQ(Prog().CellText(4, 19), "Run Stop");

  OpenOn(4, 1);
  EXPECT_EQ(StepLinkCaption(), "Step Count");
  // For the step count the list index equals the number itself: the stored 4 selects index 4, and
  // choosing "2" stores 2.
  EXPECT_EQ(Combo("MaxStep")->ItemIndex(), 4);
  Choose("MaxStep", "2");
  Enter();
  EXPECT_EQ(Program().ProgStepMax[3], 2);
  EXPECT_EQ(Prog().CellText(4, 1), "2");
}

// put and get are plain function pointers, so the lambdas in the table must not capture anything.
// They let one test body set and read different arrays of the program.
struct OutOfRange {
  const char* name;
  int row;
  const char* editor;
  void (*put)(TRampSoakProgram&);
  int32_t (*get)(const TRampSoakProgram&);
};

class OutOfRangeCell : public EditorTest, public ::testing::WithParamInterface<OutOfRange> {};

// The value is stored and drawn first, then text and number are noted, and only then is the cell
// opened. So a store caused by merely loading the editors is caught as well as one caused by the
// enter button.
TEST_P(OutOfRangeCell, SelectsNoItemAndAnEntryStoresNothing) {
  GetParam().put(Program());
  Prog().ShowProgTable();
  const QString cell = Prog().CellText(2, GetParam().row);
  const int32_t before = GetParam().get(Program());
  OpenOn(2, GetParam().row);
  EXPECT_EQ(Combo(GetParam().editor)->ItemIndex(), -1);
  EXPECT_EQ(GetParam().get(Program()), before) << "selecting the cell changes nothing";
  Enter();
  EXPECT_EQ(GetParam().get(Program()), before);
  EXPECT_EQ(Prog().CellText(2, GetParam().row), cell);
}

// None of these values has an item in its list. The hours end at 15, so 960 = 16 * 60 is the first
// time beyond them; 1000 lies further up and -5 below the first item. Column 2, row 3 is pattern
// 1, step 0, hence ProgTime[8].
INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfRangeCell,
    ::testing::Values(
        OutOfRange{"StepMax12", 1, "MaxStep", [](TRampSoakProgram& p) { p.ProgStepMax[1] = 12; },
                   [](const TRampSoakProgram& p) { return p.ProgStepMax[1]; }},
        OutOfRange{"Link12", 19, "StepLink", [](TRampSoakProgram& p) { p.ProgLinkPattern[1] = 12; },
                   [](const TRampSoakProgram& p) { return p.ProgLinkPattern[1]; }},
        OutOfRange{"Time1000", 3, "TimeHour", [](TRampSoakProgram& p) { p.ProgTime[8] = 1000; },
                   [](const TRampSoakProgram& p) { return p.ProgTime[8]; }},
        OutOfRange{"Time960", 3, "TimeHour", [](TRampSoakProgram& p) { p.ProgTime[8] = 960; },
                   [](const TRampSoakProgram& p) { return p.ProgTime[8]; }},
        OutOfRange{"TimeNegative", 3, "TimeHour", [](TRampSoakProgram& p) { p.ProgTime[8] = -5; },
                   [](const TRampSoakProgram& p) { return p.ProgTime[8]; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, EditDrawsTheCurveFromTheStartControls) {
  EXPECT_TRUE(Prog().ProgCurve()->isHidden());
  Click("EditPBt");
  EXPECT_FALSE(Prog().ProgCurve()->isHidden());
  // The frame has a dark border and a white inside; the curve itself is in colour.
  const QImage& img = Prog().CurveImage();
  EXPECT_LT(img.pixelColor(0, 50).lightness(), 160);
  EXPECT_EQ(img.pixelColor(300, 1), QColor(Qt::white));
  // Coloured means neither pure white nor pure black here, and both loops stop at the first such
  // pixel inside the frame.
  bool coloured = false;
  for (int x = 1; x < 559 && !coloured; ++x)
    for (int y = 1; y < 94 && !coloured; ++y)
      coloured = img.pixelColor(x, y) != QColor(Qt::white) && img.pixelColor(x, y) != QColor(Qt::black);
  EXPECT_TRUE(coloured);
}

TEST_F(EditorTest, AProgramWithoutTimeDrawsNothing) {
  Program().ProgTime.fill(0);
  Click("EditPBt");
  EXPECT_TRUE(Prog().ProgCurve()->isHidden());
}

TEST_F(EditorTest, ArrowKeysSelectTheCellWithThePageHiddenRecordingOnly) {
  ClickCell(3, 8);
  EXPECT_EQ(Prog().EditRow(), 8);
  // Row 8 is a set value and row 9 the time of the same step, so one key press has to exchange the
  // text field for the hour and minute editors.
  QTest::keyClick(Prog().ProgTable(), Qt::Key_Down);
  EXPECT_EQ(Prog().EditRow(), 9);
  EXPECT_EQ(Prog().EditCol(), 3);
  EXPECT_TRUE(editBox()->isHidden());
  EXPECT_TRUE(OwnVisible("TimeHour")) << "the editors switched to the time row's";
  EXPECT_FALSE(OwnVisible("SPEdit"));
}

// The grid's current cell moved by the operator in any way other than a plain click.
struct CellMove {
  const char* name;
  int fromCol, fromRow;  // the cell the edit page was opened on
  void (*move)(QTableWidget*);
  int col, row;  // the cell the grid highlights afterwards
};

// visualRect() answers in viewport coordinates, which is why the mouse events go to t->viewport().
// The model wants the row first, while the callers pass the column first.
QPoint CellCentre(QTableWidget* t, int col, int row) {
  return t->visualRect(t->model()->index(row, col)).center();
}

// Press on one cell and release on another, passing through the cells between.
void Drift(QTableWidget* t, std::initializer_list<std::pair<int, int>> cells) {
  // The list must hold at least one cell, since its first entry is read here for the press.
  const auto* first = cells.begin();
  QTest::mousePress(t->viewport(), Qt::LeftButton, {}, CellCentre(t, first->first, first->second));
  QPoint at;
  for (const auto& [col, row] : cells) {
    at = CellCentre(t, col, row);
    QTest::mouseMove(t->viewport(), at);
  }
  // Qt reports a click only if press and release hit the same cell. After a drift the editor gets
  // no click and has to follow the grid's current cell instead.
  QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, at);
}

class CurrentCellMove : public EditorTest, public ::testing::WithParamInterface<CellMove> {};

TEST_P(CurrentCellMove, TheEditorFollowsAndEnterStoresIntoTheHighlightedCell) {
  const CellMove& c = GetParam();
  OpenOn(c.fromCol, c.fromRow);
  const QString fromText = Prog().CellText(c.fromCol, c.fromRow);
  c.move(Prog().ProgTable());
  // These two checks establish where Qt itself has put the highlight. Only then can the editor's
  // own idea of the cell be compared with it.
  ASSERT_EQ(Prog().ProgTable()->currentColumn(), c.col);
  ASSERT_EQ(Prog().ProgTable()->currentRow(), c.row);
  EXPECT_EQ(Prog().EditCol(), c.col);
  EXPECT_EQ(Prog().EditRow(), c.row);
  EXPECT_EQ(spEdit()->text(), Prog().CellText(c.col, c.row)) << "the highlighted cell is loaded";
  EXPECT_EQ(Prog().focusWidget(), spEdit());
  TypeInto(spEdit(), "61.5");
  Enter();
  EXPECT_EQ(Prog().CellText(c.col, c.row), "61.5");
  EXPECT_EQ(Prog().CellText(c.fromCol, c.fromRow), fromText) << "the first cell is left alone";
}

// The moves end in set value rows (4 and 6), because the test reads and types through SPEdit. The
// arrow keys go from column 2, row 2 one right and two down; Tab goes to the next column of the
// same row.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentCellMove,
    ::testing::Values(
        CellMove{"ClickDriftingToTheNextColumn", 2, 2,
                 [](QTableWidget* t) { Drift(t, {{3, 4}, {4, 4}}); }, 4, 4},
        CellMove{"DragDownTheColumn", 2, 2,
                 [](QTableWidget* t) { Drift(t, {{5, 2}, {5, 3}, {5, 4}, {5, 6}}); }, 5, 6},
        CellMove{"ArrowKeys", 2, 2,
                 [](QTableWidget* t) {
                   QTest::keyClick(t, Qt::Key_Right);
                   QTest::keyClick(t, Qt::Key_Down);
                   QTest::keyClick(t, Qt::Key_Down);
                 },
                 3, 4},
        CellMove{"Tab", 2, 4, [](QTableWidget* t) { QTest::keyClick(t, Qt::Key_Tab); }, 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, ClickingTheCurrentCellAgainReloadsItOverWhatWasTyped) {
  OpenOn(3, 8);
  TypeInto(spEdit(), "12.5");
  // The current cell stays the same, so Qt announces no change of it and the click alone must
  // cause the reload. Text typed but not entered is dropped and the stored 2505 stays.
  ClickCell(3, 8);
  EXPECT_EQ(spEdit()->text(), "250.5");
  EXPECT_EQ(Program().ProgSV[8 * 2 + 3], 2505);
}

}  // namespace
}  // namespace rampsoaktest
