#include "rampsoak/ProgTransfer.h"

#include "link/Scheduler.h"
#include "rampsoak/ProgCellText.h"
#include "rampsoak/ProgGrid.h"

namespace {

constexpr int StepMaxWords = 0, LoopCountWords = 8, LinkWords = 16, StepWords = 24;
constexpr int32_t LoopCountRegister = 0x4670, LinkRegister = 0x4678, StepRegister = 0x4680;
constexpr int ReplyValues = 8;

int32_t Signed16(int32_t word) {
  word &= 0xFFFF;
  return word >= 0x8000 ? word - 0x10000 : word;
}

}  // namespace

TUploadWord UploadWord(const TRampSoakProgram& program, int n) {
  if (n < LoopCountWords) return {ProgUploadFirstRegister + n, program.ProgStepMax[n]};
  if (n < LinkWords) return {LoopCountRegister + n - 8, program.ProgLoopCount[n - 8]};
  if (n < StepWords) return {LinkRegister + n - 16, program.ProgLinkPattern[n - 16]};
  const int k = (n - StepWords) / 2;
  if ((n - StepWords) % 2 == 0) {
    const int32_t v = program.ProgSV[k];
    return {StepRegister + 2 * k, v < 0 ? v + 65536 : v};
  }
  return {StepRegister + 2 * k + 1, program.ProgTime[k]};
}

void StoreProgBlock(TRampSoakProgram& program, int step, const std::array<int32_t, 16>& rx) {
  for (int i = 0; i < ReplyValues; ++i) {
    const int32_t v = rx[i];
    if (step == ProgScanBase) {
      program.ProgStepMax[i] = v;
    } else if (step == ProgScanBase + 1) {
      program.ProgLoopCount[i] = v;
    } else if (step == ProgScanBase + 2) {
      program.ProgLinkPattern[i] = v;
    } else if (step >= 57 && step <= 64) {
      program.ProgSV[8 * (step - 57) + i] = Signed16(v);
    } else if (step >= 65 && step <= LastScanStep) {
      program.ProgTime[8 * (step - 65) + i] = v;
    }
  }
}

void FillProgGrid(const TRampSoakProgram& program, IProgTransferView& view,
                  int32_t timeMaxHours) {
  for (int p = 0; p < ProgPatterns; ++p) {
    const int col = p + 1;
    view.SetCell(col, LoopCountRow, std::to_string(program.ProgLoopCount[p]));
    view.SetCell(col, StepMaxRow, std::to_string(program.ProgStepMax[p]));
    view.SetCell(col, LinkPatternRow, LinkText(program.ProgLinkPattern[p]));
    for (int s = 0; s < ProgStepsPerPattern; ++s) {
      view.SetCell(col, SetValueRow(s), SetValueText(program.ProgSV[8 * p + s]));
      view.SetCell(col, TimeRow(s), TimeText(program.ProgTime[8 * p + s], timeMaxHours));
    }
  }
}

void TProgTransfer::ReadSBtClick() {
  state_.Flags.ProgReading = true;
  state_.iScanStep = ProgScanBase - 1;
  view_->SetButtonEnabled(TProgButton::SaveFBt, false);
  view_->SetButtonEnabled(TProgButton::ReadFBt, false);
  view_->SetButtonEnabled(TProgButton::WrBt, false);
  view_->ShowProgress("Load");
}

void TProgTransfer::WrBtClick() {
  state_.Flags.ProgWriting = true;
  state_.Board.WritePending = true;
  state_.ProgWriteIndex = 0;
  view_->ShowProgress("Writing Now");
}

void TProgTransfer::StoreProgStep() {
  const int step = state_.iScanStep;
  if (step < ProgScanBase || step > LastScanStep) return;
  view_->SetProgress(DownloadProgress(step));
  StoreProgBlock(program_, step, state_.Link.RxValues);
  if (step == LastScanStep) {
    ShowProgTable();
    state_.Flags.ProgReading = false;
  }
}

void TProgTransfer::ShowProgTable() {
  FillProgGrid(program_, *view_);
  view_->HideProgress();
  for (TProgButton b : {TProgButton::WrBt, TProgButton::SaveFBt, TProgButton::ReadFBt,
                        TProgButton::EditPBt})
    view_->SetButtonEnabled(b, true);
}

void TProgTransfer::SendNextProgWord(const TSendWrite& send) {
  if (!state_.Connected) return;
  const int32_t n = state_.ProgWriteIndex;
  // Registers beyond the last word are other controller parameters.
  if (n < 0 || n >= ProgUploadWords) return;
  const TUploadWord word = UploadWord(program_, n);
  state_.ProgWriteIndex = n + 1;
  send(word.Register, word.Value);
}

void TProgTransfer::UploadAcknowledged() {
  const int32_t index = state_.ProgWriteIndex;
  // An echo while no word has gone out answers a write sent before "Write".
  if (index == 0) return;
  view_->SetProgress(UploadProgress(index));
  if (index >= ProgUploadWords) EndUpload();
}

void TProgTransfer::UploadInterrupted() {
  if (state_.Flags.ProgWriting) EndUpload();
}

void TProgTransfer::EndUpload() {
  state_.Flags.ProgWriting = false;
  state_.Board.WritePending = false;
  view_->HideProgress();
}
