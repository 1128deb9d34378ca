// The numeric channel parameters (23 groups of edits), the two combo groups, and what
// each parameter-block reply of steps 16 to 41 fills. Tags of edits and combos are
// group x 10 + channel; the register of channel n is the group's base + n - 1.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "forms/ComboItems.h"

constexpr int ParamGroupCount = 23;
constexpr int InputSVGroup = 23;

struct TParamGroup {
  // Edit name prefixes (+ channel number); two edits share the register in groups 10
  // and 23. nullptr = none.
  std::array<const char*, 2> Prefixes = {};
  int32_t WriteBase = 0;  // register of channel 1
  int Decimals = 0;
  int ReadStep = 0;
  // The four-channel model's second alarm: edits of channels 1..4 that serve the
  // registers of channel n + 4 (groups 21 and 22 only).
  const char* SecondAlarmPrefix = nullptr;
};
// Index 1..23; entry 0 unused.
extern const std::array<TParamGroup, ParamGroupCount + 1> ParamGroups;

inline bool IsParamGroup(int group) { return group >= 1 && group <= ParamGroupCount; }
inline int32_t ParamWriteBase(int group) { return ParamGroups[group].WriteBase; }
inline int ParamDecimals(int group) { return ParamGroups[group].Decimals; }

constexpr int ComboGroupCount = 2;
constexpr int InputTypeCount = static_cast<int>(std::size(InputTypeItems));
constexpr int AlarmModeCount = static_cast<int>(std::size(AlarmModeItems));

struct TComboGroup {
  const char* Prefix = nullptr;
  const char* SecondAlarmPrefix = nullptr;  // nullptr = none
  int32_t WriteBase = 0;
  int ReadStep = 0;
  std::span<const char* const> Items = {};
};
extern const std::array<TComboGroup, ComboGroupCount + 1> ComboGroups;
inline bool IsComboGroup(int group) { return group >= 1 && group <= ComboGroupCount; }

// One parameter-block reply of steps 16..41.
struct TParamStepFill {
  enum TKind { ComboIndex, ValueText, AtState } Kind = ValueText;
  int Group = 0;  // ComboGroups index for ComboIndex, ParamGroups index for ValueText
  bool EightRegisters = false;  // the read covers 8 registers (else ChannelCount)
  bool HasSecondAlarm = false;  // four-channel model: values 5..8 are channels 1..4's alarm 2
  enum TProgStart { NoProgStart, StartPattern, StartStep } ProgStart = NoProgStart;
  bool ClearsFullScan = false;
};
constexpr int FirstParamFillStep = 16;
constexpr int LastParamFillStep = 41;
const TParamStepFill* ParamStepFill(int step);  // nullptr outside 16..41

// Auto-tuning start (1) and stop (0), channel 1's register.
constexpr int32_t AtWriteBase = 0x10E0;
