// The main window's side of the serial-settings dialog: the settings file read when the
// window is first shown, the copy of the dialog's choices into the port controls, the
// dialog's launcher and the factory reset after a restore-default command.
#include <QCheckBox>
#include <exception>

#include "app/Main.h"
#include "app/Module.h"
#include "app/RMQSET.h"
#include "link/SettingsFile.h"
#include "platform/ComboBox.h"
#include "platform/SpinEdit.h"

void TMainProg::FormShow() {
  TRMQ1* rmq = module_.RMQ1;
  if (!rmq) return;
  try {
    if (const auto word = ReadSettingsFile()) rmq->ShowWord(*word);
    else rmq->ShowFactoryChoices();
  } catch (const std::exception& e) {
    // The window opens all the same; dialog and port controls keep their design
    // choices, which are the factory settings.
    module_.MessageBoxes->ShowError(this, QString::fromLocal8Bit(e.what()));
    return;
  }
  CopyCommSettings();
}

void TMainProg::CopyCommSettings() {
  const TRMQ1* rmq = module_.RMQ1;
  if (!rmq) return;
  const TCommSettings s = rmq->Choices();
  // Set from the program: none of the main window's handlers runs.
  comBaudrate_->SetItemIndex(s.BaudIndex);
  comParity_->SetItemIndex(s.ParityIndex);
  comDataLen_->SetItemIndex(s.BitLenIndex);
  comStopBit_->SetItemIndex(s.StopBitIndex);
  comAddr_->SetValue(s.Address);
  comProtocol_->setChecked(s.ModBusIndex != 1);
}

void TMainProg::CommSetupBtClick(QObject*) {
  if (!State().Connected || !module_.RMQ1) return;
  module_.RMQ1->show();
  module_.RMQ1->raise();
  module_.RMQ1->activateWindow();
}

void TMainProg::FactoryResetCommSettings() {
  // The controller has taken its factory settings already, so the dialog and the link
  // follow them first; a file that cannot be written then throws, and the reply
  // handling shows its error while the scan goes on.
  if (module_.RMQ1) module_.RMQ1->ShowFactoryChoices();
  CopyCommSettings();
  WriteSettingsFile(FactoryCommSettingWord);
}
