// Start-up: the five windows, the port list from the registry data, the scaling, and
// the settings file read into the serial-settings dialog and the port controls when the
// main window is first shown.
#include <QScreen>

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

}  // namespace
