// The main window's layout: every control of the window with its name, kind, parent,
// Tag, caption, items, default, look and place, built from the family tables of
// MainProgFamilies.cpp, and wired to the window's handlers.
#pragma once

#include <span>

#include "forms/ControlIndex.h"
#include "forms/FamilyBuilder.h"
#include "forms/MainProgHandlers.h"

class QWidget;

// The handler each family is wired to.
enum TMainProgHandler {
  hNone,
  hRangeHi1KeyPress,
  hRUN1Click,
  hInput1Change,
  hAT1Click,
  hProgDispSV2Change,
  hDEGCClick,
  hVersionPLDblClick,
  hPasswordChange,
  hLockPasswordKeyPress,
  hSecretSetupBtClick,
  hStartBtClick,
  hProgramBtClick,
  hCommSetupBtClick,
};

constexpr int MainProgClientWidth = 1000;
constexpr int MainProgClientHeight = 706;
constexpr int DesignScreenWidth = 1024;

std::span<const TFamily> MainProgFamilies();
std::span<const TOverride> MainProgOverrides();

// Sets up the window itself (caption, client size, colour, font) and builds all its
// controls into it and into index. With handlers null nothing is wired.
void BuildMainProgForm(QWidget* window, TControlIndex& index, IMainProgHandlers* handlers);

// Scales the window's size and every control's position and size by M/D; the window
// keeps its position. The layout is drawn for a screen 1024 pixels wide.
void ScaleForm(QWidget* window, int M, int D = DesignScreenWidth);
