// The words the controller requires: the unlock word written to 0x47F1 ahead of every
// calibration write and service command, and the three service command values. Each
// controller has its own, so they are settings of the program (ServiceSettings.h); the
// delivered values below stand where the settings give none. All four differ.
#pragma once

#include <cstdint>

constexpr int32_t DeliveredTuneUnlockWord = 0x5A5A;
constexpr int32_t DeliveredRestoreDefaultWord = 0x00A5;
constexpr int32_t DeliveredClearAdjustWord = 0x005A;
constexpr int32_t DeliveredSecretResetWord = 0x00C3;

struct TGuardWords {
  int32_t TuneUnlockWord = DeliveredTuneUnlockWord;
  int32_t RestoreDefaultWord = DeliveredRestoreDefaultWord;
  int32_t ClearAdjustWord = DeliveredClearAdjustWord;
  int32_t SecretResetWord = DeliveredSecretResetWord;

  bool operator==(const TGuardWords&) const = default;
};
