// The hidden way into the calibration dialog: a double click on the version panel swaps
// it for the masked password box, and the two access codes typed there open and close
// the dialog. The codes come from the service settings and are compared exactly.
#include <QLineEdit>

#include "app/Main.h"
#include "app/Module.h"
#include "service/KVXSET.h"
#include "service/TuneEntries.h"

void TMainProg::VersionPLDblClick(QObject*) {
  controls_.Require<QWidget>("PasswordPL")->show();
  controls_.Require<QWidget>("VersionPL")->hide();
  controls_.Require<QLineEdit>("Password")->setFocus();
}

// Runs on every change of the box's text, the clearing below included; the empty text
// matches neither code.
void TMainProg::PasswordChange(QObject*) {
  auto* password = controls_.Require<QLineEdit>("Password");
  const std::string text = password->text().toStdString();
  const TServiceState& service = module_.Service;
  if (text == service.TuneOpenCode) {
    controls_.Require<QWidget>("PasswordPL")->hide();
    controls_.Require<QWidget>("VersionPL")->show();
    password->setText(QString());
    if (State().Connected && module_.TUNE) {
      module_.TUNE->show();
      module_.TUNE->raise();
      module_.TUNE->activateWindow();
    }
  } else if (text == service.TuneCloseCode) {
    // Closing runs the dialog's close handler even while it is hidden.
    if (module_.TUNE) module_.TUNE->close();
    controls_.Require<QWidget>("PasswordPL")->hide();
    controls_.Require<QWidget>("VersionPL")->show();
  }
}

void TMainProg::ShowTuneValue() {
  if (module_.TUNE) {
    module_.TUNE->ShowTuneValue();
    return;
  }
  TSharedState& s = State();
  if (s.iScanStep == TuneStatusStep)
    TuneStatusRead(s.Link.RxValues[0], module_.Service, s.Flags);
}
