// Connect and disconnect with the one button, the first request on the first tick, the
// firmware version, the connection lamp, and a device that vanishes while connected.
#include <QLabel>

#include "AppFixture.h"

namespace {

using Connection = AppFixture;

// The register asked for first after connecting. The tests also set it in the simulator to choose
// the version the window shows.
constexpr int VersionRegister = 0x47F1;

// Follows the start of a connection in steps of the hand-driven clock: the click opens the port,
// the first tick comes 200 ms later, and from then on timer1_ is back at 500 ms.
TEST_F(Connection, OpensWithTheChosenLineSettingsAndSendsNothingDuringTheClick) {
  Start({"COM1", "COM3", "COM4"});
  // The choices are list positions: 6 is 115200 baud, 2 is odd parity, 1 is 8 data bits, and 1 is
  // 2 stop bits.
  main().ComBaudrate()->SetItemIndex(6);
  main().ComParity()->SetItemIndex(2);
  main().ComDataLen()->SetItemIndex(1);
  main().ComStopBit()->SetItemIndex(1);

  ClickStart();
  ASSERT_TRUE(port_.IsOpen());
  EXPECT_EQ(port_.LastDevice(), "COM1");
  EXPECT_EQ(port_.LastSettings().Baud, 115200);
  EXPECT_EQ(port_.LastSettings().Parity, TParity::Odd);
  EXPECT_EQ(port_.LastSettings().DataBits, 8);
  EXPECT_EQ(port_.LastSettings().StopBits, 2);
  EXPECT_EQ(main().StartBt()->text(), "Disconnect");
  EXPECT_EQ(port_.BytesWritten(), 0u);

  // At 199 ms the line is still silent; the one millisecond after it completes the 200 and brings
  // the first bytes.
  clock_.Advance(199);
  EXPECT_EQ(port_.BytesWritten(), 0u);
  clock_.Advance(1);
  EXPECT_GT(port_.BytesWritten(), 0u);
  EXPECT_EQ(timer1_.Interval(), 500);
  clock_.Advance(50);  // the request's last byte reaches the controller
  ASSERT_FALSE(sim().Requests().empty());
  EXPECT_EQ(sim().Requests()[0].Register, VersionRegister);
  EXPECT_EQ(sim().Requests()[0].Value, 1);
}

TEST_F(Connection, ParityChoicesMapToTheLine) {
  Start();
  for (auto [index, parity] : {std::pair{0, TParity::None}, std::pair{1, TParity::Even},
                               std::pair{2, TParity::Odd}}) {
    main().ComParity()->SetItemIndex(index);
    ClickStart();
    EXPECT_EQ(port_.LastSettings().Parity, parity);
    // The second click disconnects, so the next round opens the port anew with its own parity.
    // Without it the next click would disconnect instead of opening.
    ClickStart();
  }
}

TEST_F(Connection, VersionReplyIsShownAndTheBoxBecomesReadOnly) {
  Start();
  EXPECT_EQ(main().Version()->text(), "0.40");
  // Shown in hexadecimal digits: high byte 01 gives the 1 before the point, low byte 0A gives the
  // 0A after it.
  link_->Registers().Set(VersionRegister, 0x010A);
  ConnectAndRun(1000);
  EXPECT_EQ(main().Version()->text(), "1.0A");
  EXPECT_TRUE(main().Version()->isReadOnly());
  // Then the scan cycle: the monitor block from step 0.
  const std::vector<int> regs = ReadRegisters();
  // regs[0] is the version read, so the scan cycle starts at regs[1].
  ASSERT_GE(regs.size(), 4u);
  EXPECT_EQ(regs[1], 0x4700);
  EXPECT_EQ(regs[2], 0x4708);
  EXPECT_EQ(regs[3], 0x4770);
}

TEST_F(Connection, FailedOpenShowsTheWarningAndLeavesTheWindowDisconnected) {
  Start();
  port_.FailNextOpen("no such device");
  ClickStart();
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Kind, TRecordingMessageBoxes::TKind::Message);
  EXPECT_EQ(boxes_->Shown[0].Text, "Com port not exist");
  EXPECT_EQ(boxes_->Shown[0].Caption, "Warning");
  EXPECT_EQ(boxes_->Shown[0].Flags, MB_OK);
  EXPECT_EQ(main().StartBt()->text(), "Connect");
  EXPECT_FALSE(state().Connected);
  EXPECT_FALSE(timer1_.Enabled());
  EXPECT_EQ(Lamp(), clGray);
  // Ten timer periods pass without a byte, so the failed open has left nothing running.
  clock_.Advance(5000);
  EXPECT_EQ(port_.BytesWritten(), 0u);
}

TEST_F(Connection, EveryPressClearsThePendingWriteWithItsPairAndTheFourChannelModel) {
  Start();
  // The first press connects and the second disconnects. The state is spoiled again before each
  // one, and the clock stands still, so the press itself must do the clearing.
  for (bool connecting : {true, false}) {
    state().Board.FirstWritePending = true;  // a lock-code pair cut short
    state().Board.SecretWriteMode = true;
    state().Board.Post(0x100A, 2500);
    state().ChannelCount = 4;
    state().FourChannelModel = true;
    ClickStart();
    EXPECT_EQ(state().Connected, connecting);
    EXPECT_FALSE(state().Board.WritePending);
    EXPECT_FALSE(state().Board.FirstWritePending);
    EXPECT_FALSE(state().Board.SecretWriteMode);
    EXPECT_EQ(state().ChannelCount, 8);
    EXPECT_FALSE(state().FourChannelModel);
  }
}

TEST_F(Connection, DisconnectWhileARequestIsInFlightDropsItsReply) {
  Start();
  ConnectAndRun();
  // The 300 ms delay leaves time to disconnect between a request and its reply.
  sim().InjectFault(kvxsim::TSimFault::Delay(300));
  clock_.RunPending();
  const size_t sent = sim().Requests().size();
  clock_.Advance(50);  // the next request is out, its reply 300 ms away
  ASSERT_TRUE(state().Link.AwaitingReply);
  // Counted before the click, to show that neither a tick nor the late reply brings out another
  // request.
  const size_t before = sim().Requests().size();
  ClickStart();
  EXPECT_FALSE(port_.IsOpen());
  EXPECT_EQ(main().StartBt()->text(), "Connect");
  EXPECT_EQ(Lamp(), clGray);
  EXPECT_FALSE(timer1_.Enabled());
  // Runs well past the delayed reply, which must not light the lamp or restart the scan.
  clock_.Advance(5000);
  EXPECT_EQ(sim().Requests().size(), before);
  EXPECT_GE(before, sent);
  EXPECT_EQ(Lamp(), clGray);
}

// The lamp has colour while BlinkCount is odd and is grey while it is even. Colour checks after a
// long wait therefore first move the clock to an odd count.
TEST_F(Connection, LampBlinksGreenTurnsRedAfterAnAsciiTimeOutAndGreenAgainOnAReply) {
  Start();
  clock_.Advance(1000);  // ticks before any connection: grey
  EXPECT_EQ(Lamp(), clGray);
  ClickStart();
  clock_.Advance(200);  // first tick: lit
  EXPECT_EQ(Lamp(), clLime);
  clock_.Advance(500);
  EXPECT_EQ(Lamp(), clGray);
  clock_.Advance(500);
  EXPECT_EQ(Lamp(), clLime);

  // No reply arrives from here until ClearFaults, so the link runs into its time-out.
  sim().InjectFault(kvxsim::TSimFault::Drop(-1));
  clock_.Advance(2500);  // past one reply time-out of 36 ticks
  ASSERT_EQ(state().Link.LinkState, LinkStateTimeout);
  // With a count of 5 the lamp is lit and no time is added; with 4, one more 500 ms tick makes it
  // 5.
  const int64_t lit = (module_.Connection.BlinkCount % 2) ? 0 : 500;
  clock_.Advance(lit);
  EXPECT_EQ(Lamp(), clRed);
  clock_.Advance(500);
  EXPECT_EQ(Lamp(), clGray);

  // A reconnect keeps it red; the next reply line makes it green.
  ClickStart();
  ClickStart();
  // The first tick after a reconnect comes at 200 ms and adds one. A count of 6 is 7 after that
  // tick; a count of 5 is 6 then and needs 500 ms more to reach 7.
  const int64_t tick = 200 + ((module_.Connection.BlinkCount % 2) ? 500 : 0);
  clock_.Advance(tick);
  EXPECT_EQ(module_.Connection.BlinkCount % 2, 1);
  EXPECT_EQ(Lamp(), clRed);
  sim().ClearFaults();
  clock_.Advance(3000);
  // Moves to the lit phase again, since grey would not tell a recovered link from a failed one.
  clock_.Advance((module_.Connection.BlinkCount % 2) ? 0 : 500);
  EXPECT_EQ(state().Link.LinkState, LinkStateOk);
  EXPECT_EQ(Lamp(), clLime);
}

TEST_F(Connection, AutoTuningLampsBlinkWithTheConnectionLamp) {
  Start();
  // Marked as running directly in the panel state, so no tuning has to be started on the
  // controller. The lamp of channel 4 stays hidden as the counter-check.
  module_.Panels.AtRunning[3] = true;
  ConnectAndRun();
  EXPECT_FALSE(main().ATLED(3)->isHidden());
  EXPECT_TRUE(main().ATLED(4)->isHidden());
  clock_.Advance(500);
  EXPECT_TRUE(main().ATLED(3)->isHidden());
}

TEST_F(Connection, VanishedDeviceShowsOneErrorAndDisconnectsCleanly) {
  Start();
  ConnectAndRun(3000);
  ASSERT_TRUE(state().Connected);
  port_.Fail("Resource error: the device has gone");
  // Ticks fall at 200, 700 and so on up to 2700 and 3200 ms after the click. These 10 ms end at
  // 3010, so the error is reported without waiting for the next tick.
  clock_.Advance(10);
  ASSERT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(boxes_->Shown[0].Kind, TRecordingMessageBoxes::TKind::Error);
  EXPECT_EQ(boxes_->Shown[0].Text, "Resource error: the device has gone");
  EXPECT_FALSE(state().Connected);
  EXPECT_FALSE(port_.IsOpen());
  EXPECT_EQ(main().StartBt()->text(), "Connect");
  EXPECT_EQ(Lamp(), clGray);
  EXPECT_FALSE(timer1_.Enabled());

  const size_t requests = sim().Requests().size();
  clock_.Advance(10000);
  EXPECT_EQ(sim().Requests().size(), requests);
  // Ten more seconds add no second box: the failure is reported once.
  EXPECT_EQ(boxes_->Shown.size(), 1u);
  EXPECT_EQ(clock_.PendingCount(), 0u);  // nothing left ticking: no busy loop

  // The operator connects again and the scan resumes.
  ConnectAndRun(1000);
  EXPECT_TRUE(state().Connected);
  EXPECT_GT(sim().Requests().size(), requests);
}

TEST_F(Connection, AcknowledgedPowerResetDisconnectsAndRestoresTheVersionPanel) {
  Start();
  ConnectAndRun(1000);
  // The window and the two panels are put in the opposite of their expected end state, so the
  // checks below can pass only if the disconnect changes them.
  windows_.TUNE->show();
  QWidget* passwordPanel = main().Controls().Find("PasswordPL");
  QWidget* versionPanel = main().Controls().Find("VersionPL");
  passwordPanel->show();
  versionPanel->hide();
  state().TuneShown = true;
  state().Board.Post(0x481F, 1);
  state().Board.FirstWritePending = true;  // the unlock word goes first

  clock_.Advance(500);
  EXPECT_FALSE(state().Connected);
  EXPECT_FALSE(port_.IsOpen());
  // The reset of the windows has been carried out and is not still waiting.
  EXPECT_FALSE(state().DeferUiReset);
  EXPECT_EQ(main().StartBt()->text(), "Connect");
  EXPECT_EQ(Lamp(), clGray);
  EXPECT_FALSE(windows_.TUNE->isVisible());
  EXPECT_TRUE(passwordPanel->isHidden());
  EXPECT_FALSE(versionPanel->isHidden());
  // The marker stands for a file that cannot be opened; here it shows that the disconnect wrote no
  // settings.
  EXPECT_EQ(SettingsFileContent(), QByteArray("<missing>"));
}

TEST_F(Connection, ClosingTheMainWindowClosesThePortAndWritesNothing) {
  Start();
  ConnectAndRun(1000);
  main().close();
  EXPECT_FALSE(port_.IsOpen());
  // The working folder starts empty, so a settings file found here would have been written by this
  // run.
  EXPECT_EQ(SettingsFileContent(), QByteArray("<missing>"));
}

// The connect button is never pressed here, so the editor must open without a port.
TEST_F(Connection, ProgramSetupShowsTheEditorAlsoWhileNotConnected) {
  Start();
  main().Controls().Get<QPushButton>("ProgramBt")->click();
  EXPECT_TRUE(windows_.Prog->isVisible());
}

}  // namespace
