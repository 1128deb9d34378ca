// Link faults end to end, the program on a real pseudo-terminal against the kvx-sim tool
// and its request record: a factory reset whose settings file cannot be written shows
// its error once and the scan goes on; in RTU a station that nobody answers turns the
// lamp red, and the first good reply turns it green again.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "SimProcess.h"
#include "SimRecord.h"
#include "WindowsOnPty.h"
#include "link/CommSettingWord.h"
#include "link/SettingsFile.h"
#include "platform/Colors.h"
#include "platform/Shape.h"
#include "platform/SpinEdit.h"

namespace {

constexpr int DeadlineMs = 15000;

class LinkFaultsOnPty : public WindowsOnPty {
 protected:
  void StartSim(const QStringList& args) {
    ASSERT_TRUE(config_.isValid());
    record_ = cwd_.filePath("requests.txt");
    std::string device;
    ASSERT_TRUE(sim_.Start(QStringList{"--record", record_} + args, &device, config_.path()))
        << "kvx-sim did not start";
    StartProgram(device);
  }
  std::vector<TRecordedRequest> Requests() { return ReadSimRecord(record_); }
  bool RequestsReach(size_t n) {
    return QTest::qWaitFor([&] { return Requests().size() >= n; }, DeadlineMs);
  }
  // The lamp on a lit tick.
  bool LampLit(TColor colour) {
    TShape* lamp = main().ConnectStatus();
    return QTest::qWaitFor([&] { return lamp->BrushColor() == colour; }, DeadlineMs);
  }

  QTemporaryDir config_;
  SimProcess sim_;
  QString record_;
};

TEST_F(LinkFaultsOnPty, RestoreDefaultWithAnUnwritableSettingsFileLetsTheScanGoOn) {
  ASSERT_NO_FATAL_FAILURE(StartSim({}));
  ASSERT_TRUE(QDir().mkdir(SettingsFileName));  // a folder in its place: no file there
  QTest::mouseClick(main().StartBt(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return main().Version()->text() == "1.40"; }, DeadlineMs));
  QWidget* version = main().Controls().Find("VersionPL");
  QTest::mouseDClick(version, Qt::LeftButton);
  QTest::keyClicks(main().Controls().Get<QLineEdit>("Password"),
                   QString::fromStdString(module_.Service.TuneOpenCode));
  ASSERT_TRUE(windows_.TUNE->isVisible());

  QTest::mouseClick(windows_.TUNE->Controls().Get<QPushButton>("RestoreBt"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes_->Shown.empty(); }, DeadlineMs));
  EXPECT_EQ(boxes_->Shown[0].Text, "File access denied");
  EXPECT_EQ(windows_.RMQ1->Choices(), TCommSettingWord::Factory());

  // The scan goes on with good replies: the factory framing is the simulator's own.
  const size_t after = Requests().size();
  ASSERT_TRUE(RequestsReach(after + 20)) << "the chain stopped";
  for (size_t i = after; i < after + 20; ++i) EXPECT_EQ(Requests()[i].Exception, 0);
  EXPECT_TRUE(main().State().Connected);
  EXPECT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_TRUE(LampLit(clLime));
}

TEST_F(LinkFaultsOnPty, RtuStationThatNobodyAnswersTurnsTheLampRedUntilAGoodReply) {
  ASSERT_NO_FATAL_FAILURE(StartSim({"--mode", "rtu"}));  // station 1
  main().ComProtocol()->setChecked(false);
  main().ComAddr()->SetValue(5);
  QTest::mouseClick(main().StartBt(), Qt::LeftButton);
  ASSERT_TRUE(main().State().Connected);
  ASSERT_TRUE(RequestsReach(5));
  for (const TRecordedRequest& r : Requests()) EXPECT_EQ(r.Function, 3);  // none answered
  EXPECT_EQ(main().State().Link.LinkState, LinkStateTimeout);
  EXPECT_TRUE(LampLit(clRed));

  main().ComAddr()->SetValue(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !main().Controls().Get<QLabel>("PV", 1)->text().isEmpty(); }, DeadlineMs));
  EXPECT_EQ(main().State().Link.LinkState, LinkStateOk);
  EXPECT_TRUE(LampLit(clLime));
  EXPECT_TRUE(boxes_->Shown.empty());
}

}  // namespace
