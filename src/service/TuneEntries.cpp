/*
 * Maps calibration controls to register writes and scan replies to display text, by Tag. An edit's
 * text is parsed here and its value posted as a pair; a command button posts a fixed command or a
 * guard word the same way and also sets TuneCommandActive. TuneStatusRead later clears that flag,
 * and once no command runs it ends the calibration scan.
 */
#include "service/TuneEntries.h"

#include <array>

#include "link/RegisterValue.h"
#include "service/HexText.h"

namespace {

// [tag], 1..19.
constexpr std::array<int32_t, 20> Registers = {
    0,      0x4811, 0x4812, 0x4814, 0x4815, 0x480A, 0x480B, 0x4817, 0x4818, 0x4819,
    0x481A, 0x4821, 0x4808, 0x4808, 0x4808, 0x4808, 0x47F2, 0x4809, 0x481F, 0x47F2};

int Decimals(int tag) { return tag == 1 || tag == 3 ? 0 : 1; }

}  // namespace

int32_t TuneRegister(int tag) {
  if (tag < TuneFirstEditTag || tag > TuneLastCommandTag) return 0;
  // Index 0 is filler so that Tags index directly. Tags 12 to 15 share 0x4808 and differ only in
  // the command value.
  return Registers[static_cast<size_t>(tag)];
}

int32_t TuneCommand(int tag, const TGuardWords& words) {
  switch (tag) {
    case 12: return 9;   // TC_A offset tuning
    case 13: return 13;  // TC_A gain tuning
    case 14: return 10;  // TC_B offset tuning
    case 15: return 14;  // TC_B gain tuning
    case 16: return words.RestoreDefaultWord;
    case 17: return words.ClearAdjustWord;
    case 18: return 1;  // power reset
    case 19: return words.SecretResetWord;
    default: return 0;
  }
}

int32_t ParseTuneEntry(int tag, const std::string& text, bool parseUnsigned) {
  if (tag == TuneOutInvertTag) return HexStrToWord(text);
  return ParseValue(text, Decimals(tag), parseUnsigned);
}

void PostTunePair(TRequestBoard& board, int32_t addr, int32_t value) {
  board.Post(addr, value);
  board.FirstWritePending = true;
  // It replaces a lock-code pair still pending: its first write is the unlock word.
  board.SecretWriteMode = false;
}

void PostTuneCommand(TSharedState& state, TServiceState& service, int tag) {
  // Without this check an unknown Tag would post value 0 to register 0.
  if (tag < TuneFirstCommandTag || tag > TuneLastCommandTag) return;
  PostTunePair(state.Board, TuneRegister(tag), TuneCommand(tag, state.GuardWords));
  service.TuneCommandActive = true;
}

std::optional<TTuneDisplay> TuneDisplay(int step, TRegisterValue value) {
  // Step 42 is Tag 1 and step 52 is Tag 11; step 53 gives 12, which the range check turns away.
  const int tag = step - TuneScanBase + 1;
  if (tag < TuneFirstEditTag || tag > TuneLastEditTag) return std::nullopt;
  if (tag == TuneOutInvertTag) return TTuneDisplay{tag, WordToHexStr(static_cast<uint32_t>(value))};
  return TTuneDisplay{tag, FormatValue(value, Decimals(tag))};
}

void TuneStatusRead(TRegisterValue value, TServiceState& service, TScanFlags& flags) {
  if (service.TuneCommandActive) {
    // 17 ends the command, 16 does not. TuneScan stays set here, so it takes a later status
    // reading to end the block.
    if (value > TuneCommandDone) service.TuneCommandActive = false;
  } else {
    flags.TuneScan = false;
  }
}
