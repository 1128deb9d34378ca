// The serial-settings dialog RMQ1 ("COMPORT PROTOCOL"): the operator's model of the
// controller's own serial settings. OK writes the settings file and posts the write of
// register 0x4820; the main window copies the choices into its port controls.
#pragma once

#include <QWidget>
#include <cstdint>

#include "forms/ControlIndex.h"
#include "forms/RMQ1Form.h"
#include "link/CommSettingWord.h"

class QPushButton;
class TRadioGroup;
class TSpinEdit;
struct TModule;

class TRMQ1 : public QWidget, public IRMQ1Handlers {
  Q_OBJECT

 public:
  explicit TRMQ1(TModule& module, QWidget* parent = nullptr);
  ~TRMQ1() override;

  void FormShow();  // each time shown: the focus to OK, centred on the main window
  // RTU: "8 bits" chosen and the data-bit group disabled; ASCII enables it again.
  void ModBusClick(QObject* Sender) override;
  // The stop-bit rule, the word into the settings file, the write posted, hidden. A file
  // that cannot be written shows its error and leaves the dialog open with nothing posted.
  void OKBt1Click(QObject* Sender) override;

  // The six choices as item indices (and the address).
  TCommSettings Choices() const;
  // A word read from the settings file, set in the reading order (address, data bits,
  // baud, parity, frame with its RTU rule, stop bits).
  void ShowWord(int32_t word);
  // The factory choices in the factory order (stop bits, data bits, parity, baud, frame,
  // address).
  void ShowFactoryChoices();

  const TControlIndex& Controls() const { return controls_; }
  TRadioGroup* ComBaudRate() const { return comBaudRate_; }
  TRadioGroup* ComParity() const { return comParity_; }
  TRadioGroup* ComBitLen() const { return comBitLen_; }
  TRadioGroup* ComStopBit() const { return comStopBit_; }
  TRadioGroup* ModBus() const { return modBus_; }
  TSpinEdit* ComAddr() const { return comAddr_; }
  QPushButton* OKBt1() const { return okBt1_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TModule& module_;
  TControlIndex controls_;
  TRadioGroup* comBaudRate_ = nullptr;
  TRadioGroup* comParity_ = nullptr;
  TRadioGroup* comBitLen_ = nullptr;
  TRadioGroup* comStopBit_ = nullptr;
  TRadioGroup* modBus_ = nullptr;
  TSpinEdit* comAddr_ = nullptr;
  QPushButton* okBt1_ = nullptr;
};
