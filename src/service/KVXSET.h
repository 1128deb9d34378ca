// The calibration dialog TUNE ("TUNE SETUP"): created hidden at start-up, third of the
// five windows. Its entries and command buttons post unlock-then-write pairs on the
// request board; the calibration block of the scan fills its edits, shown or not.
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "forms/ControlIndex.h"
#include "forms/TUNEForm.h"
#include "service/TuneEntries.h"

class TNumEdit;
struct TModule;

class TTUNE : public QWidget, public ITUNEHandlers {
  Q_OBJECT
 public:
  explicit TTUNE(TModule& module, QWidget* parent = nullptr);
  ~TTUNE() override;

  void FormShow();   // marks the dialog shown: calibration writes go out as pairs
  void FormClose();  // ends a running command's polling; closing only hides
  // Enter in an edit posts its value by the edit's Tag; other keys edit as usual.
  void ValueTuneKeyPress(QObject* Sender, char& Key) override;
  // The button's command by its Tag, without confirmation.
  void PowerRstBtClick(QObject* Sender) override;
  void ShowEscapedError(const std::string& message) override;
  // One reply of the calibration block (steps 42..53), the value in RxValues[0]; an edit
  // the operator is typing in keeps the typed text.
  void ShowTuneValue();

  const TControlIndex& Controls() const { return controls_; }
  // The value edit of a Tag 1..11.
  TNumEdit* Edit(int tag) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TModule& module_;
  TControlIndex controls_;
  std::array<TNumEdit*, TuneLastEditTag + 1> edits_{};  // by Tag, found once
};
