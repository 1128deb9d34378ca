// The channel panels' routines of the main window, empty until the panels are built.
#include "app/Main.h"

// Empty but complete, because std::make_shared has to construct one. PanelsPart.h defines the real
// struct, and MainProgPanels.cpp the same functions, so a program can link only one of the two
// sets.
struct TPanelsPart {};

// The main window is ignored, and the caller still gets a non-null part.
std::shared_ptr<TPanelsPart> CreatePanelsPart(TMainProg&) { return std::make_shared<TPanelsPart>(); }

void TMainProg::FillButtonPanels() {}
void TMainProg::ShowMonitorStep() {}
void TMainProg::ShowParamStep() {}
void TMainProg::ShowOnlineControls(bool) {}
std::string TMainProg::SensorErrorText(TRegisterValue) { return {}; }
void TMainProg::ShowChannels5To8(bool) {}
void TMainProg::ShowButtonGroup(int, int, int) {}
void TMainProg::AT1Click(QObject*) {}
void TMainProg::RUN1Click(QObject*) {}
void TMainProg::RangeHi1KeyPress(QObject*, char&) {}
void TMainProg::Input1Change(QObject*) {}
void TMainProg::ProgDispSV2Change(QObject*) {}
void TMainProg::DEGCClick(QObject*) {}
