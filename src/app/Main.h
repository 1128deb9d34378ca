// The main window: the port bar, the channel panels and the button bar. It owns the
// serial port's link (TLinkEngine), Timer1 and Timer2, answers the link's routed replies
// and reads the link's settings from its own port controls.
//
// Its handlers are defined by the subsystem that owns them:
//   app/Main.cpp, Connection.cpp, SerialSettings.cpp
//             start-up and close, connect and disconnect, the lamps, the serial settings
//   panels/MainProgPanels.cpp       the channel panels' clicks, entries and routed replies
//   rampsoak/RampSoakMain.cpp       the ramp/soak store and upload
//   service/HiddenAccess.cpp        the hidden access and the calibration values
//   service/LockCodesMain.cpp       the lock password and the lock codes
// The panels keep their own objects in TPanelsPart, created by CreatePanelsPart in
// FormCreate, after the port list and before the button panels are filled (the ramp/soak
// seam is wired onto it then); the part goes before the controls do.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "forms/ControlIndex.h"
#include "forms/MainProgHandlers.h"
#include "link/LinkEngine.h"
#include "link/LinkReceiver.h"
#include "link/LinkSettings.h"
#include "link/RegisterValue.h"
#include "platform/SerialPort.h"
#include "platform/Timer.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TComboBox;
class TShape;
class TSpinEdit;
struct TModule;
class TMainProg;

struct TPanelsPart;
std::shared_ptr<TPanelsPart> CreatePanelsPart(TMainProg& main);
// The scan's start pattern and step of the editor's channel go to the editor.
void WireRampSoak(TMainProg& main);

class TMainProg : public QWidget,
                  public IMainProgHandlers,
                  public ILinkReceiver,
                  public ILinkSettings {
  Q_OBJECT

 public:
  // Builds the window's controls and runs FormCreate. The port and the timers outlive
  // the window.
  TMainProg(TModule& module, ISerialPort& port, ITimer& timer1, ITimer& timer2,
            QWidget* parent = nullptr);
  ~TMainProg() override;

  TModule& Module() { return module_; }
  TSharedState& State();
  TLinkEngine& Engine() { return *engine_; }
  ISerialPort& ApdComPort1() { return port_; }
  ITimer& Timer1() { return timer1_; }
  ITimer& Timer2() { return timer2_; }
  const TControlIndex& Controls() const { return controls_; }

  TPanelsPart* PanelsPart() { return panelsPart_.get(); }

  // --- start-up, connection and lamp (app/) ---
  void FormCreate();
  void FormShow();  // once, when first shown: the settings file into RMQ1 and here
  void FormClose();
  void StartBtClick(QObject* Sender) override;
  void ProgramBtClick(QObject* Sender) override;
  void CommSetupBtClick(QObject* Sender) override;
  void Disconnect() override;
  void ApdComPort1PortClose();
  void Timer1Timer();
  void SendScanRead() { engine_->SendScanRead(); }
  void NextScanStep() { engine_->NextScanStep(); }

  // The serial settings (RMQ1's six choices) into the port controls; the factory reset.
  void CopyCommSettings() override;
  void FactoryResetCommSettings() override;
  void PowerResetDone() override;

  // The firmware version reply: shown, and read-only from then on.
  void ShowVersion(const std::string& text) override;

  void PortClosed() override { ApdComPort1PortClose(); }
  // The device failed or vanished while connected: its error once, then disconnected.
  void PortFailed(const std::string& message) override;
  void ShowEscapedError(const std::string& message) override;

  // ILinkSettings: read at every request.
  bool AsciiMode() const override;
  int StationAddress() const override;
  int BaudIndex() const override;

  // Register value text; ParseValue honours the module's ParseUnsigned.
  std::string FormatValue(TRegisterValue value, int decimals) const;
  int32_t ParseValue(const std::string& text, int decimals) const;

  // --- channel panels (panels/) ---
  void FillButtonPanels();
  void ShowMonitorStep() override;
  void ShowParamStep() override;
  void ShowOnlineControls(bool online);
  std::string SensorErrorText(TRegisterValue value);
  void ShowChannels5To8(bool show);
  void ShowButtonGroup(int group, int channel, int selection);
  void AT1Click(QObject* Sender) override;
  void RUN1Click(QObject* Sender) override;
  void RangeHi1KeyPress(QObject* Sender, char& Key) override;
  void Input1Change(QObject* Sender) override;
  void ProgDispSV2Change(QObject* Sender) override;
  void DEGCClick(QObject* Sender) override;

  // --- ramp/soak programs (rampsoak/) ---
  void StoreProgStep() override;
  void SendNextProgWord() override;
  void UploadAcknowledged() override;
  void UploadInterrupted() override;
  void DownloadIncomplete() override;

  // --- service functions (service/) ---
  void HandleSecretStep() override;
  void ShowTuneValue() override;
  void VersionPLDblClick(QObject* Sender) override;
  void PasswordChange(QObject* Sender) override;
  void LockPasswordKeyPress(QObject* Sender, char& Key) override;
  void SecretSetupBtClick(QObject* Sender) override;

  // The port controls and the lamp, for the subsystems and tests.
  TComboBox* ComPort() const { return comPort_; }
  TComboBox* ComBaudrate() const { return comBaudrate_; }
  TComboBox* ComParity() const { return comParity_; }
  TComboBox* ComDataLen() const { return comDataLen_; }
  TComboBox* ComStopBit() const { return comStopBit_; }
  QCheckBox* ComProtocol() const { return comProtocol_; }
  TSpinEdit* ComAddr() const { return comAddr_; }
  QPushButton* StartBt() const { return startBt_; }
  TShape* ConnectStatus() const { return connectStatus_; }
  QLineEdit* Version() const { return version_; }
  QLabel* ATLED(int channel) const { return atLeds_.at(channel); }

 signals:
  // The window has been closed: the program ends.
  void Closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ResolveControls();
  void ResetConnectionUi();
  TLineSettings LineSettingsFromControls();
  std::string ChosenDevice() const;
  // The owner of a box that no dialog's own handler raised.
  QWidget* ActiveWindowOrMain();

  TModule& module_;
  ISerialPort& port_;
  ITimer& timer1_;
  ITimer& timer2_;
  TControlIndex controls_;
  std::unique_ptr<TLinkEngine> engine_;
  bool shown_ = false;
  int baud_ = 9600;  // the port's baud rate: kept when the baud choice is out of range

  TComboBox* comPort_ = nullptr;
  TComboBox* comBaudrate_ = nullptr;
  TComboBox* comParity_ = nullptr;
  TComboBox* comDataLen_ = nullptr;
  TComboBox* comStopBit_ = nullptr;
  QCheckBox* comProtocol_ = nullptr;
  bool asciiMode_ = true;  // comProtocol_ checked, kept from its signal: read for every frame
  TSpinEdit* comAddr_ = nullptr;
  QPushButton* startBt_ = nullptr;
  TShape* connectStatus_ = nullptr;
  QLineEdit* version_ = nullptr;
  std::array<QLabel*, 9> atLeds_{};  // [1..8]

  std::shared_ptr<TPanelsPart> panelsPart_;
};
