// Start-up: the five windows, the port list from the registry data, the scaling, and
// the settings file read into the serial-settings dialog and the port controls when the
// main window is first shown.
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QScreen>
#include <cstdio>
#include <functional>

#include "AppFixture.h"

namespace {

using StartUp = AppFixture;

QStringList Items(const TComboBox* box) { return box->Items(); }

TEST_F(StartUp, FiveWindowsExistBeforeTheMainWindowReadsTheSettingsFile) {
  PutSettingsFile("4407\r\n");
  Build();
  EXPECT_EQ(module_.MainProg, windows_.MainProg.get());
  EXPECT_EQ(module_.RMQ1, windows_.RMQ1.get());
  EXPECT_EQ(module_.TUNE, windows_.TUNE.get());
  EXPECT_EQ(module_.SECRET, windows_.SECRET.get());
  EXPECT_EQ(module_.Prog, windows_.Prog.get());
  for (QWidget* w : std::initializer_list<QWidget*>{windows_.RMQ1.get(), windows_.TUNE.get(),
                                                     windows_.SECRET.get(), windows_.Prog.get()})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_EQ(main().windowTitle(), "QUELLIN KVX SETUP PROGRAM (V1.10 Version)");
  EXPECT_EQ(windows_.RMQ1->windowTitle(), "COMPORT PROTOCOL");

  // Not shown yet: the design choices.
  EXPECT_EQ(main().ComBaudrate()->ItemIndex(), 2);
  EXPECT_TRUE(main().ComProtocol()->isChecked());

  main().show();
  EXPECT_EQ(main().ComBaudrate()->ItemIndex(), 3);
  EXPECT_EQ(main().ComAddr()->Value(), 17);
  EXPECT_FALSE(main().ComProtocol()->isChecked());

  // Shown a second time: the file is not read again.
  PutSettingsFile("421\r\n");
  main().hide();
  main().show();
  EXPECT_EQ(main().ComAddr()->Value(), 17);
}

TEST_F(StartUp, TheWindowIsScaledToTheMonitorWidth) {
  Start();
  const int monitor = main().screen()->geometry().width();
  EXPECT_NEAR(main().width(), 1000 * monitor / 1024, 1);
  EXPECT_FALSE(main().Engine().State().Connected);
  EXPECT_EQ(state().iScanStep, 0);
  EXPECT_TRUE(timer1_.Enabled());
  EXPECT_EQ(timer1_.Interval(), 500);
}

TEST_F(StartUp, PortListTakesOnlyComDataInPortOrder) {
  Start({"COM4", "COM0", "COM", "COM3", "LPT1", "COM1X", "COM1", "COM21"});
  EXPECT_EQ(Items(main().ComPort()), (QStringList{"COM1", "COM3", "COM4"}));
  EXPECT_EQ(main().ComPort()->ItemIndex(), 0);
  EXPECT_EQ(module_.Connection.ComPortNumbers[1], 1);
  EXPECT_EQ(module_.Connection.ComPortNumbers[2], 3);
  EXPECT_EQ(module_.Connection.ComPortNumbers[3], 4);
}

TEST_F(StartUp, TwoDigitPortsAreOfferedAndOpenTheirDevice) {
  Start({"COM12", "COM2"}, {{2, "/dev/ttyUSB0"}, {12, "/dev/pts/7"}});
  EXPECT_EQ(Items(main().ComPort()), (QStringList{"COM2", "COM12"}));
  main().ComPort()->SetItemIndex(1);
  ClickStart();
  EXPECT_EQ(port_.LastDevice(), "/dev/pts/7");
}

TEST_F(StartUp, NoPortsGiveAnEmptyListAndConnectFails) {
  Start({});
  EXPECT_EQ(main().ComPort()->count(), 0);
  EXPECT_EQ(main().ComPort()->ItemIndex(), -1);
  ClickStart();
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Text, "Com port not exist");
  EXPECT_EQ(port_.OpenCount(), 0);
}

// The dialog's six choices and what the main window's port controls then show.
struct FileCase {
  const char* name;
  QByteArray content;  // nullptr: no file
  TCommSettings dialog;  // {Address, Baud, Parity, BitLen, StopBit, ModBus}
  bool bitLenEnabled;
  bool errorBox;
};

class SettingsFileAtStart : public AppFixture, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SettingsFileAtStart, FillsDialogAndPortControls) {
  const FileCase& c = GetParam();
  if (!c.content.isNull()) PutSettingsFile(c.content);
  Start();

  EXPECT_EQ(rmq().Choices(), c.dialog);
  EXPECT_EQ(rmq().ComBitLen()->isEnabled(), c.bitLenEnabled);
  EXPECT_EQ(boxes_->Shown.size(), c.errorBox ? 1u : 0u);

  EXPECT_EQ(main().ComBaudrate()->ItemIndex(), c.dialog.BaudIndex);
  EXPECT_EQ(main().ComParity()->ItemIndex(), c.dialog.ParityIndex);
  EXPECT_EQ(main().ComDataLen()->ItemIndex(), c.dialog.BitLenIndex);
  EXPECT_EQ(main().ComStopBit()->ItemIndex(), c.dialog.StopBitIndex);
  EXPECT_EQ(main().ComAddr()->Value(), c.dialog.Address);
  EXPECT_EQ(main().ComProtocol()->isChecked(), c.dialog.ModBusIndex == 0);
  // Reading never creates or rewrites the file.
  EXPECT_EQ(SettingsFileContent(), c.content.isNull() ? QByteArray("<missing>") : c.content);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileAtStart,
    ::testing::Values(
        FileCase{"Factory", "421\r\n", {1, 2, 1, 0, 0, 0}, true, false},
        FileCase{"Rtu8E1Address17", "4407\r\n", {17, 3, 1, 1, 0, 1}, false, false},
        FileCase{"SevenNoneTwo", "416\r\n", {1, 2, 0, 0, 1, 0}, true, false},
        // The RTU rule overrides bit 7; address and lists clamped.
        FileCase{"AllBits", "65535\r\n", {247, 6, 2, 1, 0, 1}, false, false},
        FileCase{"Zero", "0\r\n", {1, 0, 0, 1, 1, 0}, true, false},
        FileCase{"Rtu8N2", "290\r\n", {1, 2, 0, 1, 1, 1}, false, false},
        FileCase{"OnlyFirstLine", "416\r\n4407\r\n", {1, 2, 0, 0, 1, 0}, true, false},
        FileCase{"Missing", QByteArray(), {1, 2, 1, 0, 0, 0}, true, false},
        FileCase{"NotANumber", "abc\r\n", {1, 2, 1, 0, 0, 0}, true, true},
        FileCase{"Empty", "", {1, 2, 1, 0, 0, 0}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, UnreadableSettingsFileShowsTheConversionMessage) {
  PutSettingsFile("12 34\r\n");
  Start();
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Kind, TRecordingMessageBoxes::TKind::Error);
  EXPECT_EQ(boxes_->Shown[0].Text, "'12 34' is not a valid integer value");
  EXPECT_TRUE(main().isVisible());
}

// Resident memory of this process in bytes.
long ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// Settings files a hostile user might leave: the window opens at once, memory stays where
// it was, and the one message box (if any) is short and readable.
struct HostileCase {
  const char* name;
  std::function<void()> make;  // in the current directory
  QString message;             // empty: no box, the file's word 421 is read
};

class HostileSettingsFileAtStart : public AppFixture,
                                   public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSettingsFileAtStart, WindowOpensAtOnceWithAReadableMessage) {
  const HostileCase& c = GetParam();
  c.make();
  const long before = ResidentBytes();
  QElapsedTimer clock;
  clock.start();
  Start();
  EXPECT_LT(clock.elapsed(), 1000);
  // The largest file is 300 MB; a start itself costs some tens of MB under the sanitizers.
  EXPECT_LT(ResidentBytes() - before, 100L * 1024 * 1024);
  EXPECT_TRUE(main().isVisible());
  if (c.message.isEmpty()) {
    EXPECT_TRUE(boxes_->Shown.empty());
  } else {
    ASSERT_EQ(boxes_->Shown.size(), 1u);
    EXPECT_EQ(boxes_->Shown[0].Text, c.message);
  }
  // The factory choices either way (421 is the factory word).
  EXPECT_EQ(rmq().Choices(), (TCommSettings{1, 2, 1, 0, 0, 0}));
}

void WriteBytes(const QByteArray& bytes, qint64 size = -1) {
  QFile f(SettingsFileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  if (size > 0) {  // sparse beyond what was written
    ASSERT_TRUE(f.resize(size));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSettingsFileAtStart,
    ::testing::Values(
        HostileCase{"TenMegabyteLineOfLetters",
                    [] { WriteBytes(QByteArray(10 * 1024 * 1024, 'a')); },
                    "'" + QString(40, 'a') + "...' is not a valid integer value"},
        HostileCase{"LinkToDevZero",
                    [] { ASSERT_EQ(::symlink("/dev/zero", SettingsFileName), 0); },
                    "File access denied"},
        HostileCase{"Fifo", [] { ASSERT_EQ(::mkfifo(SettingsFileName, 0600), 0); },
                    "File access denied"},
        HostileCase{"ThreeHundredMegabytesAfterAValidLine",
                    [] { WriteBytes("421\r\n", 300LL * 1024 * 1024); }, ""},
        HostileCase{"NulInTheLine", [] { WriteBytes(QByteArray("421\0garbage\r\n", 14)); },
                    "'421\\x00garbage' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
