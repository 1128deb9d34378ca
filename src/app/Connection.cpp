// Connect and disconnect with the one button, the port's close event, the first request
// and the blinking of the connection and auto-tuning lamps.
#include <QLabel>
#include <QPushButton>

#include "app/Main.h"
#include "app/Module.h"
#include "link/LineChoices.h"
#include "platform/ComboBox.h"
#include "platform/Shape.h"

namespace {

constexpr int FirstRequestDelayMs = 200;
constexpr int BlinkIntervalMs = 500;
constexpr TColor LampGreen = clLime;  // red 0, green 255, blue 0
constexpr TColor LampRed = clRed;
constexpr TColor LampGrey = clGray;

}  // namespace

TLineSettings TMainProg::LineSettingsFromControls() {
  TLineSettings line;
  const int baud = comBaudrate_->ItemIndex();
  // Any other index leaves the port's baud rate as it was.
  if (baud >= 0 && baud < BaudChoiceCount) baud_ = BaudChoices[baud].Bps;
  line.Baud = baud_;
  switch (comParity_->ItemIndex()) {
    case 0: line.Parity = TParity::None; break;
    case 1: line.Parity = TParity::Even; break;
    default: line.Parity = TParity::Odd; break;
  }
  line.DataBits = comDataLen_->ItemIndex() + 7;
  line.StopBits = comStopBit_->ItemIndex() + 1;
  return line;
}

// The device of the chosen port; a port the registry lists without a device is opened
// by its name, which fails on a real line as an absent port does.
std::string TMainProg::ChosenDevice() const {
  const int item = comPort_->ItemIndex();
  if (item < 0 || item >= MaxComPort) return {};
  const int n = module_.Connection.ComPortNumbers[item + 1];
  if (n < 1) return {};
  const auto found = module_.Ports.Devices.find(n);
  return found != module_.Ports.Devices.end() ? found->second : "COM" + std::to_string(n);
}

void TMainProg::StartBtClick(QObject*) {
  TSharedState& s = State();
  s.FourChannelModel = false;
  s.ChannelCount = 8;
  s.Board.DropPending();
  if (s.Connected) {
    Disconnect();
    return;
  }

  engine_->BeginConnection();
  const std::string device = ChosenDevice();
  const bool opened = !device.empty() && engine_->OpenPort(device, LineSettingsFromControls());
  if (!opened) module_.MessageBoxes->MessageBox(this, "Com port not exist", "Warning", MB_OK);

  if (opened) {
    s.Connected = true;
    startBt_->setText("Disconnect");
    timer1_.SetInterval(FirstRequestDelayMs);
    timer1_.SetEnabled(true);
    ShowOnlineControls(true);
  } else {
    Disconnect();
  }
  module_.Connection.FirstTick = true;
}

void TMainProg::ResetConnectionUi() {
  startBt_->setText("Connect");
  ShowOnlineControls(false);
  connectStatus_->SetBrushColor(LampGrey);
}

void TMainProg::Disconnect() {
  TSharedState& s = State();
  s.Connected = false;
  // From inside reply handling the reset waits for the port's close event.
  if (!s.DeferUiReset) ResetConnectionUi();
  timer1_.SetEnabled(false);
  engine_->ClosePort();
}

void TMainProg::ApdComPort1PortClose() {
  TSharedState& s = State();
  if (!s.DeferUiReset) return;
  s.DeferUiReset = false;
  ResetConnectionUi();
}

void TMainProg::PortFailed(const std::string& message) {
  // The port has closed itself; without this the window would stay "connected" with a
  // blinking lamp and no request in flight.
  const bool wasConnected = State().Connected;
  Disconnect();
  if (wasConnected) module_.MessageBoxes->ShowError(this, QString::fromStdString(message));
}

void TMainProg::Timer1Timer() {
  TSharedState& s = State();
  TConnectionState& c = module_.Connection;
  if (s.Connected) {
    if (c.FirstTick) {
      timer1_.SetInterval(BlinkIntervalMs);
      c.FirstTick = false;
      SendScanRead();
    }
    ++c.BlinkCount;
  }
  const bool lit = c.BlinkCount % 2 != 0;
  for (int n = 1; n <= s.ChannelCount && n <= 8; ++n) {
    atLeds_[n]->setVisible(module_.Panels.AtRunning[n] && lit);
  }
  if (!lit) connectStatus_->SetBrushColor(LampGrey);
  else connectStatus_->SetBrushColor(s.Link.LinkState == LinkStateOk ? LampGreen : LampRed);
}
