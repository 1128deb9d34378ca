// The program on a real pseudo-terminal: the main window with the Qt serial port and Qt
// timers, the simulated controller at the other end (in this process, to read its record
// of requests, or the kvx-sim tool, to be killed mid-scan), and the operator's click on
// "Connect".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "app/ProgramWindows.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTimer.h"
#include "sim/PtyServer.h"

namespace {

constexpr int DeadlineMs = 15000;

// The scan after connect at lock level 0: the version, then the monitor block (step 7
// to 11 skipped) and the parameter block from step 12.
const std::vector<int> ScanStart = {0x47F1, 0x4700, 0x4708, 0x4770, 0x4778, 0x4630,
                                    0x481E, 0x4644, 0x47D8, 0x47B8, 0x47A8, 0x47B0};

class ProgramOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cwd_.isValid());
    oldCwd_ = QDir::currentPath();
    QDir::setCurrent(cwd_.path());
  }
  void TearDown() override {
    windows_ = {};
    QDir::setCurrent(oldCwd_);
  }

  void StartProgram(const std::string& device, bool ascii) {
    module_.Ports = TPortRegistryResult::From({{1, device}});
    auto boxes = std::make_unique<TRecordingMessageBoxes>();
    boxes_ = boxes.get();
    module_.MessageBoxes = std::move(boxes);
    windows_ = CreateProgramWindows(module_, port_, timer1_, timer2_);
    main().show();
    main().ComProtocol()->setChecked(ascii);
  }

  TMainProg& main() { return *windows_.MainProg; }
  void ClickConnect() { QTest::mouseClick(main().StartBt(), Qt::LeftButton); }

  QTemporaryDir cwd_;
  QString oldCwd_;
  QtSerialPort port_;
  QtTimer timer1_{500, true};
  QtTimer timer2_{1000, false};
  TModule module_;
  TRecordingMessageBoxes* boxes_ = nullptr;
  TProgramWindows windows_;
};

struct Framing {
  const char* name;
  bool ascii;
};

class ScanOnPty : public ProgramOnPty, public ::testing::WithParamInterface<Framing> {};

TEST_P(ScanOnPty, ConnectReadsTheVersionAndScansInTableOrder) {
  kvxsim::TSimConfig config;
  config.Ascii = GetParam().ascii;
  kvxsim::TPtyServer server(config);
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  StartProgram(server.SlavePath(), GetParam().ascii);

  ClickConnect();
  ASSERT_TRUE(main().State().Connected) << "could not open " << server.SlavePath();
  EXPECT_EQ(main().StartBt()->text(), "Disconnect");
  EXPECT_TRUE(QTest::qWaitFor([&] { return main().Version()->text() == "1.40"; }, DeadlineMs));
  EXPECT_TRUE(main().Version()->isReadOnly());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return server.Sim().Requests().size() >= ScanStart.size(); }, DeadlineMs));

  std::vector<int> regs;
  for (const auto& r : server.Sim().Requests()) {
    EXPECT_TRUE(r.Valid && r.IsRead());
    if (regs.size() < ScanStart.size()) regs.push_back(r.Register);
  }
  EXPECT_EQ(regs, ScanStart);
  EXPECT_TRUE(boxes_->Shown.empty());

  ClickConnect();  // "Disconnect"
  EXPECT_FALSE(main().State().Connected);
  EXPECT_EQ(main().StartBt()->text(), "Connect");
}

INSTANTIATE_TEST_SUITE_P(Framings, ScanOnPty,
                         ::testing::Values(Framing{"Ascii", true}, Framing{"Rtu", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The kvx-sim tool as a separate process; its first line names the device.
class SimProcess {
 public:
  bool Start(const QStringList& args, std::string* device) {
    // KVX_BUILD_DIR when ctest sets it; else the build tree this test program lies in.
    const QByteArray buildDir = qgetenv("KVX_BUILD_DIR");
    const QString root = buildDir.isEmpty() ? QCoreApplication::applicationDirPath() + "/.."
                                            : QString::fromLocal8Bit(buildDir);
    process_.start(root + "/tools/kvx-sim/kvx-sim", args);
    if (!process_.waitForStarted(DeadlineMs)) return false;
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(DeadlineMs)) return false;
    const QString line = QString::fromLocal8Bit(process_.readLine()).trimmed();
    const QString prefix = "kvx-sim serving ";
    if (!line.startsWith(prefix)) return false;
    *device = line.mid(prefix.size()).toStdString();
    return true;
  }
  void Kill() {
    process_.kill();
    process_.waitForFinished(DeadlineMs);
  }
  ~SimProcess() {
    if (process_.state() != QProcess::NotRunning) Kill();
  }

 private:
  QProcess process_;
};

TEST_F(ProgramOnPty, KillingTheSimulatorMidScanEndsInACleanDisconnect) {
  SimProcess sim;
  std::string device;
  ASSERT_TRUE(sim.Start({"--mode", "ascii"}, &device)) << "kvx-sim did not start";
  StartProgram(device, true);
  ClickConnect();
  ASSERT_TRUE(main().State().Connected);
  ASSERT_TRUE(QTest::qWaitFor([&] { return main().Version()->text() == "1.40"; }, DeadlineMs));
  QTest::qWait(300);  // mid-scan

  sim.Kill();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !main().State().Connected; }, DeadlineMs));
  EXPECT_EQ(main().StartBt()->text(), "Connect");
  EXPECT_FALSE(port_.IsOpen());
  EXPECT_FALSE(timer1_.Enabled());
  QTest::qWait(1500);  // no second report, no revival
  EXPECT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_FALSE(main().State().Connected);
}

}  // namespace
