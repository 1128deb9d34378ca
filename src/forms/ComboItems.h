// The main window's channel lists. The item index is the value the controller's register
// holds, so the form that shows a list and the panel that writes its index read the same
// table.
#pragma once

inline constexpr const char* InputTypeItems[] = {
    "K Type", "J Type", "T Type", "E Type", "N Type", "R Type", "S Type",
    "B Type", "L Type", "U Type", "Txk Type", "JPt100", "Pt100", "Cu50"};

inline constexpr const char* AlarmModeItems[] = {
    "Alarm Disabled",
    "Upper/Lower Limit",
    "Upper Limit",
    "Lower Limit",
    "Reverse Upper/Lower Limit",
    "Absolute Upper/Lower Limit",
    "Absolute Upper Limit",
    "Absolute Lower Limit",
    "Standby Upper/Lower Limit",
    "Standby Upper Limit",
    "Standby Lower Limit",
    "Hysteresis Upper Limit",
    "Hysteriesis Lower Limit"};

// What a channel's set-value label shows while a program runs.
inline constexpr const char* ProgDisplayItems[] = {"Pattern-Step", "SV", "Time Left"};
