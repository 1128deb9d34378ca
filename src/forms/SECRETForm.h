// The lock-code dialog's layout ("SECRET SETUP"): the eight read-only code boxes with
// their labels, the masked entry and confirmation rows and Close.
#pragma once

#include <span>
#include <string>

#include "forms/ControlIndex.h"
#include "forms/FamilyBuilder.h"

class QObject;
class QWidget;

struct ISECRETHandlers {
  virtual ~ISECRETHandlers() = default;
  // Key presses as (sender, key character), Enter being 13; a handler may swallow the
  // key by setting it to 0. What escapes a handler is shown by ShowEscapedError.
  virtual void Secret_Code1KeyPress(QObject* Sender, char& Key) = 0;
  virtual void ChangeSecretKeyPress(QObject* Sender, char& Key) = 0;
  virtual void CloseBtClick(QObject* Sender) = 0;
  virtual void ShowEscapedError(const std::string& message) = 0;
};

constexpr int SECRETClientWidth = 354;
constexpr int SECRETClientHeight = 357;
constexpr int SecretCodeCount = 8;

std::span<const TFamily> SECRETFamilies();

// Sets up the dialog (caption, client size, top left of the screen, Tahoma 8) and builds
// its controls into it and index: the code boxes read-only, the entry and confirmation
// masked with '#', the confirmation row hidden. With handlers null nothing is wired.
void BuildSECRETForm(QWidget* dialog, TControlIndex& index, ISECRETHandlers* handlers);
