/*
 * Holds the constant tables that tie the parameter edits and combos to controller registers and
 * scan steps. Writes go by group: the Tag gives the group, and its row gives the register base and
 * decimals. Replies go by step: ParamStepFill turns the step into a record whose Group leads back
 * into the same tables. A group's ReadStep and the position of its record in kFills state the same
 * link twice, so they have to be changed together.
 */
#include "panels/ParamTables.h"

// The position of a row is its group number, which is also the tens part of the edits' Tags, so
// rows can't be reordered or inserted without changing the Tags and the Group numbers in kFills.
// Groups don't follow step order: COEFF is group 4 but is read at step 30. Each base leaves room
// for eight channels, so RangeHi takes 0x1010 to 0x1017 and RangeLo starts at 0x1018. TI of
// channel 3 has Tag 63 and register 0x1032.
const std::array<TParamGroup, ParamGroupCount + 1> ParamGroups = {{
    {},  // no group 0
    {.Prefixes = {"RangeHi"}, .WriteBase = 0x1010, .Decimals = 1, .ReadStep = 17},
    {.Prefixes = {"RangeLo"}, .WriteBase = 0x1018, .Decimals = 1, .ReadStep = 18},
    {.Prefixes = {"InputOfs"}, .WriteBase = 0x1020, .Decimals = 1, .ReadStep = 19},
    {.Prefixes = {"COEFF"}, .WriteBase = 0x1050, .Decimals = 2, .ReadStep = 30},
    {.Prefixes = {"PB"}, .WriteBase = 0x1028, .Decimals = 1, .ReadStep = 20},
    {.Prefixes = {"TI"}, .WriteBase = 0x1030, .Decimals = 0, .ReadStep = 21},
    {.Prefixes = {"TD"}, .WriteBase = 0x1038, .Decimals = 0, .ReadStep = 22},
    {.Prefixes = {"PDOFS"}, .WriteBase = 0x1048, .Decimals = 1, .ReadStep = 24},
    {.Prefixes = {"IOFS"}, .WriteBase = 0x1040, .Decimals = 1, .ReadStep = 23},
    {.Prefixes = {"DEAD", "ON_OFF_DEAD"}, .WriteBase = 0x1058, .Decimals = 1, .ReadStep = 29},
    {.Prefixes = {"Hyst1"}, .WriteBase = 0x1060, .Decimals = 1, .ReadStep = 31},
    {.Prefixes = {"Hyst2"}, .WriteBase = 0x1068, .Decimals = 1, .ReadStep = 32},
    {.Prefixes = {"CycTime1"}, .WriteBase = 0x10C8, .Decimals = 0, .ReadStep = 25},
    {.Prefixes = {"CycTime2"}, .WriteBase = 0x10D0, .Decimals = 0, .ReadStep = 26},
    {.Prefixes = {"CtlMax"}, .WriteBase = 0x4880, .Decimals = 1, .ReadStep = 27},
    {.Prefixes = {"CtlMin"}, .WriteBase = 0x4888, .Decimals = 1, .ReadStep = 28},
    {.Prefixes = {"Out1"}, .WriteBase = 0x1070, .Decimals = 1, .ReadStep = 38},
    {.Prefixes = {"Out2"}, .WriteBase = 0x1078, .Decimals = 1, .ReadStep = 39},
    {.Prefixes = {"StartPatt"}, .WriteBase = 0x4620, .Decimals = 0, .ReadStep = 33},
    {.Prefixes = {"StartStep"}, .WriteBase = 0x4628, .Decimals = 0, .ReadStep = 34},
    {.Prefixes = {"ALM1Hi"}, .WriteBase = 0x1080, .Decimals = 1, .ReadStep = 36,
     .SecondAlarmPrefix = "ALM2Hi"},
    {.Prefixes = {"ALM1Lo"}, .WriteBase = 0x1088, .Decimals = 1, .ReadStep = 37,
     .SecondAlarmPrefix = "ALM2Lo"},
    {.Prefixes = {"InputSV", "LevelInputSV"}, .WriteBase = 0x1008, .Decimals = 1, .ReadStep = 41},
}};

// An item's position in Items is the value written to and read from the register, so the order of
// the lists matters as much as their text. Their length also limits what ComboChange accepts.
const std::array<TComboGroup, ComboGroupCount + 1> ComboGroups = {{
    {},  // no group 0
    {.Prefix = "Input", .WriteBase = 0x10A0, .ReadStep = 16, .Items = InputTypeItems},
    {.Prefix = "ALM1Mode", .SecondAlarmPrefix = "ALM2Mode", .WriteBase = 0x10C0, .ReadStep = 35,
     .Items = AlarmModeItems},
}};

namespace {

using F = TParamStepFill;

// Steps 16..41 in order.
const F kFills[LastParamFillStep - FirstParamFillStep + 1] = {
    {.Kind = F::ComboIndex, .Group = 1},  // 16 input type
    {.Kind = F::ValueText, .Group = 1},  // 17 RangeHi
    {.Kind = F::ValueText, .Group = 2},  // 18 RangeLo
    {.Kind = F::ValueText, .Group = 3},  // 19 InputOfs
    {.Kind = F::ValueText, .Group = 5},  // 20 PB
    {.Kind = F::ValueText, .Group = 6},  // 21 TI
    {.Kind = F::ValueText, .Group = 7},  // 22 TD
    {.Kind = F::ValueText, .Group = 9},  // 23 IOFS
    {.Kind = F::ValueText, .Group = 8},  // 24 PDOFS
    {.Kind = F::ValueText, .Group = 13},  // 25 CycTime1
    {.Kind = F::ValueText, .Group = 14},  // 26 CycTime2
    {.Kind = F::ValueText, .Group = 15},  // 27 CtlMax
    {.Kind = F::ValueText, .Group = 16},  // 28 CtlMin
    {.Kind = F::ValueText, .Group = 10},  // 29 DEAD, ON_OFF_DEAD
    {.Kind = F::ValueText, .Group = 4},  // 30 COEFF
    {.Kind = F::ValueText, .Group = 11},  // 31 Hyst1
    {.Kind = F::ValueText, .Group = 12},  // 32 Hyst2
    {.Kind = F::ValueText, .Group = 19, .ProgStart = F::StartPattern},  // 33 StartPatt
    {.Kind = F::ValueText, .Group = 20, .ProgStart = F::StartStep},  // 34 StartStep
    // 35 alarm modes
    {.Kind = F::ComboIndex, .Group = 2, .EightRegisters = true, .HasSecondAlarm = true},
    // 36 ALM1Hi
    {.Kind = F::ValueText, .Group = 21, .EightRegisters = true, .HasSecondAlarm = true},
    // 37 ALM1Lo
    {.Kind = F::ValueText, .Group = 22, .EightRegisters = true, .HasSecondAlarm = true},
    {.Kind = F::ValueText, .Group = 17, .EightRegisters = true},  // 38 Out1
    {.Kind = F::ValueText, .Group = 18, .EightRegisters = true},  // 39 Out2
    {.Kind = F::AtState, .Group = 0, .EightRegisters = true},  // 40 AT state
    {.Kind = F::ValueText, .Group = 23, .ClearsFullScan = true},  // 41 InputSV
};

}  // namespace

// The table has 26 records and no gaps, so the step minus 16 is the index: step 16 gives entry 0,
// step 29 gives entry 13 (group 10), and step 41 gives entry 25. The range check keeps other steps
// from reading outside it.
const TParamStepFill* ParamStepFill(int step) {
  if (step < FirstParamFillStep || step > LastParamFillStep) return nullptr;
  return &kFills[step - FirstParamFillStep];
}
