// The serial-settings dialog's layout ("COMPORT PROTOCOL"): five radio groups, the
// station address and OK, with their items, design choices, places and handlers.
#pragma once

#include <span>

#include "forms/ControlIndex.h"
#include "forms/FamilyBuilder.h"

class QWidget;

struct IRMQ1Handlers {
  virtual ~IRMQ1Handlers() = default;
  virtual void OKBt1Click(QObject* Sender) = 0;
  virtual void ModBusClick(QObject* Sender) = 0;
};

constexpr int RMQ1ClientWidth = 316;
constexpr int RMQ1ClientHeight = 262;

std::span<const TFamily> RMQ1Families();

// Sets up the dialog (caption, client size, close box only, kept on top, button-face
// background, the system font at 8 point) and builds its controls into it and index,
// OK first in the tab order. With handlers null nothing is wired.
void BuildRMQ1Form(QWidget* dialog, TControlIndex& index, IRMQ1Handlers* handlers);
