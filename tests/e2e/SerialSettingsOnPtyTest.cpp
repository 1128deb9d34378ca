// The controller's serial settings changed end to end: the program and the kvx-sim tool on
// a pseudo-terminal, "Comm. Setup" used as the operator does, the program disconnected by
// the acknowledgement, and the scan running again after "Connect" in the new framing at the
// new station. Then the program started afresh on a simulator that reads the settings file
// the dialog wrote, as ./run.sh starts them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>

#include "FixtureParts.h"
#include "SimProcess.h"
#include "app/Program.h"
#include "link/SettingsFile.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

namespace {

constexpr int DeadlineMs = 15000;

// A click on the item's round mark, where the operator clicks (a click beside a short
// caption hits nothing).
void ClickItem(TRadioGroup* group, int index) {
  QRadioButton* item = group->Button(index);
  QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
}

struct SettingsChange {
  const char* name;
  const char* before;  // the settings file at start; nullptr: none (factory, ASCII at 1)
  bool asciiBefore;
  int addressBefore;
  TCommSettings after;  // {Address, Baud, Parity, BitLen, StopBit, ModBus}
  const char* fileAfter;
};

class SerialSettingsOnPty : public ::testing::TestWithParam<SettingsChange> {
 protected:
  void SetUp() override { ASSERT_TRUE(cwd_.isValid()); }
  void TearDown() override { program_.reset(); }

  // The program as it starts: the settings file read when the main window is shown.
  void StartProgram(const std::string& device) {
    program_.reset();
    program_ = std::make_unique<TProgram>();
    boxes_ = RecordMessageBoxes(program_->Module);
    program_->Create(TPortRegistryResult::From({{1, device}}));
    main().show();
  }

  TMainProg& main() { return *program_->Windows.MainProg; }
  TRMQ1& rmq() { return *program_->Windows.RMQ1; }
  QLabel* Pv1() { return main().Controls().Get<QLabel>("PV", 1); }
  QString SettingsFilePath() const { return cwd_.filePath(SettingsFileName); }

  // "Connect", and the scan fills the version and the present values again.
  ::testing::AssertionResult ConnectAndSeeValues() {
    main().Version()->clear();
    Pv1()->clear();
    QTest::mouseClick(main().StartBt(), Qt::LeftButton);
    if (!main().State().Connected) return ::testing::AssertionFailure() << "port not opened";
    const bool shown = QTest::qWaitFor(
        [&] { return main().Version()->text() == "1.40" && !Pv1()->text().isEmpty(); }, DeadlineMs);
    if (!shown) return ::testing::AssertionFailure() << "no values after connect";
    if (!boxes_->Shown.empty())
      return ::testing::AssertionFailure() << "message: " << boxes_->Shown[0].Text.toStdString();
    return ::testing::AssertionSuccess();
  }

  TTempWorkingDir cwd_;
  std::unique_ptr<TProgram> program_;
  TRecordingMessageBoxes* boxes_ = nullptr;
};

TEST_P(SerialSettingsOnPty, SimulatorFollowsTheDialogAndTheScanRunsAgain) {
  const SettingsChange& c = GetParam();
  if (c.before) {
    QFile file(SettingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.before);
  }
  const QStringList simArgs = {"--settings-file", SettingsFilePath()};
  std::string device;
  {
    SimProcess sim;
    ASSERT_TRUE(sim.Start(simArgs, &device)) << "kvx-sim did not start";
    StartProgram(device);
    EXPECT_EQ(main().ComProtocol()->isChecked(), c.asciiBefore);
    EXPECT_EQ(main().ComAddr()->Value(), c.addressBefore);
    ASSERT_TRUE(ConnectAndSeeValues());

    // "Comm. Setup", the new choices, OK.
    QTest::mouseClick(main().Controls().Get<QPushButton>("CommSetupBt"), Qt::LeftButton);
    ASSERT_TRUE(rmq().isVisible());
    ClickItem(rmq().ModBus(), c.after.ModBusIndex);
    ClickItem(rmq().ComBitLen(), c.after.BitLenIndex);
    ClickItem(rmq().ComBaudRate(), c.after.BaudIndex);
    ClickItem(rmq().ComParity(), c.after.ParityIndex);
    ClickItem(rmq().ComStopBit(), c.after.StopBitIndex);
    rmq().ComAddr()->SetValue(c.after.Address);
    QTest::mouseClick(rmq().OKBt1(), Qt::LeftButton);

    // The controller's echo disconnects the program, which takes the new settings.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main().State().Connected; }, DeadlineMs))
        << "no disconnect after the acknowledgement";
    EXPECT_TRUE(boxes_->Shown.empty());
    EXPECT_EQ(main().ComProtocol()->isChecked(), c.after.ModBusIndex == 0);
    EXPECT_EQ(main().ComAddr()->Value(), c.after.Address);
    QFile file(SettingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(c.fileAfter));

    // The simulator took them too: the scan runs again after "Connect".
    EXPECT_TRUE(ConnectAndSeeValues()) << "reconnect in the new settings";
    QTest::mouseClick(main().StartBt(), Qt::LeftButton);  // "Disconnect"
    ASSERT_FALSE(main().State().Connected);
  }

  // Program and simulator started afresh on the same settings file agree.
  program_.reset();
  SimProcess sim;
  ASSERT_TRUE(sim.Start(simArgs, &device)) << "kvx-sim did not start again";
  StartProgram(device);
  EXPECT_EQ(main().ComProtocol()->isChecked(), c.after.ModBusIndex == 0);
  EXPECT_EQ(main().ComAddr()->Value(), c.after.Address);
  EXPECT_TRUE(ConnectAndSeeValues()) << "a fresh start on the written settings file";
}

INSTANTIATE_TEST_SUITE_P(
    Directions, SerialSettingsOnPty,
    ::testing::Values(
        // Station 17, 19200, Even, 8 bits, one stop bit, RTU.
        SettingsChange{"AsciiToRtu", nullptr, true, 1, {17, 3, 1, 1, 0, 1}, "4407\r\n"},
        // From that back to station 5, 9600, Even, 7 bits, one stop bit, ASCII.
        SettingsChange{"RtuToAscii", "4407\r\n", false, 17, {5, 2, 1, 0, 0, 0}, "1445\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
