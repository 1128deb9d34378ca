// Set values entered channel after channel on a slow line, against the kvx-sim tool: the
// parameter block read again after the first write runs while the operator types the
// next value, and the controller's request record shows that value written as typed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "SimProcess.h"
#include "SimRecord.h"
#include "WindowsOnPty.h"
#include "platform/NumEdit.h"

namespace {

constexpr int DeadlineMs = 90000;  // a full scan takes about half a minute at 600 bit/s

using TRecordedWrite = std::pair<int, int>;  // register, value

// The single-register writes in the tool's request record, in the order received.
std::vector<TRecordedWrite> RecordedWrites(const QString& path) {
  std::vector<TRecordedWrite> writes;
  for (const TRecordedRequest& r : ReadSimRecord(path))
    if (r.Valid && r.IsWrite()) writes.push_back({r.Register, r.Value});
  return writes;
}

class TypedEntryOnPty : public WindowsOnPty {
 protected:
  TNumEdit* edit(const char* name) { return main().Controls().Get<TNumEdit>(name); }
  bool Written(const TRecordedWrite& w) {
    return QTest::qWaitFor([&] { return std::ranges::count(RecordedWrites(record_), w) > 0; },
                           DeadlineMs);
  }

  QString record_ = cwd_.filePath("requests.txt");
};

TEST_F(TypedEntryOnPty, TheValueTypedWhileTheBlockIsReadAgainIsWrittenAsTyped) {
  SimProcess sim;
  std::string device;
  ASSERT_TRUE(sim.Start({"--mode", "ascii", "--pace", "600", "--record", record_}, &device))
      << "kvx-sim did not start";
  StartProgram(device);
  main().ComProtocol()->setChecked(true);
  main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
  QTest::mouseClick(main().StartBt(), Qt::LeftButton);
  ASSERT_TRUE(main().State().Connected);
  ASSERT_TRUE(QTest::qWaitFor([&] { return main().Version()->text() == "1.40"; }, DeadlineMs));

  TNumEdit* first = edit("InputSV1");
  first->setFocus();
  first->selectAll();
  QTest::keyClicks(first, "22.2");
  QTest::keyClick(first, Qt::Key_Return);
  ASSERT_TRUE(Written({0x1008, 222}));

  TNumEdit* next = edit("InputSV2");
  next->setFocus();
  ASSERT_TRUE(next->hasFocus());
  next->selectAll();
  QTest::keyClicks(next, "33.3");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !main().State().Flags.FullScan; }, DeadlineMs))
      << "the block read again after the write";
  EXPECT_EQ(edit("LevelInputSV1")->text().toStdString(), "22.2");
  EXPECT_EQ(next->text().toStdString(), "33.3");

  QTest::keyClick(next, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return RecordedWrites(record_).size() >= 2; }, DeadlineMs));
  const std::vector<TRecordedWrite> expected = {{0x1008, 222}, {0x1009, 333}};
  EXPECT_EQ(RecordedWrites(record_), expected);
  EXPECT_TRUE(boxes_->Shown.empty());
}

}  // namespace
