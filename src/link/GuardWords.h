// Fixed words the controller requires: the unlock word written to 0x47F1 ahead of every
// calibration write and service command, and the three service command values.
#pragma once

#include <cstdint>

constexpr int32_t TuneUnlockWord = 0x5A5A;
constexpr int32_t RestoreDefaultWord = 0x00A5;
constexpr int32_t ClearAdjustWord = 0x005A;
constexpr int32_t SecretResetWord = 0x00C3;
