// Faults by share of replies, as the kvx-sim tool takes them on its command line:
// "KIND:PERCENT[:PARAMETER]", e.g. "delay:5:1500" delays 5 % of the replies by 1500 ms.
// Several plans act at once, each picking its own requests at random (a seeded generator,
// so a run can be repeated); a request that two plans pick suffers both.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "sim/SimFault.h"
#include "sim/SimRequest.h"

namespace kvxsim {

// The kinds and what their parameter means, for the tool's help text.
extern const char* const SimFaultPlanHelp;

// The fault for one plan, acting on every request until cleared, or nullopt with the
// reason in *error when the text is malformed.
std::optional<TSimFault> ParseSimFaultPlan(const std::string& text,
                                           std::shared_ptr<std::mt19937> random,
                                           std::string* error);

// One line of the request record: milliseconds since the start, then valid, station,
// function, register, value (count for 03), addressed, replied, exception code, and the
// frame's bytes in hex. Fields of an undecodable frame read -1.
std::string SimRequestRecordLine(const TSimRequest& request);
extern const char* const SimRequestRecordHeader;

}  // namespace kvxsim
