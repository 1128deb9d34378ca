/*
 * Turns a scan step into the registers to request and the block that step belongs to. Most steps
 * come straight from a table indexed by the step; steps 1 and 5 are chosen from the shared state,
 * and steps 57 to 72 are calculated. Nothing is stored here, so the same step can give another
 * request once the shared state has changed.
 */
#include "link/ScanTable.h"

#include <algorithm>

namespace {

// Registers of the fixed steps; 0 marks the steps computed at run time (1, 5, 57..72).
// Count: 0 = ChannelCount, otherwise the fixed count.
struct TFixedStep {
  int32_t Register;
  int32_t Count;
};

constexpr int32_t Ch = 0;

// A row's position is its step number, so a row added or dropped shifts the request of each step
// behind it.
constexpr TFixedStep FixedSteps[VersionScanStep + 1] = {
    {0x4700, Ch}, {0, 0},       {0x4770, Ch}, {0x4778, Ch}, {0x4630, Ch},  // 0..4
    {0, 0},       {0x4644, 1},                                             // 5, 6
    {0x4640, 1},  {0x4641, 1},  {0x4642, 1},  {0x4643, 1},  {0x4645, 8},   // 7..11
    {0x47D8, Ch}, {0x47B8, Ch}, {0x47A8, 8},  {0x47B0, 8},                 // 12..15
    {0x47A0, Ch}, {0x4710, Ch}, {0x4718, Ch}, {0x4720, Ch}, {0x4728, Ch},  // 16..20
    {0x4730, Ch}, {0x4738, Ch}, {0x4740, Ch}, {0x4748, Ch}, {0x47C8, Ch},  // 21..25
    {0x47D0, Ch}, {0x4880, Ch}, {0x4888, Ch}, {0x4758, Ch}, {0x4750, Ch},  // 26..30
    {0x4760, Ch}, {0x4768, Ch}, {0x4620, Ch}, {0x4628, Ch},                // 31..34
    {0x47C0, 8},  {0x4780, 8},  {0x4788, 8},  {0x4770, 8},  {0x4778, 8},   // 35..39
    {0x47E0, 8},  {0x4708, Ch},                                            // 40, 41
    {0x4811, 1},  {0x4812, 1},  {0x4814, 1},  {0x4815, 1},  {0x480A, 1},   // 42..46
    {0x480B, 1},  {0x4817, 1},  {0x4818, 1},  {0x4819, 1},  {0x481A, 1},   // 47..51
    {0x4821, 1},  {0x4808, 1},                                             // 52, 53
    {0x4668, 8},  {0x4670, 8},  {0x4678, 8},                               // 54..56
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},        // 57..64
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},        // 65..72
    {0x47F1, 1},                                                           // 73
};

struct TRegCount {
  int32_t Register;
  int32_t Count;
};

TRegCount Step1(const TSharedState& s, int32_t ch) {
  if (!s.ProgStatusPass) return {0x4708, ch};
  switch (s.ProgStatusPhase) {
    case 1: return {0x4708, ch};
    // Step5 reads 0x4608 in this phase: with eight channels the two steps cover 0x4600 to 0x460F
    // without a gap.
    case 2: return {0x4600, ch};
    default: return {0x4610, ch};
  }
}

TRegCount Step5(const TSharedState& s, int32_t ch) {
  if (!s.ProgStatusPass) return {0x481E, 1};
  switch (s.ProgStatusPhase) {
    case 1: return s.LockLevel == 0 ? TRegCount{0x10F0, 1} : TRegCount{0x4708, ch};
    case 2: return {0x4608, ch};
    default: return {0x4618, ch};
  }
}

}  // namespace

// Each test relies on the ones before it, so the base constants must rise in this order. A
// negative step counts as Monitor.
TScanBlock ScanBlockOf(int32_t step) {
  if (step < SecretScanBase) return TScanBlock::Monitor;
  if (step < ParamScanBase) return TScanBlock::Secret;
  if (step < TuneScanBase) return TScanBlock::Param;
  if (step < ProgScanBase) return TScanBlock::Tune;
  if (step == VersionScanStep) return TScanBlock::Version;
  return TScanBlock::Prog;
}

TScanTableEntry ScanTableEntry(int32_t step, const TSharedState& state) {
  if (step < 0 || step > VersionScanStep) step = 0;
  // A request never asks for more than eight registers.
  const int32_t ch = std::clamp(state.ChannelCount, 1, 8);

  TRegCount rc{};
  if (step == 1) {
    rc = Step1(state, ch);
  } else if (step == 5) {
    rc = Step5(state, ch);
  } else if (step >= 57 && step <= 64) {
    // Step 60 reads eight registers from 0x2018. Step 64 ends at 0x203F, and step 65 starts the
    // second range at 0x2080.
    rc = {0x2000 + 8 * (step - 57), 8};
  } else if (step >= 65 && step <= LastScanStep) {
    rc = {0x2080 + 8 * (step - 65), 8};
  } else {
    // The computed steps must be caught above: their row {0, 0} would pass for a request of ch
    // registers from register 0.
    const TFixedStep& f = FixedSteps[step];
    rc = {f.Register, f.Count == Ch ? ch : f.Count};
  }
  return {rc.Register, rc.Count, ScanBlockOf(step)};
}
