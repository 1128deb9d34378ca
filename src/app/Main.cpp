// The main window's shell: building, creation, showing and closing, the settings the
// link reads, and the small replies that stay in the link's own subsystem.
#include "app/Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <stdexcept>

#include "app/Module.h"
#include "app/RMQSET.h"
#include "forms/MainProgForm.h"
#include "link/EventBoundary.h"
#include "platform/ComboBox.h"
#include "platform/PortRegistry.h"
#include "platform/Shape.h"
#include "platform/SpinEdit.h"
#include "rampsoak/PROSET.h"
#include "service/KVXSET.h"
#include "service/SECSET.h"

namespace {

constexpr int Timer1DesignIntervalMs = 500;

}  // namespace

TMainProg::TMainProg(TModule& module, ISerialPort& port, ITimer& timer1, ITimer& timer2,
                     QWidget* parent)
    : QWidget(parent), module_(module), port_(port), timer1_(timer1), timer2_(timer2) {
  setObjectName("MainProg");
  module_.MainProg = this;
  BuildMainProgForm(this, controls_, this);
  ResolveControls();
  engine_ = std::make_unique<TLinkEngine>(State(), port_, timer2_, *this, *this);

  // Errors that escape the tick are shown like those of any other event.
  timer1_.OnTimer = [this] { Guarded(this, [this] { Timer1Timer(); }); };
  timer1_.SetInterval(Timer1DesignIntervalMs);
  timer1_.SetEnabled(true);

  FormCreate();
}

TMainProg::~TMainProg() {
  timer1_.SetEnabled(false);
  timer1_.OnTimer = nullptr;
  // The part holds references to the controls and the engine: it goes first.
  panelsPart_.reset();
  engine_.reset();
  if (module_.MainProg == this) module_.MainProg = nullptr;
}

TSharedState& TMainProg::State() { return module_.State; }

void TMainProg::ResolveControls() {
  comPort_ = controls_.Require<TComboBox>("ComPort");
  comBaudrate_ = controls_.Require<TComboBox>("ComBaudrate");
  comParity_ = controls_.Require<TComboBox>("ComParity");
  comDataLen_ = controls_.Require<TComboBox>("ComDataLen");
  comStopBit_ = controls_.Require<TComboBox>("ComStopBit");
  comProtocol_ = controls_.Require<QCheckBox>("ComProtocol");
  asciiMode_ = comProtocol_->isChecked();
  connect(comProtocol_, &QAbstractButton::toggled, this, [this](bool checked) { asciiMode_ = checked; });
  comAddr_ = controls_.Require<TSpinEdit>("ComAddr");
  startBt_ = controls_.Require<QPushButton>("StartBt");
  connectStatus_ = controls_.Require<TShape>("ConnectStatus");
  version_ = controls_.Require<QLineEdit>("Version");
  for (int n = 1; n <= 8; ++n) atLeds_[n] = controls_.Require<QLabel>("ATLED" + QString::number(n));
}

void TMainProg::FormCreate() {
  // Laid out for a screen 1024 pixels wide.
  if (QScreen* monitor = screen()) ScaleForm(this, monitor->geometry().width());

  TConnectionState& c = module_.Connection;
  c.ComPortPresent = ScanComPortData(module_.Ports.Data);
  comPort_->clear();
  int k = 0;
  for (int n = 1; n <= MaxComPort; ++n) {
    if (!c.ComPortPresent[n]) continue;
    comPort_->addItem("COM" + QString::number(n));
    c.ComPortNumbers[++k] = n;
  }
  comPort_->SetItemIndex(k > 0 ? 0 : -1);

  State().iScanStep = 0;

  panelsPart_ = CreatePanelsPart(*this);
  WireRampSoak(*this);
  FillButtonPanels();
}

void TMainProg::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TMainProg::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
  emit Closed();
}

void TMainProg::FormClose() {
  // Nothing is saved: the settings file is written only by OK and the factory reset.
  if (port_.IsOpen()) port_.Close();
}

void TMainProg::ProgramBtClick(QObject*) {
  if (!module_.Prog) return;
  module_.Prog->show();
  module_.Prog->raise();
  module_.Prog->activateWindow();
}

void TMainProg::PowerResetDone() {
  if (module_.TUNE) module_.TUNE->close();
  if (QWidget* password = controls_.Find("PasswordPL")) password->hide();
  if (QWidget* version = controls_.Find("VersionPL")) version->show();
}

void TMainProg::ShowVersion(const std::string& text) {
  version_->setText(QString::fromStdString(text));
  version_->setReadOnly(true);
}

// Errors of the main window's handlers and of the link's events (reply handling, the
// timers, a failed port). The box stands over the program's window that is active, so
// that closing it leaves the operator's window in front: a service command whose effect
// fails answers over the calibration dialog that sent it, not behind it.
void TMainProg::ShowEscapedError(const std::string& message) {
  module_.MessageBoxes->ShowError(ActiveWindowOrMain(), QString::fromStdString(message));
}

QWidget* TMainProg::ActiveWindowOrMain() {
  QWidget* active = QApplication::activeWindow();
  const QWidget* dialogs[] = {module_.RMQ1, module_.TUNE, module_.SECRET, module_.Prog};
  for (const QWidget* d : dialogs)
    if (d && d == active) return active;
  return this;
}

bool TMainProg::AsciiMode() const { return asciiMode_; }
int TMainProg::StationAddress() const { return comAddr_->Value(); }
int TMainProg::BaudIndex() const { return comBaudrate_->ItemIndex(); }

std::string TMainProg::FormatValue(TRegisterValue value, int decimals) const {
  return ::FormatValue(value, decimals);
}

int32_t TMainProg::ParseValue(const std::string& text, int decimals) const {
  return ::ParseValue(text, decimals, module_.State.ParseUnsigned);
}
