#include "link/Scheduler.h"

namespace {

bool InProgBlock(int32_t step) { return step >= ProgScanBase && step <= LastScanStep; }

// The first block from step on (one past step 72 is step 54 again), wrapping within the
// ramp/soak block, that the download has not stored; step itself when every block is
// stored.
int32_t NextUnstoredBlock(const TProgDownload& download, int32_t step) {
  for (int i = 0; i < ProgDownloadBlocks; ++i) {
    const int32_t s = ProgScanBase + (step - ProgScanBase + i) % ProgDownloadBlocks;
    if (!download.IsStored(s)) return s;
  }
  return step;
}

}  // namespace

TTurn ChooseTurn(const TSharedState& state) {
  if (!state.Board.WritePending) return TTurn::Read;
  if (!state.Flags.ProgWriting) return TTurn::BoardWrite;
  if (state.ProgWordSends >= TransferSendsPerItem) return TTurn::UploadGivenUp;
  // Registers beyond the upload's last word are other controller parameters.
  if (state.ProgWordSends == 0 && state.ProgWriteIndex >= ProgUploadWords)
    return TTurn::UploadOverrun;
  return TTurn::UploadWord;
}

int32_t TakeUploadWord(TSharedState& state) {
  if (state.ProgWordSends > 0) {
    ++state.ProgWordSends;
    return state.ProgWriteIndex - 1;
  }
  const int32_t n = state.ProgWriteIndex;
  if (n < 0 || n >= ProgUploadWords) return -1;
  state.ProgWriteIndex = n + 1;
  state.ProgWordSends = 1;
  return n;
}

bool AcknowledgeUploadWord(TSharedState& state) {
  if (state.ProgWordSends == 0) return false;
  state.ProgWordSends = 0;
  return true;
}

int32_t UploadWordsAcknowledged(const TSharedState& state) {
  return state.ProgWriteIndex - (state.ProgWordSends > 0 ? 1 : 0);
}

TWriteChoice ChooseBoardWrite(const TSharedState& state) {
  const TRequestBoard& b = state.Board;
  if (b.CommSettingPending) return {TRequestKind::CommSetting, CommSettingRegister, b.CommSettingWord};
  if (const TWriteChoice first = PairFirstWrite(state); first.Kind != TRequestKind::None)
    return first;
  if (b.SecretWriteMode) return {TRequestKind::SecretSecond, b.WriteAddr, b.WriteValue};
  if (state.TuneShown) return {TRequestKind::TuneWrite, b.WriteAddr, b.WriteValue};
  return {TRequestKind::PlainWrite, b.WriteAddr, b.WriteValue};
}

TWriteChoice PairFirstWrite(const TSharedState& state) {
  const TRequestBoard& b = state.Board;
  if (!b.FirstWritePending) return {TRequestKind::None};
  if (b.SecretWriteMode) return {TRequestKind::SecretFirst, b.FirstWriteAddr, b.FirstWriteValue};
  if (state.TuneShown)
    return {TRequestKind::TuneUnlock, TuneUnlockRegister, state.GuardWords.TuneUnlockWord};
  return {TRequestKind::None};
}

TReadAdvance AdvanceScanStep(TSharedState& state) {
  TScanFlags& f = state.Flags;
  int32_t& step = state.iScanStep;
  TProgDownload& download = state.ProgDownload;

  const int32_t from = step;
  ++step;
  if (step > LastScanStep || step < 0) step = 0;
  // A download stays in its block until each block is stored; with none left (a
  // receiver that stores nothing) the scan goes on as without one.
  if (f.ProgReading && (InProgBlock(from) || step == ProgScanBase) && !download.Complete())
    step = NextUnstoredBlock(download, InProgBlock(from) ? from + 1 : ProgScanBase);
  // Also where a download ended on a block it read again, short of step 72.
  if (!f.ProgReading && InProgBlock(step)) step = 0;
  if (!f.SecretScan && step == SecretScanBase) step = ParamScanBase;
  if (state.LockLevel == 3 && step == 12) step = 41;
  if (state.LockLevel == 2 && step == 13) step = 40;
  if (state.LockLevel > 1 && step == 42) {
    f.FullScan = false;
    f.TuneScan = false;
  }
  if (!f.ProgReading && !f.TuneScan) {
    const int32_t limit = f.FullScan ? TuneScanBase : ParamScanBase;
    if (step >= limit) step = 0;
  }
  if (f.ProgReading && InProgBlock(step) && !download.IsStored(step)) {
    uint8_t& reads = download.Reads[static_cast<size_t>(step - ProgScanBase)];
    if (reads >= TransferSendsPerItem) {
      f.ProgReading = false;
      step = 0;
      return TReadAdvance::DownloadGivenUp;
    }
    ++reads;
  }
  return TReadAdvance::Read;
}
