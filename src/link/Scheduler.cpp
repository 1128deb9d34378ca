#include "link/Scheduler.h"


TTurn ChooseTurn(const TSharedState& state) {
  if (!state.Board.WritePending) return TTurn::Read;
  if (!state.Flags.ProgWriting) return TTurn::BoardWrite;
  // Registers beyond the upload's last word are other controller parameters.
  if (state.ProgWriteIndex >= ProgUploadWords) return TTurn::UploadOverrun;
  return TTurn::UploadWord;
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

void AdvanceScanStep(TSharedState& state) {
  TScanFlags& f = state.Flags;
  int32_t& step = state.iScanStep;

  ++step;
  if (step > LastScanStep || step < 0) step = 0;
  if (!f.ProgReading && step == ProgScanBase) step = 0;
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
}
