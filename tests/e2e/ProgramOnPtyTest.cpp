// The program on a real pseudo-terminal: the main window with the Qt serial port and Qt
// timers, the simulated controller at the other end (in this process, to read its record
// of requests, or the kvx-sim tool, to be killed mid-scan), and the operator's click on
// "Connect".
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "SimProcess.h"
#include "WindowsOnPty.h"
#include "link/ScanTable.h"
#include "platform/PortRegistry.h"

namespace {

constexpr int DeadlineMs = 15000;

// The scan after connect at lock level 0, step by step: the version, the monitor block
// (steps 7 to 11 skipped), the parameter and calibration blocks once, then the monitor
// block again, in a program-status pass (phase 0) and a plain pass.
std::vector<int> ScanStartRegisters() {
  std::vector<int> steps = {VersionScanStep};
  auto add = [&](int from, int to) {
    for (int s = from; s <= to; ++s) steps.push_back(s);
  };
  add(0, 6);
  add(ParamScanBase, TuneScanBase + 11);
  add(0, 6);
  add(0, 6);

  TSharedState state;
  std::vector<int> regs;
  int monitorPasses = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] == 0) state.ProgStatusPass = (monitorPasses++ == 1);
    regs.push_back(ScanTableEntry(steps[i], state).Register);
  }
  return regs;
}

class ProgramOnPty : public WindowsOnPty {
 protected:
  void StartProgram(const std::string& device, bool ascii) {
    WindowsOnPty::StartProgram(device);
    main().ComProtocol()->setChecked(ascii);
  }

  void ClickConnect() { QTest::mouseClick(main().StartBt(), Qt::LeftButton); }
};

struct Framing {
  const char* name;
  bool ascii;
};

class ScanOnPty : public ProgramOnPty, public ::testing::WithParamInterface<Framing> {};

TEST_P(ScanOnPty, ConnectReadsTheVersionAndScansInTableOrder) {
  kvxsim::TSimConfig config;
  config.Ascii = GetParam().ascii;
  ASSERT_NO_FATAL_FAILURE(StartServer(config));
  StartProgram(server_->SlavePath(), GetParam().ascii);

  ClickConnect();
  ASSERT_TRUE(main().State().Connected) << "could not open " << server_->SlavePath();
  EXPECT_EQ(main().StartBt()->text(), "Disconnect");
  EXPECT_TRUE(QTest::qWaitFor([&] { return main().Version()->text() == "1.40"; }, DeadlineMs));
  EXPECT_TRUE(main().Version()->isReadOnly());
  const std::vector<int> expected = ScanStartRegisters();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return server_->Sim().Requests().size() >= expected.size(); }, DeadlineMs));

  std::vector<int> regs;
  for (const auto& r : server_->Sim().Requests()) {
    EXPECT_TRUE(r.Valid && r.IsRead());
    if (regs.size() < expected.size()) regs.push_back(r.Register);
  }
  EXPECT_EQ(regs, expected);
  EXPECT_TRUE(boxes_->Shown.empty());

  ClickConnect();  // "Disconnect"
  EXPECT_FALSE(main().State().Connected);
  EXPECT_EQ(main().StartBt()->text(), "Connect");
}

INSTANTIATE_TEST_SUITE_P(Framings, ScanOnPty,
                         ::testing::Values(Framing{"Ascii", true}, Framing{"Rtu", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A device named in ports.conf by a path that is no UTF-8 (a Latin-1 byte in a link's
// name) is the device the program opens.
TEST_F(ProgramOnPty, ADevicePathThatIsNoUtf8InThePortMapConnects) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  const std::string link = QFile::encodeName(cwd_.path()).toStdString() + "/tty\xE9";
  ASSERT_EQ(::symlink(server_->SlavePath().c_str(), link.c_str()), 0);
  {
    QFile map(cwd_.filePath("ports.conf"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write(QByteArray::fromStdString("COM2 = " + link + "\n"));
  }
  const TComPortDevices ports = LoadComPorts(cwd_.path(), {}).Ports;
  ASSERT_EQ(ports, (TComPortDevices{{2, link}}));
  StartProgram(ports.at(2), true);
  ClickConnect();
  ::unlink(link.c_str());  // a name QTemporaryDir could not remove; the open port stays
  ASSERT_TRUE(main().State().Connected);
  EXPECT_TRUE(boxes_->Shown.empty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return main().Version()->text() == "1.40"; }, DeadlineMs));
}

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
