// The serial-settings dialog: its RTU rule, OK with the stop-bit rule and the settings
// file, the write of register 0x4820 with its disconnect, the factory reset after a
// restore-default command, and files that cannot be written.
#include <QRadioButton>
#include <QTest>
#include <optional>

#include "AppFixture.h"
#include "FileFaults.h"
#include "link/GuardWords.h"
#include "service/KVXSET.h"

namespace {

using SerialSettings = AppFixture;

constexpr int CommSettingRegister = 0x4820;
constexpr int ResetCommandRegister = 0x47F2;

// ModBus comes first because choosing RTU sets the bit length to index 1 by itself; clicked later,
// it would overwrite the choice made here. The bit length is set through the group and not by a
// button click, since RTU leaves the group disabled and click() on a disabled button does nothing.
void Choose(TRMQ1& d, const TCommSettings& s) {
  d.ModBus()->Button(s.ModBusIndex)->click();
  d.ComBitLen()->SetItemIndex(s.BitLenIndex);
  d.ComBaudRate()->Button(s.BaudIndex)->click();
  d.ComParity()->Button(s.ParityIndex)->click();
  d.ComStopBit()->Button(s.StopBitIndex)->click();
  d.ComAddr()->SetValue(s.Address);
}

// Copies the matching requests in the order the simulator recorded them. Callers compare the count
// with 1, so a repeated write fails a test just as a lost one does.
std::vector<kvxsim::TSimRequest> WritesOf(const kvxsim::TSimController& sim, int reg) {
  std::vector<kvxsim::TSimRequest> writes;
  for (const auto& r : sim.Requests())
    if (r.IsWrite() && r.Register == reg) writes.push_back(r);
  return writes;
}

TEST_F(SerialSettings, CommSetupOpensTheDialogOnlyWhileConnected) {
  Start();
  QPushButton* commSetup = main().Controls().Get<QPushButton>("CommSetupBt");
  commSetup->click();
  EXPECT_FALSE(rmq().isVisible());
  EXPECT_TRUE(boxes_->Shown.empty());
  ConnectAndRun();
  commSetup->click();
  EXPECT_TRUE(rmq().isVisible());
  // focusWidget() gives the child that holds the focus within this window, so the check does not
  // depend on the dialog being the active window.
  EXPECT_EQ(rmq().focusWidget(), rmq().OKBt1());
}

// Going back to ASCII does not bring an earlier bit length back: index 1 from the RTU click stays,
// and only the lock on the group is lifted.
TEST_F(SerialSettings, RtuChoosesEightBitsAndGreysThemAsciiEnablesThemAgain) {
  Start();
  rmq().ModBus()->Button(1)->click();
  EXPECT_EQ(rmq().ComBitLen()->ItemIndex(), 1);
  EXPECT_FALSE(rmq().ComBitLen()->isEnabled());
  rmq().ModBus()->Button(0)->click();
  EXPECT_EQ(rmq().ComBitLen()->ItemIndex(), 1);
  EXPECT_TRUE(rmq().ComBitLen()->isEnabled());
}

struct OkCase {
  const char* name;
  TCommSettings chosen;  // {Address, Baud, Parity, BitLen, StopBit, ModBus}
  // Stop-bit index after OK, 0 for one stop bit and 1 for two. It differs from the chosen index
  // where the stop-bit rule steps in.
  int stopBitAfter;
  // Exact bytes expected in the file. The test also converts them to the expected posted word, so
  // file and register must carry the same number.
  QByteArray line;
};

class SerialSettingsOk : public AppFixture, public ::testing::WithParamInterface<OkCase> {};

TEST_P(SerialSettingsOk, WritesTheWordAndPostsIt) {
  const OkCase& c = GetParam();
  Start();
  ConnectAndRun();
  main().CommSetupBtClick(nullptr);
  Choose(rmq(), c.chosen);
  // The simulated clock is not advanced after this click, so the checks below see the word posted
  // and still pending, before any answer from the controller.
  rmq().OKBt1()->click();

  EXPECT_EQ(rmq().ComStopBit()->ItemIndex(), c.stopBitAfter);
  EXPECT_EQ(SettingsFileContent(), c.line);
  EXPECT_FALSE(rmq().isVisible());
  EXPECT_EQ(state().Board.CommSettingWord, c.line.trimmed().toInt());
  EXPECT_TRUE(state().Board.CommSettingPending);
  EXPECT_TRUE(state().Board.WritePending);
  EXPECT_TRUE(boxes_->Shown.empty());
}

// The word is address * 256, plus 128 for seven data bits, baud index * 16, parity index * 4, 2
// for RTU and 1 for one stop bit. Factory gives 256 + 128 + 32 + 4 + 1 = 421; address 17 in RTU
// gives 4352 + 48 + 4 + 2 + 1 = 4407. Eight bits with parity are forced to one stop bit and seven
// without parity to two; the last two cases show combinations that are left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialSettingsOk,
    ::testing::Values(OkCase{"Factory", {1, 2, 1, 0, 0, 0}, 0, "421\r\n"},
                      OkCase{"EightBitsWithParityTakeOneStopBit", {17, 3, 1, 1, 1, 1}, 0, "4407\r\n"},
                      OkCase{"SevenBitsWithoutParityTakeTwo", {1, 2, 0, 0, 0, 0}, 1, "416\r\n"},
                      OkCase{"EightNoneTwoStays", {1, 2, 0, 1, 1, 0}, 1, "288\r\n"},
                      OkCase{"SevenOddTwoStays", {1, 2, 2, 0, 1, 0}, 1, "424\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SerialSettings, AcknowledgedWriteCopiesTheSettingsAndDisconnects) {
  Start();
  ConnectAndRun(1000);
  main().CommSetupBtClick(nullptr);
  // Two stop bits are asked for together with eight bits and parity. OK reduces them to one, hence
  // the word 4407 and stop-bit index 0 in the port controls further down.
  Choose(rmq(), {17, 3, 1, 1, 1, 1});
  rmq().OKBt1()->click();
  // The port controls change only with the acknowledgement.
  EXPECT_TRUE(main().ComProtocol()->isChecked());

  clock_.Advance(1000);
  const auto writes = WritesOf(sim(), CommSettingRegister);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].Value, 4407);
  EXPECT_FALSE(state().Board.CommSettingPending);
  EXPECT_FALSE(state().Connected);
  EXPECT_FALSE(port_.IsOpen());
  EXPECT_FALSE(state().DeferUiReset);
  EXPECT_EQ(main().StartBt()->text(), "Connect");
  EXPECT_EQ(Lamp(), clGray);
  EXPECT_FALSE(timer1_.Enabled());
  EXPECT_FALSE(main().ComProtocol()->isChecked());
  EXPECT_EQ(main().ComAddr()->Value(), 17);
  EXPECT_EQ(main().ComBaudrate()->ItemIndex(), 3);
  EXPECT_EQ(main().ComDataLen()->ItemIndex(), 1);
  EXPECT_EQ(main().ComStopBit()->ItemIndex(), 0);

  // The next connect opens with the new settings.
  ClickStart();
  // Baud index 3 means 19200 and bit-length index 1 means eight data bits.
  EXPECT_EQ(port_.LastSettings().Baud, 19200);
  EXPECT_EQ(port_.LastSettings().DataBits, 8);
}

TEST_F(SerialSettings, FailedWriteKeepsTheOldFileShowsTheErrorAndPostsNothing) {
  PutSettingsFile("4407\r\n");
  Start();
  ConnectAndRun();
  main().CommSetupBtClick(nullptr);
  // These choices make the word 421, unlike the 4407 on disk, so a write that got through would be
  // noticed.
  Choose(rmq(), {1, 2, 1, 0, 0, 0});
  {
    // The limit is scoped to the click alone, so it is lifted again before the checks.
    TScopedNoFileGrowth noGrowth;
    rmq().OKBt1()->click();
  }
  EXPECT_EQ(SettingsFileContent(), QByteArray("4407\r\n"));
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Kind, TRecordingMessageBoxes::TKind::Error);
  EXPECT_TRUE(rmq().isVisible());
  EXPECT_FALSE(state().Board.CommSettingPending);
  EXPECT_FALSE(state().Board.WritePending);
  // Hidden files are listed too, so a leftover temporary with a leading dot would also fail this.
  EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{SettingsFileName});
}

TEST_F(SerialSettings, DirectoryInThePlaceOfTheFileFailsTheSameWay) {
  Start();
  // The directory appears only after Start, because start-up reads the settings file as well and
  // would add an error box of its own to the count.
  ASSERT_TRUE(QDir().mkdir(SettingsFileName));
  ConnectAndRun();
  main().CommSetupBtClick(nullptr);
  rmq().OKBt1()->click();
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Text, "File access denied");
  EXPECT_TRUE(rmq().isVisible());
  EXPECT_FALSE(state().Board.CommSettingPending);
}

TEST_F(SerialSettings, ReadOnlyFileSystemDeniesAccessKeepsTheFileAndSendsNothing) {
  // The order matters: the file is put on the new mount while it is still writable, and the mount
  // turns read-only before OK tries to write.
  TScopedTmpfs fs(cwd_.path().toStdString(), 64 * 1024);
  if (!fs.Ok()) GTEST_SKIP() << "cannot mount a file system here: " << fs.Error();
  PutSettingsFile("4407\r\n");
  ASSERT_TRUE(fs.MakeReadOnly());
  Start();
  ConnectAndRun();
  main().CommSetupBtClick(nullptr);
  Choose(rmq(), {1, 2, 1, 0, 0, 0});
  rmq().OKBt1()->click();
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Text, "File access denied");
  EXPECT_TRUE(rmq().isVisible());
  EXPECT_FALSE(state().Board.CommSettingPending);
  EXPECT_FALSE(state().Board.WritePending);
  // A posted word reaches the controller within one simulated second in the acknowledged case, so
  // two seconds without a write show that nothing was posted.
  clock_.Advance(2000);
  EXPECT_TRUE(WritesOf(sim(), CommSettingRegister).empty());
  EXPECT_EQ(SettingsFileContent(), QByteArray("4407\r\n"));
}

class FactoryReset : public AppFixture {
 protected:
  // Address 2, RTU, 8N2, 9600: the settings file and the controller agree.
  void StartOnRtuAddress2() {
    // 546 is 2 * 256 for the address, 32 for baud index 2 and 2 for RTU; the bits for parity,
    // seven data bits and one stop bit are clear.
    PutSettingsFile("546\r\n");
    Start({"COM1"}, {}, PacedSim(false, 2));
    ConnectAndRun(1000);
    // The version text arrives from the controller, so it proves that both sides really talk with
    // these settings. A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(main().Version()->text(), "1.40");
  }
  // Puts the command straight into the shared state without going through the dialog's controls.
  // The tests then advance the clock to have it sent.
  void PostRestoreDefault() {
    state().TuneShown = true;
    state().Board.Post(ResetCommandRegister, DeliveredRestoreDefaultWord);
    state().Board.FirstWritePending = true;
  }
};

TEST_F(FactoryReset, RestoreDefaultRewritesTheFileAndSwitchesFramingOnTheOpenPort) {
  StartOnRtuAddress2();
  PostRestoreDefault();
  clock_.Advance(500);
  ASSERT_EQ(WritesOf(sim(), ResetCommandRegister).size(), 1u);

  EXPECT_EQ(SettingsFileContent(), QByteArray("421\r\n"));
  EXPECT_EQ(rmq().Choices(), TCommSettingWord::Factory());
  EXPECT_TRUE(rmq().ComBitLen()->isEnabled());
  EXPECT_TRUE(main().ComProtocol()->isChecked());
  EXPECT_EQ(main().ComAddr()->Value(), 1);
  EXPECT_TRUE(state().Connected);
  EXPECT_TRUE(port_.IsOpen());
  // Still the first opening: unlike an acknowledged write of the settings register, the reset
  // changes the framing without closing the port.
  EXPECT_EQ(port_.OpenCount(), 1);

  // The following requests go out in ASCII to station 1 on the same port (which the
  // controller, still in RTU, does not answer).
  EXPECT_EQ(state().Link.TxFrame.substr(0, 3), ":01");
  // TxFrame alone could be a frame left from before, so the growing byte count is what proves that
  // new requests are still being sent.
  const uint64_t before = port_.BytesWritten();
  clock_.Advance(3100);  // its time-out and the pause: the chain goes on
  EXPECT_GT(port_.BytesWritten(), before);
  EXPECT_EQ(state().Link.TxFrame.substr(0, 3), ":01");
}

// The controller has taken its factory settings: the dialog and the link follow them
// although the file cannot be written, its error is shown once, and the scan goes on.
class UnwritableFactoryReset : public FactoryReset, public ::testing::WithParamInterface<bool> {};

TEST_P(UnwritableFactoryReset, AppliesTheSettingsShowsTheErrorOnceAndTheScanGoesOn) {
  const bool readOnlyFileSystem = GetParam();
  // Optional because only one of the two cases mounts anything, while the mount has to last until
  // the end of the test.
  std::optional<TScopedTmpfs> fs;
  if (readOnlyFileSystem) {
    fs.emplace(cwd_.path().toStdString(), 64 * 1024);
    if (!fs->Ok()) GTEST_SKIP() << "cannot mount a file system here: " << fs->Error();
  }
  // Runs after the mount, so that the settings file lands on it, and before the fault is set up,
  // so that start-up can still read 546 and connect.
  StartOnRtuAddress2();
  if (readOnlyFileSystem) {
    ASSERT_TRUE(fs->MakeReadOnly());
  } else {
    ASSERT_TRUE(QFile::remove(SettingsFileName));
    ASSERT_TRUE(QDir().mkdir(SettingsFileName));
  }
  PostRestoreDefault();
  clock_.Advance(500);
  ASSERT_EQ(WritesOf(sim(), ResetCommandRegister).size(), 1u);
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Kind, TRecordingMessageBoxes::TKind::Error);
  EXPECT_EQ(boxes_->Shown[0].Text, "File access denied");
  EXPECT_EQ(rmq().Choices(), TCommSettingWord::Factory());
  EXPECT_TRUE(main().ComProtocol()->isChecked());
  EXPECT_EQ(main().ComAddr()->Value(), 1);

  // The next requests go out in ASCII to station 1 on the open port, time-out after
  // time-out (the controller is still in RTU), with no second message.
  const uint64_t before = port_.BytesWritten();
  // Long enough for more than one time-out, since 3100 ms covers one with its pause; an error
  // raised again by the continuing scan would be counted below.
  clock_.Advance(5000);
  EXPECT_GT(port_.BytesWritten(), before);
  EXPECT_EQ(state().Link.TxFrame.substr(0, 3), ":01");
  EXPECT_TRUE(state().Connected);
  EXPECT_EQ(boxes_->Shown.size(), 1u);
  if (readOnlyFileSystem) {
    EXPECT_EQ(SettingsFileContent(), QByteArray("546\r\n"));
  }
}

// The operator pressed the command in the calibration dialog: its error box stands over
// that dialog, so closing it leaves the dialog in front.
TEST_F(FactoryReset, UnwritableFileErrorStandsOverTheActiveCalibrationDialog) {
  StartOnRtuAddress2();
  ASSERT_TRUE(QFile::remove(SettingsFileName));
  ASSERT_TRUE(QDir().mkdir(SettingsFileName));
  QWidget* tune = windows_.TUNE.get();
  tune->show();
  tune->activateWindow();
  // Activation is asynchronous. Without this wait the error could be raised before the dialog is
  // the active window, and the owner check would depend on timing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(tune));
  PostRestoreDefault();
  clock_.Advance(500);
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Text, "File access denied");
  EXPECT_EQ(boxes_->Shown[0].Owner, tune);
}

// false puts a directory in the place of the file, true makes the whole file system read-only.
INSTANTIATE_TEST_SUITE_P(Files, UnwritableFactoryReset, ::testing::Values(false, true),
                         [](const auto& info) {
                           return std::string(info.param ? "ReadOnlyFileSystem"
                                                         : "DirectoryInItsPlace");
                         });

}  // namespace
