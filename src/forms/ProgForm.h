// The ramp/soak editor's layout ("Ramp/Soak function Editor", 692 x 561): the program
// grid, the transfer and file buttons, the progress display, the curve image and the
// edit page with its cell editors and start controls, wired to the editor's handlers.
#pragma once

#include <span>

#include "forms/ControlIndex.h"
#include "forms/FamilyBuilder.h"

class QObject;
class QWidget;

struct IProgHandlers {
  virtual ~IProgHandlers() = default;
  virtual void ReadSBtClick(QObject* Sender) = 0;
  virtual void ReadFBtClick(QObject* Sender) = 0;
  virtual void SaveFBtClick(QObject* Sender) = 0;
  virtual void WrBtClick(QObject* Sender) = 0;
  virtual void EditPBtClick(QObject* Sender) = 0;
  virtual void RetBtClick(QObject* Sender) = 0;
  virtual void POKBtClick(QObject* Sender) = 0;
  virtual void ProgTableClick(QObject* Sender) = 0;
  virtual void TimeHourKeyPress(QObject* Sender, char& Key) = 0;
  virtual void TimeMinChange(QObject* Sender) = 0;
  virtual void ProgStartChange(QObject* Sender) = 0;
  // The event boundary: what escapes a handler is shown here.
  virtual void ShowEscapedError(const char* message) = 0;
};

constexpr int ProgClientWidth = 692;
constexpr int ProgClientHeight = 561;
constexpr int ProgColumnWidth = 65;
constexpr int ProgRowHeight = 20;

std::span<const TFamily> ProgFamilies();

// Sets up the window (caption, client size, font) and builds its controls into it and
// index: ProgTable (a QTableWidget) and ProgCurve (a QLabel) beside the families. With
// handlers null nothing is wired.
void BuildProgForm(QWidget* window, TControlIndex& index, IProgHandlers* handlers);
