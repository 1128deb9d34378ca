// The ramp/soak editor end to end on a real pseudo-terminal: the program with the Qt
// serial port and timers, the simulated controller in this process (to read its record
// of requests), and the operator's clicks and typing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <vector>

#include "WindowsOnPty.h"
#include "platform/ComboBox.h"
#include "platform/FileDialogs.h"
#include "platform/SpinEdit.h"
#include "sim/RegisterMap.h"

namespace {

namespace reg = kvxsim::reg;
// Limit in milliseconds for each single wait, not for a whole test.
constexpr int DeadlineMs = 20000;

class RampSoakOnPty : public WindowsOnPty {
 protected:
  // The registers are filled before the program starts, so its first scan already meets these
  // values. ASCII framing is chosen twice, in the simulator's config and in the window's check
  // box, and the two must agree.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WindowsOnPty::SetUp());
    kvxsim::TSimConfig config;
    config.Ascii = true;
    ASSERT_NO_FATAL_FAILURE(StartServer(config));
    server_->Sim().Registers().SetDrift(false);
    for (int p = 0; p < 8; ++p) {
      server_->Sim().Registers().Set(reg::ProgStepMax + p, uint16_t(p % 4));
      server_->Sim().Registers().Set(reg::ProgLinkPattern + p, uint16_t(p == 7 ? 8 : p + 1));
    }
    // Index k is pattern * 8 + step, both from 0. Set values are in tenths and times in minutes,
    // so k = 17 holds 170, shown as 17.0, and k = 43 holds 44 minutes. No two steps share a value,
    // so a swapped cell shows up.
    for (int k = 0; k < 64; ++k) {
      server_->Sim().Registers().Set(reg::ProgSetValues + k, uint16_t(k * 10));
      server_->Sim().Registers().Set(reg::ProgTimes + k, uint16_t(k + 1));
    }

    dialogs_ = RecordFileDialogs(module_);
    StartProgram(server_->SlavePath());
    main().ComProtocol()->setChecked(true);
  }

  TProg& prog() { return *windows_.Prog; }
  template <class T>
  T* get(const char* name) {
    // ASSERT macros need a void function, so a missing control is reported by name and null is
    // returned.
    T* c = prog().Controls().template Get<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void click(const char* name) {
    QPushButton* b = get<QPushButton>(name);
    // Qt drops a click on a disabled button without a word, so the state is checked first.
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Takes column then row, while the model index wants row then column. The click goes to the
  // viewport, whose coordinates visualRect uses.
  void clickCell(int col, int row) {
    QTableWidget* t = prog().ProgTable();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                      t->visualRect(t->model()->index(row, col)).center());
  }
  void connectAndOpenEditor() {
    QTest::mouseClick(main().StartBt(), Qt::LeftButton);
    ASSERT_TRUE(main().State().Connected) << "could not open " << server_->SlavePath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main().State().Flags.FullScan; }, DeadlineMs));
    QTest::mouseClick(main().Controls().Find("ProgramBt"), Qt::LeftButton);
    ASSERT_TRUE(prog().isVisible());
  }
  void readSetting() {
    click("ReadSBt");
    // The wait ends at once if the flag is down, so the click must already have raised it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main().State().Flags.ProgReading; }, DeadlineMs));
  }
  void typeInto(const char* edit, const QString& text) {
    auto* e = get<QLineEdit>(edit);
    // The old text is removed first, or the typed keys would join it.
    e->setFocus();
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
  }

  TRecordingFileDialogs* dialogs_ = nullptr;
};

TEST_F(RampSoakOnPty, EditedProgramIsWrittenByTheWriteMapAndReadBack) {
  connectAndOpenEditor();
  readSetting();
  EXPECT_EQ(prog().CellText(3, 4), "17.0");  // pattern 2, step 1: 170 tenths

  // A set value: pattern 2, step 1.
  clickCell(3, 4);
  click("EditPBt");
  typeInto("SPEdit", "-12.5");
  click("POKBt");
  // A time: pattern 5, step 3, 2 hours 35 minutes.
  clickCell(6, 9);
  auto* hour = get<TComboBox>("TimeHour");
  hour->setFocus();
  hour->setCurrentIndex(2);
  QTest::keyClick(hour, Qt::Key_Return);
  auto* minute = get<TSpinEdit>("TimeMin");
  minute->setFocus();
  minute->selectAll();
  QTest::keyClick(minute, Qt::Key_Delete);
  QTest::keyClicks(minute, "35");
  click("POKBt");
  ASSERT_EQ(prog().CellText(3, 4), "-12.5");
  ASSERT_EQ(prog().CellText(6, 9), "02:35");
  // A copy, so it outlives the clearing of module_.Program below. Pattern 2, step 1 is index 2 * 8
  // + 1 = 17, and pattern 5, step 3 is 5 * 8 + 3 = 43; 2 * 60 + 35 gives 155 minutes.
  const TRampSoakProgram edited = module_.Program;
  EXPECT_EQ(edited.ProgSV[17], -125);
  EXPECT_EQ(edited.ProgTime[43], 155);

  // Drops the earlier requests, so the list checked at the end starts with this write.
  server_->Sim().ClearRequests();
  click("WrBt");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !main().State().Flags.ProgWriting; }, DeadlineMs));
  EXPECT_TRUE(get<QWidget>("UpLoadBarP")->isHidden());

  // The grid is emptied of the edits before reading back, so only the controller's
  // values can bring them back.
  module_.Program = {};
  for (int c = 1; c <= 8; ++c)
    for (int r = 1; r <= 19; ++r) prog().SetCell(c, r, "");
  readSetting();
  EXPECT_EQ(prog().CellText(3, 4), "-12.5");
  EXPECT_EQ(prog().CellText(6, 9), "02:35");
  EXPECT_EQ(module_.Program, edited);

  std::vector<int> writes;
  for (const auto& r : server_->Sim().Requests()) {
    EXPECT_TRUE(r.Valid);
    if (r.IsWrite()) writes.push_back(r.Register);
  }
  // 152 registers: 64 set values, 64 times and three groups of 8 per-pattern values. Equality
  // demands each one once, in ascending order, and no other write.
  std::vector<int> expected;
  for (int r = 0x4668; r <= 0x46FF; ++r) expected.push_back(r);
  EXPECT_EQ(writes, expected);
  EXPECT_TRUE(boxes_->Shown.empty());
}

TEST_F(RampSoakOnPty, SavedProgramComesBackFromItsFile) {
  connectAndOpenEditor();
  readSetting();
  const TRampSoakProgram saved = module_.Program;
  const QString path = cwd_.filePath("saved.txt");
  dialogs_->Answer(path);
  click("SaveFBt");
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Text, "Write to file success");

  // Column 2, row 18 is the loop count of pattern 2, index 1. Changing it after the save proves
  // that loading really restores the file's value.
  clickCell(2, 18);
  click("EditPBt");
  typeInto("SPEdit", "42");
  click("POKBt");
  ASSERT_EQ(module_.Program.ProgLoopCount[1], 42);
  ASSERT_EQ(prog().CellText(2, 18), "42");

  dialogs_->Answer(path);
  click("ReadFBt");
  // Boxes accumulate over the test, so the load message is the second, at index 1.
  ASSERT_EQ(boxes_->Shown.size(), 2u);
  EXPECT_EQ(boxes_->Shown[1].Text, "Load file data success");
  EXPECT_EQ(module_.Program, saved);
  EXPECT_EQ(prog().CellText(2, 18), "0");
  // The record was not cleared in this test, so this covers connecting, reading, saving, editing
  // and loading.
  for (const auto& r : server_->Sim().Requests()) EXPECT_FALSE(r.IsWrite()) << "files never reach the line";
}

}  // namespace
