// Register addresses of the simulated controller. Per-channel parameters occupy eight
// consecutive registers, channel n at base + n - 1.
#pragma once

namespace kvxsim::reg {

constexpr int ChannelBlock = 8;

// Read block of the per-channel parameters; most are written at base - WriteOffset.
constexpr int PresentValue = 0x4700;
constexpr int SetValue = 0x4708;
constexpr int RangeHi = 0x4710;
constexpr int RangeLo = 0x4718;
constexpr int InputOffset = 0x4720;
constexpr int Pb = 0x4728;
constexpr int Ti = 0x4730;
constexpr int Td = 0x4738;
constexpr int IOffset = 0x4740;
constexpr int PdOffset = 0x4748;
constexpr int Coefficient = 0x4750;
constexpr int DeadBand = 0x4758;
constexpr int Hysteresis1 = 0x4760;
constexpr int Hysteresis2 = 0x4768;
constexpr int Output1 = 0x4770;
constexpr int Output2 = 0x4778;
constexpr int Alarm1High = 0x4780;
constexpr int Alarm1Low = 0x4788;
constexpr int InputType = 0x47A0;
constexpr int MainOutputMode = 0x47A8;
constexpr int SubOutputMode = 0x47B0;
constexpr int ControlMethod = 0x47B8;
constexpr int AlarmMode = 0x47C0;
constexpr int CycleTime1 = 0x47C8;
constexpr int CycleTime2 = 0x47D0;
constexpr int RunState = 0x47D8;
constexpr int AtState = 0x47E0;
constexpr int WriteOffset = 0x3700;
constexpr int AtWrite = 0x10E0;  // 1 starts, 0 stops auto-tuning; read back at AtState
constexpr int TemperatureUnit = 0x10F0;  // 1 = degrees C, 0 = degrees F; read and written here

constexpr int FirmwareVersion = 0x47F1;  // also takes the unlock word
constexpr int ResetCommand = 0x47F2;     // restore-default and secret-reset commands

// Written where they are read.
constexpr int StartPattern = 0x4620;
constexpr int StartStep = 0x4628;
constexpr int ControlMax = 0x4880;
constexpr int ControlMin = 0x4888;

// Program status and status bits (read only on the line).
constexpr int TimeLeftSeconds = 0x4600;
constexpr int TimeLeftMinutes = 0x4608;
constexpr int RunningPattern = 0x4610;
constexpr int RunningStep = 0x4618;
constexpr int StatusBits = 0x4630;  // bit 7 AT, 6 out 1, 5 out 2, 4 alarm 1, 1 alarm 2
constexpr int StatusAtBit = 0x80;

// Lock block.
constexpr int CodeHigh = 0x4640;      // first half of a new code, or a slot number
constexpr int CodeLow = 0x4641;       // second half; reads the change-code state
constexpr int PasswordHigh = 0x4642;  // lock password div 10000
constexpr int PasswordLow = 0x4643;   // lock password mod 10000; reads the unlock state
constexpr int LockLevel = 0x4644;
constexpr int LockCodes = 0x4645;     // eight codes, 0x4645..0x464C
constexpr int LockCodeCount = 8;

// Ramp/soak: read map and write map of the same 152 values.
constexpr int ProgStepMax = 0x4668;
constexpr int ProgLoopCount = 0x4670;
constexpr int ProgLinkPattern = 0x4678;
constexpr int ProgInterleaved = 0x4680;  // write map: set value, time, set value, ...
constexpr int ProgInterleavedEnd = 0x4700;
constexpr int ProgSetValues = 0x2000;    // 64 set values, pattern x 8 + step
constexpr int ProgTimes = 0x2080;        // 64 execute times
constexpr int ProgSteps = 64;

// Calibration block and service registers.
constexpr int TuneCommand = 0x4808;  // tuning commands 9, 10, 13, 14; reads 17 when done
constexpr int ClearAdjust = 0x4809;
constexpr int CalibrationFirst = 0x4808;
constexpr int CalibrationLast = 0x4821;
constexpr int ParameterChanged = 0x481E;  // 1 once after a change on the front panel
constexpr int PowerReset = 0x481F;
constexpr int CommSetting = 0x4820;
constexpr int OutInvert = 0x4821;
constexpr int TuneDone = 17;

}  // namespace kvxsim::reg
