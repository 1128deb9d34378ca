// The service functions' own module state: the calibration dialog's command flag, the
// access codes and the lock codes last read from the controller.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "link/ServiceSettings.h"

struct TServiceState {
  // From a service-command click until the status register reads above 16, or the
  // calibration dialog closes.
  bool TuneCommandActive = false;
  // The access codes of the password box, from the service settings.
  std::string TuneOpenCode = DeliveredTuneOpenCode;
  std::string TuneCloseCode = DeliveredTuneCloseCode;
  // The eight lock-code registers of the last reading, 0..65535, in register order.
  std::array<int32_t, 8> SecretCodes{};
};
