// The calibration dialog's layout ("TUNE SETUP"): eleven value edits with their labels
// and eight command buttons, each control with its Tag (1..19), place and handler.
#pragma once

#include <span>

#include "forms/ControlIndex.h"
#include "forms/FamilyBuilder.h"

class QWidget;

struct ITUNEHandlers {
  virtual ~ITUNEHandlers() = default;
  virtual void ValueTuneKeyPress(QObject* Sender, char& Key) = 0;
  virtual void PowerRstBtClick(QObject* Sender) = 0;
  // What escapes a handler (a conversion error) is shown, not thrown on.
  virtual void ShowEscapedError(const std::string& message) = 0;
};

constexpr int TUNEClientWidth = 346;
constexpr int TUNEClientHeight = 369;

std::span<const TFamily> TUNEFamilies();

// Sets up the dialog (caption, client size, Tahoma 8) and builds its controls into it
// and index, the labels and buttons bold, the two long captions at 7 pt. With handlers
// null nothing is wired.
void BuildTUNEForm(QWidget* dialog, TControlIndex& index, ITUNEHandlers* handlers);
