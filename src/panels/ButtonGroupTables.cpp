/*
 * Holds the constant data by which channel buttons are found, coloured, written and read back.
 * Groups and selections count from 1, so entry 0 is a filler that lets them index directly; prefix
 * lists and panel columns count from 0.
 */
#include "panels/ButtonGroupTables.h"

// ReadStep has to stay group + 11, since TButtonGroups::ShowStep computes the group from the step
// that way. Registers run on by channel: group 1, channel 3 is 0x10D8 + 2 = 0x10DA.
const std::array<TButtonGroup, ButtonGroupCount + 1> ButtonGroups = {{
    {},  // no group 0
    {.ButtonCount = 4, .Prefixes = {"STOP", "RUN", "END", "HOLD"},
     .WriteBase = 0x10D8, .ReadStep = 12, .ReadsChannelCount = true},
    {.ButtonCount = 4, .Prefixes = {"PID", "ONF", "MAN", "PRG"},
     .WriteBase = 0x10B8, .ReadStep = 13, .ReadsChannelCount = true},
    {.ButtonCount = 3, .Prefixes = {"HEAT", "COOL", "LIN"}, .WriteBase = 0x10A8, .ReadStep = 14},
    {.ButtonCount = 3, .Prefixes = {"HEAT2", "COOL2", "ALM"}, .WriteBase = 0x10B0, .ReadStep = 15},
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

// Columns follow TMethodPanel; the StartRampPanel column also drives ProgControlled.
const std::array<std::array<bool, MethodPanelCount>, MaxButtons + 1> MethodPanelVisibility = {{
    {false, false, false, false, false},
    {true, true, false, false, false},   // PID
    {false, false, false, true, false},  // ONF
    {false, true, true, false, false},   // MAN
    {true, true, false, false, true},    // PRG
}};

const std::array<bool, MaxButtons + 1> Out2GaugeHidden = {false, false, false, true, false};
