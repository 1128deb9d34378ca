#include "panels/ParamTables.h"

const std::array<TParamGroup, ParamGroupCount + 1> ParamGroups = {{
    {{nullptr, nullptr}, 0, 0, 0, nullptr},
    {{"RangeHi", nullptr}, 0x1010, 1, 17, nullptr},
    {{"RangeLo", nullptr}, 0x1018, 1, 18, nullptr},
    {{"InputOfs", nullptr}, 0x1020, 1, 19, nullptr},
    {{"COEFF", nullptr}, 0x1050, 2, 30, nullptr},
    {{"PB", nullptr}, 0x1028, 1, 20, nullptr},
    {{"TI", nullptr}, 0x1030, 0, 21, nullptr},
    {{"TD", nullptr}, 0x1038, 0, 22, nullptr},
    {{"PDOFS", nullptr}, 0x1048, 1, 24, nullptr},
    {{"IOFS", nullptr}, 0x1040, 1, 23, nullptr},
    {{"DEAD", "ON_OFF_DEAD"}, 0x1058, 1, 29, nullptr},
    {{"Hyst1", nullptr}, 0x1060, 1, 31, nullptr},
    {{"Hyst2", nullptr}, 0x1068, 1, 32, nullptr},
    {{"CycTime1", nullptr}, 0x10C8, 0, 25, nullptr},
    {{"CycTime2", nullptr}, 0x10D0, 0, 26, nullptr},
    {{"CtlMax", nullptr}, 0x4880, 1, 27, nullptr},
    {{"CtlMin", nullptr}, 0x4888, 1, 28, nullptr},
    {{"Out1", nullptr}, 0x1070, 1, 38, nullptr},
    {{"Out2", nullptr}, 0x1078, 1, 39, nullptr},
    {{"StartPatt", nullptr}, 0x4620, 0, 33, nullptr},
    {{"StartStep", nullptr}, 0x4628, 0, 34, nullptr},
    {{"ALM1Hi", nullptr}, 0x1080, 1, 36, "ALM2Hi"},
    {{"ALM1Lo", nullptr}, 0x1088, 1, 37, "ALM2Lo"},
    {{"InputSV", "LevelInputSV"}, 0x1008, 1, 41, nullptr},
}};

const std::array<TComboGroup, ComboGroupCount + 1> ComboGroups = {{
    {nullptr, nullptr, 0, 0, {}},
    {"Input", nullptr, 0x10A0, 16, InputTypeItems},
    {"ALM1Mode", "ALM2Mode", 0x10C0, 35, AlarmModeItems},
}};

namespace {

using F = TParamStepFill;

// Steps 16..41 in order.
const F kFills[LastParamFillStep - FirstParamFillStep + 1] = {
    {F::ComboIndex, 1, false, false, F::NoProgStart, false},  // 16 input type
    {F::ValueText, 1, false, false, F::NoProgStart, false},   // 17 RangeHi
    {F::ValueText, 2, false, false, F::NoProgStart, false},   // 18 RangeLo
    {F::ValueText, 3, false, false, F::NoProgStart, false},   // 19 InputOfs
    {F::ValueText, 5, false, false, F::NoProgStart, false},   // 20 PB
    {F::ValueText, 6, false, false, F::NoProgStart, false},   // 21 TI
    {F::ValueText, 7, false, false, F::NoProgStart, false},   // 22 TD
    {F::ValueText, 9, false, false, F::NoProgStart, false},   // 23 IOFS
    {F::ValueText, 8, false, false, F::NoProgStart, false},   // 24 PDOFS
    {F::ValueText, 13, false, false, F::NoProgStart, false},  // 25 CycTime1
    {F::ValueText, 14, false, false, F::NoProgStart, false},  // 26 CycTime2
    {F::ValueText, 15, false, false, F::NoProgStart, false},  // 27 CtlMax
    {F::ValueText, 16, false, false, F::NoProgStart, false},  // 28 CtlMin
    {F::ValueText, 10, false, false, F::NoProgStart, false},  // 29 DEAD, ON_OFF_DEAD
    {F::ValueText, 4, false, false, F::NoProgStart, false},   // 30 COEFF
    {F::ValueText, 11, false, false, F::NoProgStart, false},  // 31 Hyst1
    {F::ValueText, 12, false, false, F::NoProgStart, false},  // 32 Hyst2
    {F::ValueText, 19, false, false, F::StartPattern, false}, // 33 StartPatt
    {F::ValueText, 20, false, false, F::StartStep, false},    // 34 StartStep
    {F::ComboIndex, 2, true, true, F::NoProgStart, false},    // 35 alarm modes
    {F::ValueText, 21, true, true, F::NoProgStart, false},    // 36 ALM1Hi
    {F::ValueText, 22, true, true, F::NoProgStart, false},    // 37 ALM1Lo
    {F::ValueText, 17, true, false, F::NoProgStart, false},   // 38 Out1
    {F::ValueText, 18, true, false, F::NoProgStart, false},   // 39 Out2
    {F::AtState, 0, true, false, F::NoProgStart, false},      // 40 AT state
    {F::ValueText, 23, false, false, F::NoProgStart, true},   // 41 InputSV
};

}  // namespace

const TParamStepFill* ParamStepFill(int step) {
  if (step < FirstParamFillStep || step > LastParamFillStep) return nullptr;
  return &kFills[step - FirstParamFillStep];
}
