#include "panels/ButtonGroupTables.h"

const std::array<TButtonGroup, ButtonGroupCount + 1> ButtonGroups = {{
    {0, {nullptr, nullptr, nullptr, nullptr}, 0, 0, false},
    {4, {"STOP", "RUN", "END", "HOLD"}, 0x10D8, 12, true},
    {4, {"PID", "ONF", "MAN", "PRG"}, 0x10B8, 13, true},
    {3, {"HEAT", "COOL", "LIN", nullptr}, 0x10A8, 14, false},
    {3, {"HEAT2", "COOL2", "ALM", nullptr}, 0x10B0, 15, false},
}};

const std::array<const char*, MaxButtons> LevelRunStatePrefixes = {
    "LevelSTOP", "LevelRUN", "LevelEND", "LevelHOLD"};

const std::array<std::array<TColor, MaxButtons + 1>, ButtonGroupCount + 1> ButtonColors = {{
    {0, 0, 0, 0, 0},
    {0, clGreen, clMaroon, clTeal, clNavy},
    {0, clBlue, clPurple, clGreen, clOlive},
    {0, clRed, clNavy, clMaroon, clGray},
    {0, clRed, clNavy, clOrangeRed, clGray},
}};

const std::array<const char*, MethodPanelCount> MethodPanelPrefixes = {
    "PIDPL", "CycleTimePL", "OutputPL", "HystPL", "StartRampPL"};

const std::array<std::array<bool, MethodPanelCount>, MaxButtons + 1> MethodPanelVisibility = {{
    {false, false, false, false, false},
    {true, true, false, false, false},   // PID
    {false, false, false, true, false},  // ONF
    {false, true, true, false, false},   // MAN
    {true, true, false, false, true},    // PRG
}};

const std::array<bool, MaxButtons + 1> Out2GaugeHidden = {false, false, false, true, false};
