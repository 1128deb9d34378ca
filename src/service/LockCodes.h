// The lock-code entries' plain logic: the number the operator typed split into the two
// register writes of a lock-code pair, the dialog's reaction to the change-code state,
// the unlock state and the text of a code box. No windows here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "link/SharedState.h"

constexpr int32_t CodeFirstRegister = 0x4640;      // new code div 10000, or a code box's slot
constexpr int32_t CodeSecondRegister = 0x4641;     // new code mod 10000, or the box's value
constexpr int32_t PasswordFirstRegister = 0x4642;  // lock password div 10000
constexpr int32_t PasswordSecondRegister = 0x4643;  // lock password mod 10000
constexpr int32_t LockCodeHalf = 10000;            // four decimal digits per half

// Runs parse (one ParseValue call) with ParseUnsigned set, and clears the flag again
// whatever parse does, a conversion error included.
int32_t ParseUnsignedOnce(TSharedState& state, const std::function<int32_t()>& parse);

// Posts the lock-code pair firstAddr := first, then addr := second.
void PostLockCodePair(TRequestBoard& board, int32_t firstAddr, int32_t first, int32_t addr,
                      int32_t second);

// A typed number v sent as its two halves: firstAddr gets v div 10000, firstAddr + 1
// gets v mod 10000. InvalidValue posts nothing; returns whether it posted.
bool PostNumberAsHalves(TRequestBoard& board, int32_t firstAddr, int32_t v);

// The controller's change-code state (0x4641) as the dialog shows it.
enum class TChangeCodeState {
  None,          // any other reading: nothing changes
  AskConfirm,    // 2: the empty confirmation row appears
  Taken,         // 3: the confirmation row goes
  EnterAgain,    // 4: the entry is cleared, "ReChange Secret", the confirmation row goes
};
TChangeCodeState ChangeCodeStateOf(TRegisterValue reading);

// The controller's unlock state (0x4643).
enum class TUnlockState { None, Unlocked, Locked };
TUnlockState UnlockStateOf(TRegisterValue reading);

// A code box's text for a code register: "****" where the code reads 0, else the code's
// signed decimal text.
std::string SecretCodeText(TRegisterValue code);
