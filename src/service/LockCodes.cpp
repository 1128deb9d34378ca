/*
 * Splits lock-code numbers into register writes, posts them as pairs, and translates state and
 * code readings back into what the dialogs show.
 */
#include "service/LockCodes.h"

#include "link/RegisterValue.h"

int32_t ParseUnsignedOnce(TSharedState& state, const std::function<int32_t()>& parse) {
  struct TClearAfter {
    bool& flag;
    // Runs on a normal return and when parse throws, so the flag cannot leak into a later signed
    // entry.
    ~TClearAfter() { flag = false; }
  } clear{state.ParseUnsigned};
  state.ParseUnsigned = true;
  return parse();
}

void PostLockCodePair(TRequestBoard& board, int32_t firstAddr, int32_t first, int32_t addr,
                      int32_t second) {
  board.Post(addr, second);
  board.FirstWriteAddr = firstAddr;
  board.FirstWriteValue = first;
  // Marks the first write as a lock-code value; PostTunePair clears this because its first write
  // is the unlock word.
  board.SecretWriteMode = true;
  board.FirstWritePending = true;
}

bool PostNumberAsHalves(TRequestBoard& board, int32_t firstAddr, int32_t v) {
  // A negative number is refused too, since / and % would give negative halves.
  if (v == InvalidValue || v < 0) return false;
  // 12345678 goes out as 1234 and 5678.
  PostLockCodePair(board, firstAddr, v / LockCodeHalf, firstAddr + 1, v % LockCodeHalf);
  return true;
}

TChangeCodeState ChangeCodeStateOf(TRegisterValue reading) {
  switch (reading) {
    case 2: return TChangeCodeState::AskConfirm;
    case 3: return TChangeCodeState::Taken;
    case 4: return TChangeCodeState::EnterAgain;
    default: return TChangeCodeState::None;
  }
}

TUnlockState UnlockStateOf(TRegisterValue reading) {
  switch (reading) {
    case 1: return TUnlockState::Unlocked;
    case 0: return TUnlockState::Locked;
    default: return TUnlockState::None;
  }
}

std::string SecretCodeText(TRegisterValue code) {
  const std::string t = FormatValue(code, 0);
  return t == "0" ? "****" : t;
}
