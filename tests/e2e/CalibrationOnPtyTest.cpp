// The calibration dialog on a real pseudo-terminal, driven as an operator does: connect,
// double-click the version panel, type the open code, enter a calibration value and
// start a tuning command; the simulated controller's record shows the unlock word ahead
// of each write, and the dialog's edits show the values read back. A second case runs
// the kvx-sim tool with the same service settings file as the program.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "SimProcess.h"
#include "WindowsOnPty.h"
#include "link/ServiceSettings.h"
#include "platform/NumEdit.h"
#include "service/ServiceSettingsStart.h"

namespace {

constexpr int DeadlineMs = 15000;

class CalibrationOnPty : public WindowsOnPty {
 protected:
  void ConnectAndWaitForTheFirstScan() {
    QTest::mouseClick(main().StartBt(), Qt::LeftButton);
    ASSERT_TRUE(main().State().Connected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().Version()->text() == "1.40"; }, DeadlineMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main().State().Flags.TuneScan; }, DeadlineMs));
  }
  // The operator opens the dialog through the version panel.
  void OpenDialog(const QString& code) {
    QWidget* version = main().Controls().Find("VersionPL");
    auto* password = main().Controls().Get<QLineEdit>("Password");
    ASSERT_TRUE(version && password);
    QTest::mouseDClick(version, Qt::LeftButton);
    ASSERT_TRUE(password->isVisible());
    QTest::keyClicks(password, code);
    ASSERT_TRUE(tune().isVisible());
  }
  TNumEdit* edit(const char* name) { return tune().Controls().Get<TNumEdit>(name); }
  void Enter(const char* name, const QString& text) {
    TNumEdit* e = edit(name);
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
  }
  // Waits until the edit shows text after it was overwritten, i.e. after a re-read.
  bool ReadBack(const char* name, const QString& text) {
    edit(name)->setText("?");
    return QTest::qWaitFor([&] { return edit(name)->text() == text; }, DeadlineMs);
  }

  TTUNE& tune() { return *windows_.TUNE; }
};

TEST_F(CalibrationOnPty, ValueAndTuningCommandGoOutBehindTheUnlockWordAndAreReadBack) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  server_->Sim().Registers().Set(0x4812, 7);
  StartProgram(server_->SlavePath());
  ConnectAndWaitForTheFirstScan();
  EXPECT_EQ(edit("TCAGain")->text(), "0.7");  // read at connect, dialog still hidden
  OpenDialog(QString::fromStdString(module_.Service.TuneOpenCode));

  const size_t from = server_->Sim().Requests().size();
  Enter("TCAGain", "1.5");
  ASSERT_TRUE(ReadBack("TCAGain", "1.5"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !module_.State.Flags.TuneScan; }, DeadlineMs));
  QTest::mouseClick(tune().Controls().Get<QPushButton>("Button1"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !module_.Service.TuneCommandActive; }, DeadlineMs));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !module_.State.Flags.TuneScan; }, DeadlineMs));

  std::vector<std::pair<int, int>> writes;
  int statusReads = 0;
  const auto& requests = server_->Sim().Requests();
  for (size_t i = from; i < requests.size(); ++i) {
    EXPECT_TRUE(requests[i].Valid);
    EXPECT_EQ(requests[i].Exception, 0) << "request " << i;
    if (requests[i].IsWrite()) writes.push_back({requests[i].Register, requests[i].Value});
    if (requests[i].IsRead() && requests[i].Register == 0x4808) ++statusReads;
  }
  const std::vector<std::pair<int, int>> expected = {
      {0x47F1, DeliveredTuneUnlockWord}, {0x4812, 15},
      {0x47F1, DeliveredTuneUnlockWord}, {0x4808, 9}};
  EXPECT_EQ(writes, expected);
  // The re-read after the value, then the command's polling: two busy readings, the
  // reading of 17 and one more pass.
  EXPECT_EQ(statusReads, 1 + server_->Sim().Registers().Model().TuneCommandReads + 2);
  EXPECT_EQ(server_->Sim().Registers().Peek(0x4812), 15);
  EXPECT_TRUE(boxes_->Shown.empty());
}

TEST_F(CalibrationOnPty, TheToolReadsTheSameServiceSettingsAsTheProgram) {
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  QFile file(config.filePath(ServiceSettingsFileName));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("TuneOpenCode = JKL\nTuneUnlockWord = 0x2BAD\nClearAdjustWord = 0x0C0C\n");
  file.close();

  SimProcess sim;
  std::string device;
  ASSERT_TRUE(sim.Start({"--mode", "rtu"}, &device, config.path())) << "kvx-sim did not start";
  StartProgram(device);
  main().ComProtocol()->setChecked(false);
  LoadServiceSettings(module_, config.path());
  ASSERT_TRUE(boxes_->Shown.empty());
  ConnectAndWaitForTheFirstScan();
  OpenDialog("JKL");

  // Accepted only behind the configured unlock word: refused, the block would not be
  // read again and the edit would keep "?".
  Enter("TCBOffset", "12");
  ASSERT_TRUE(ReadBack("TCBOffset", "12"));
  QTest::mouseClick(tune().Controls().Get<QPushButton>("AdjustBt"), Qt::LeftButton);
  ASSERT_TRUE(ReadBack("TCBOffset", "0"));  // the adjust values cleared
  EXPECT_TRUE(boxes_->Shown.empty());
}

}  // namespace
