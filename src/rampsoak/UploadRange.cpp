/*
 * Checks a program set against 16-bit word limits and words the complaint. FirstUnfitValue walks
 * the values in upload order, stops at the first one out of range and returns its place and text,
 * which UnfitValueMessage turns into one sentence; a program that fits gives nullopt.
 */
#include "rampsoak/UploadRange.h"

#include <cstdint>

#include "rampsoak/ProgCellText.h"
#include "rampsoak/ProgGrid.h"

namespace {

bool FitsSigned(int32_t v) { return v >= -32768 && v <= 32767; }
bool FitsUnsigned(int32_t v) { return v >= 0 && v <= 65535; }

}  // namespace

std::optional<TUnfitValue> FirstUnfitValue(const TRampSoakProgram& program) {
  // In upload order: the step maxima, loop counts and links of the eight patterns, then
  // set value and time of each step.
  const struct {
    // A reference, so the table only points at the program's arrays and copies none.
    const std::array<int32_t, ProgPatterns>& Values;
    int Row;
  } heads[] = {{program.ProgStepMax, StepMaxRow},
               {program.ProgLoopCount, LoopCountRow},
               {program.ProgLinkPattern, LinkPatternRow}};
  for (const auto& head : heads)
    for (int p = 0; p < ProgPatterns; ++p)
      if (!FitsUnsigned(head.Values[p]))
        return TUnfitValue{p, head.Row, std::to_string(head.Values[p])};
  for (int k = 0; k < ProgSteps; ++k) {
    const int p = k / ProgStepsPerPattern, s = k % ProgStepsPerPattern;
    // 32768 is refused here but passes as a time, and -1 the other way round.
    if (!FitsSigned(program.ProgSV[k]))
      return TUnfitValue{p, SetValueRow(s), SetValueText(program.ProgSV[k])};
    if (!FitsUnsigned(program.ProgTime[k]))
      return TUnfitValue{p, TimeRow(s), std::to_string(program.ProgTime[k])};
  }
  return std::nullopt;
}

std::string UnfitValueMessage(const TUnfitValue& unfit) {
  return "Pattern " + std::to_string(unfit.Pattern) + ", " + RowHeader(unfit.Row) + ": " +
         unfit.ValueText + " does not fit the controller";
}
