// The one ramp/soak program set of the controller held in memory: eight patterns of
// eight steps. Step s of pattern p is index p * 8 + s. The editor, the curve preview,
// the program file and the transfer read and write this one copy on the UI thread.
// Values from the controller or a file are kept as they come; only the editor keeps to
// the ranges.
#pragma once

#include <array>
#include <cstdint>

constexpr int ProgPatterns = 8;
constexpr int ProgStepsPerPattern = 8;
constexpr int ProgSteps = ProgPatterns * ProgStepsPerPattern;

struct TRampSoakProgram {
  std::array<int32_t, ProgSteps> ProgSV{};           // tenths of a degree, signed
  std::array<int32_t, ProgSteps> ProgTime{};         // minutes
  std::array<int32_t, ProgPatterns> ProgStepMax{};   // last step that runs, 0..7
  std::array<int32_t, ProgPatterns> ProgLoopCount{}; // repeats, 0..99
  std::array<int32_t, ProgPatterns> ProgLinkPattern{};  // 0..7, 8 end, 9 run stop

  bool operator==(const TRampSoakProgram&) const = default;
};
