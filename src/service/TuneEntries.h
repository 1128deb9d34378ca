// The calibration dialog's plain logic: which register each control (by its Tag)
// writes, what its entry or command posts, and what the calibration block of the scan
// shows. No windows here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "link/GuardWords.h"
#include "link/SharedState.h"
#include "service/ServiceState.h"

// Tags 1..11 are the value edits, 12..19 the command buttons.
constexpr int TuneFirstEditTag = 1;
constexpr int TuneLastEditTag = 11;
constexpr int TuneOutInvertTag = 11;
constexpr int TuneFirstCommandTag = 12;
constexpr int TuneLastCommandTag = 19;
constexpr int TuneStatusStep = TuneScanBase + 11;  // 53: the service-command status
constexpr int32_t TuneCommandDone = 16;             // a status above this ends a command

// TuneRegister[tag]; 0 for a Tag outside 1..19.
int32_t TuneRegister(int tag);
// TuneCommand[tag] for the buttons 12..19: the tuning commands and the power reset are
// fixed, the three destructive commands are this controller's guard words; 0 otherwise.
int32_t TuneCommand(int tag, const TGuardWords& words);

// The edit's text as the value to write: Tags 1 and 3 with no decimals, Tag 11 as hex,
// the others with one decimal. InvalidValue for text that is no value; the conversion
// error of ParseValue passes through.
int32_t ParseTuneEntry(int tag, const std::string& text, bool parseUnsigned);

// The unlock-then-write pair: the scheduler sends the unlock word first while the
// dialog has been shown.
void PostTunePair(TRequestBoard& board, int32_t addr, int32_t value);
// A command button: its pair posted and the command marked running.
void PostTuneCommand(TSharedState& state, TServiceState& service, int tag);

// Steps 42..52: the Tag of the edit the reply fills and its text; nullopt otherwise.
struct TTuneDisplay {
  int Tag;
  std::string Text;
};
std::optional<TTuneDisplay> TuneDisplay(int step, TRegisterValue value);

// Step 53: a running command ends when the status reads above 16; with none running the
// calibration block has been read for the last time.
void TuneStatusRead(TRegisterValue value, TServiceState& service, TScanFlags& flags);
