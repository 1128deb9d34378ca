// The ramp/soak transfers end to end on a pseudo-terminal against the kvx-sim tool with
// faults on a share of its replies: the tool's request record says what the controller
// carried out.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "SimProcess.h"
#include "SimRecord.h"
#include "WindowsOnPty.h"
#include "platform/FileDialogs.h"
#include "rampsoak/ProgTransfer.h"
#include "rampsoak/ProgramFile.h"

namespace {

// Limit for one wait, not for a whole test. qWaitFor runs the event loop while it waits and
// returns as soon as its condition holds, so the full minute is spent just on a failure.
constexpr int DeadlineMs = 60000;

// The values differ from their neighbours, so a word sent to the wrong register shows up in the
// comparison.
TRampSoakProgram TestProgram() {
  TRampSoakProgram p;
  for (int i = 0; i < ProgPatterns; ++i) {
    p.ProgStepMax[i] = i;
    p.ProgLoopCount[i] = 20 + i;
    p.ProgLinkPattern[i] = (i + 3) % 10;
  }
  for (int k = 0; k < ProgSteps; ++k) {
    // Odd steps are negative and the magnitude grows with k: steps 0, 1 and 2 get 7, -48 and 89.
    // This takes the sign through the transfer as well.
    p.ProgSV[k] = (k % 2 ? -1 : 1) * (k * 41 + 7);
    p.ProgTime[k] = k * 7 + 2;
  }
  return p;
}

class TransferFaultsOnPty : public WindowsOnPty {
 protected:
  // Leaves the program connected, its first full scan over and the program window open. A failed
  // ASSERT here returns from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // end the test.
  void Start(bool ascii, const QStringList& faults) {
    QStringList args = {"--mode", ascii ? "ascii" : "rtu", "--seed", "5", "--record", RecordPath()};
    for (const QString& f : faults) args << "--fault" << f;
    std::string device;
    ASSERT_TRUE(sim_.Start(args, &device)) << "kvx-sim did not start";
    // Installed before StartProgram creates the windows on module_, the order StartProgram itself
    // keeps for the message boxes.
    dialogs_ = RecordFileDialogs(module_);
    StartProgram(device);
    main().ComProtocol()->setChecked(ascii);
    QTest::mouseClick(main().StartBt(), Qt::LeftButton);
    ASSERT_TRUE(main().State().Connected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main().State().Flags.FullScan; }, DeadlineMs));
    QTest::mouseClick(main().Controls().Find("ProgramBt"), Qt::LeftButton);
    ASSERT_TRUE(windows_.Prog->isVisible());
  }
  QString RecordPath() const { return cwd_.filePath("record"); }
  std::vector<TRecordedRequest> Record() const { return ReadSimRecord(RecordPath()); }
  void Click(const char* name) {
    auto* b = windows_.Prog->Controls().Get<QPushButton>(name);
    ASSERT_TRUE(b && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Goes the operator's way: the program is written to a file and read through the button. The
  // dialog's answer must be set before the click that asks for it.
  void LoadFile(const TRampSoakProgram& p) {
    const QString path = cwd_.filePath("prog.txt");
    TProgFileContent content;
    content.Program = p;
    WriteProgFile(QFile::encodeName(path).toStdString(), content, [](int) {});
    dialogs_->Answer(path);
    Click("ReadFBt");
    ASSERT_EQ(module_.Program, p);
  }
  void Upload() {
    Click("WrBt");
    // qWaitFor tests its condition before it handles events, so this relies on the click itself
    // raising ProgWriting; a flag raised later would end the wait at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main().State().Flags.ProgWriting; }, DeadlineMs));
  }
  // The boxes after the one the file load showed.
  std::vector<std::string> Messages(size_t from = 1) {
    // Handles events still queued, so that a box they bring up is in the list before it is copied.
    QCoreApplication::processEvents();
    std::vector<std::string> texts;
    for (size_t i = from; i < boxes_->Shown.size(); ++i) texts.push_back(boxes_->Shown[i].Text.toStdString());
    return texts;
  }

  // Destroyed after TearDown has dropped the windows, so the tool outlives the program that talks
  // to it.
  SimProcess sim_;
  TRecordingFileDialogs* dialogs_ = nullptr;
};

struct LossCase {
  const char* name;
  bool ascii;
  const char* fault;
};

class UploadOnPty : public TransferFaultsOnPty, public ::testing::WithParamInterface<LossCase> {};

TEST_P(UploadOnPty, WithLostRepliesLeavesAll152WordsInTheController) {
  ASSERT_NO_FATAL_FAILURE(Start(GetParam().ascii, {GetParam().fault}));
  ASSERT_NO_FATAL_FAILURE(LoadFile(TestProgram()));
  ASSERT_NO_FATAL_FAILURE(Upload());
  EXPECT_TRUE(Messages().empty());

  // What each register holds: the last write the controller carried out and answered
  // (a lost request is recorded unanswered).
  std::map<int, int> held;
  size_t unanswered = 0;
  for (const TRecordedRequest& r : Record()) {
    // Function 6 is Modbus "write single register"; the scan's reads are in the same record and
    // are passed over.
    if (r.Function != 6) continue;
    EXPECT_GE(r.Register, 0x4668);
    EXPECT_LE(r.Register, 0x46FF);
    // A repeated write replaces the earlier entry, so the map ends with the last value accepted.
    // Refused and unanswered writes leave it as it was.
    if (r.Addressed && r.Replied && r.Exception == 0) held[r.Register] = r.Value;
    unanswered += !r.Replied;
  }
  // The range 0x4668 to 0x46FF spans 0x97 + 1 = 152 registers, so with the bounds checked above
  // this count means that none was missed.
  ASSERT_EQ(held.size(), 152u);
  for (int n = 0; n < ProgUploadWords; ++n)
    EXPECT_EQ(held[0x4668 + n], UploadWord(TestProgram(), n).Value) << "word " << n;
  // Compared as std::string, since two char pointers would compare by address. The check keeps the
  // case from passing on a run in which no fault struck.
  if (GetParam().fault == std::string("drop:8")) {
    EXPECT_GT(unanswered, 0u) << "no request was lost";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, UploadOnPty,
                         ::testing::Values(LossCase{"RtuRequestsLost", false, "drop:8"},
                                           LossCase{"AsciiRepliesSpoilt", true, "corrupt:8"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferFaultsOnPty, UploadThatCannotFinishShowsTheIncompleteMessage) {
  ASSERT_NO_FATAL_FAILURE(Start(false, {"exception:3"}));
  ASSERT_NO_FATAL_FAILURE(LoadFile(TestProgram()));
  ASSERT_NO_FATAL_FAILURE(Upload());
  const std::vector<std::string> texts = Messages();
  ASSERT_EQ(texts.size(), 1u);
  int written = -1;
  // sscanf returns 1 once the number is stored, which needs the words before it to match; -1 stays
  // in written otherwise.
  ASSERT_EQ(std::sscanf(texts[0].c_str(), "Write incomplete: %d of 152 values written", &written), 1)
      << texts[0];
  EXPECT_LT(written, 152);
  EXPECT_EQ(boxes_->Shown.back().Caption, "Message");
  // isHidden reports the bar's own state, whatever the visibility of the window around it.
  EXPECT_TRUE(windows_.Prog->Controls().Find("UpLoadBarP")->isHidden());
}

TEST_F(TransferFaultsOnPty, DownloadReadsALostBlockAgainAndASaveHoldsTheControllersValues) {
  ASSERT_NO_FATAL_FAILURE(Start(false, {"drop-reply:10"}));
  ASSERT_NO_FATAL_FAILURE(LoadFile(TestProgram()));
  ASSERT_NO_FATAL_FAILURE(Upload());
  ASSERT_TRUE(Messages().empty());
  // Empties the program in memory. Otherwise the values left by LoadFile would satisfy the
  // comparison at the end even if the download brought nothing.
  module_.Program = {};

  // Requests before this index belong to the first scan and the upload and must not count as reads
  // of the download.
  const size_t mark = Record().size();
  Click("ReadSBt");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !main().State().Flags.ProgReading; }, DeadlineMs));
  ASSERT_TRUE(Messages().empty());
  std::map<int, int> readsOfBlock;
  const std::vector<TRecordedRequest> record = Record();
  // Counts the reads (function 3) that start at 0x4668 or above, or at 0x2000 to 0x20FF, by start
  // register.
  for (size_t i = mark; i < record.size(); ++i)
    if (record[i].Function == 3 && (record[i].Register >= 0x4668 || record[i].Register >> 8 == 0x20))
      ++readsOfBlock[record[i].Register];
  int reread = 0;
  // Adds one for each block read more than once: counts of 1, 2 and 1 give 1.
  for (const auto& [reg, reads] : readsOfBlock) reread += reads > 1;
  EXPECT_GT(reread, 0) << "no block reply was lost";

  const QString saved = cwd_.filePath("saved.txt");
  dialogs_->Answer(saved);
  Click("SaveFBt");
  const TProgFileRead read = ReadProgFile(QFile::encodeName(saved).toStdString(), [](int) {});
  ASSERT_EQ(read.Result, TProgFileRead::TResult::Loaded);
  EXPECT_EQ(read.Content.Program, TestProgram());
}

TEST_F(TransferFaultsOnPty, FileWithAValueThatDoesNotFitSendsNothingAtWrite) {
  ASSERT_NO_FATAL_FAILURE(Start(true, {}));
  TRampSoakProgram p = TestProgram();
  // The load takes the value as it is, which LoadFile asserts; the refusal is expected at the
  // write.
  p.ProgStepMax[3] = -5;
  ASSERT_NO_FATAL_FAILURE(LoadFile(p));
  const size_t mark = Record().size();
  Click("WrBt");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages().empty(); }, DeadlineMs));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Pattern 3, Step Max.: -5 does not fit the controller"});
  // The scan goes on, and no write goes out among its reads.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Record().size() > mark + 20; }, DeadlineMs));
  const std::vector<TRecordedRequest> record = Record();
  for (size_t i = mark; i < record.size(); ++i) EXPECT_NE(record[i].Function, 6) << "a write went out";
}

}  // namespace
