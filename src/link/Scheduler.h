// The scheduler's decisions, free of any port: what a turn sends (an upload word, a
// board write, or the next read) and how the read turn moves the scan step. The engine
// carries them out and remembers the kind of the request it sent, so that an echo's
// effects belong to the write it answers.
#pragma once

#include <cstdint>

#include "link/SharedState.h"

constexpr int32_t ProgUploadWords = 152;  // registers 0x4668..0x46FF
constexpr int32_t ProgUploadFirstRegister = 0x4668;  // upload word n goes to this + n
constexpr int32_t CommSettingRegister = 0x4820;
constexpr int32_t TuneUnlockRegister = 0x47F1;
constexpr int32_t PowerResetRegister = 0x481F;
constexpr int32_t FactoryResetRegister = 0x47F2;

// What a request on the wire is; None before the first request of the run.
enum class TRequestKind {
  None,
  Read,
  UploadWord,
  CommSetting,
  SecretFirst,   // first write of a lock-code pair
  SecretSecond,  // second write of a lock-code pair (the board's own write)
  TuneUnlock,    // the unlock word ahead of a calibration write
  TuneWrite,     // a write while the calibration dialog has been shown
  PlainWrite,
  External,      // a write sent by someone other than the scheduler or the upload
};

enum class TTurn {
  Read,
  BoardWrite,
  UploadWord,
  UploadOverrun,  // every upload word acknowledged, yet the upload still marked running
  UploadGivenUp,  // the word in flight went out TransferSendsPerItem times unanswered
};

struct TWriteChoice {
  TRequestKind Kind = TRequestKind::PlainWrite;
  int32_t Register = 0;
  int32_t Value = 0;
};

TTurn ChooseTurn(const TSharedState& state);

// The upload word this turn sends, its send counted: the word still unacknowledged
// again, else the next one; -1 once every word has gone out.
int32_t TakeUploadWord(TSharedState& state);
// An upload word's echo: true when a word awaits it (a restarted upload awaits none
// until its first word has gone out).
bool AcknowledgeUploadWord(TSharedState& state);
int32_t UploadWordsAcknowledged(const TSharedState& state);

// The board write of a write turn outside an upload, first applicable rule wins.
TWriteChoice ChooseBoardWrite(const TSharedState& state);

// The first write of the pair on the board while it is still due (the unlock word of a
// calibration pair, or the first half of a lock-code pair); Kind None when no pair waits
// for its first write.
TWriteChoice PairFirstWrite(const TSharedState& state);

enum class TReadAdvance {
  Read,
  // A download block went out TransferSendsPerItem times without being stored:
  // ProgReading is cleared and the scan goes on with step 0.
  DownloadGivenUp,
};

// The read turn's rules, in order: advance, skip blocks not due, cut by lock level.
// Rule 6 clears FullScan and TuneScan on reaching step 42 above lock level 1. While a
// download runs, its read turns go to the blocks it has not stored yet, in order,
// wrapping within the block, and each such read is counted.
TReadAdvance AdvanceScanStep(TSharedState& state);

// Sending this write makes the scan read the parameter block again.
inline bool SetsFullScanWhenSent(TRequestKind kind) { return kind == TRequestKind::PlainWrite; }

// The write carries WriteAddr/WriteValue, so its echo may trigger the command effects.
inline bool IsBoardOwnWrite(TRequestKind kind) {
  return kind == TRequestKind::PlainWrite || kind == TRequestKind::TuneWrite ||
         kind == TRequestKind::SecretSecond;
}
