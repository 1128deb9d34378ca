// The lists whose item index is the value a controller register holds, so that the form
// that shows a list and the code that writes or shows that value read the same table.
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

// A pattern's link: the pattern that follows it, the end of the program, or a stop.
inline constexpr const char* StepLinkItems[] = {"Pattern 0", "Pattern 1", "Pattern 2",
                                                "Pattern 3", "Pattern 4", "Pattern 5",
                                                "Pattern 6", "Pattern 7", "Prog End",
                                                "Run Stop"};
