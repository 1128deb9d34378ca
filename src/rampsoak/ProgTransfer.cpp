/*
 * Carries the program set between memory, the controller and the editor's grid. Download replies
 * are copied into the set block by block, and the grid is filled once the download is complete; an
 * upload turns a running word number into a register and value for the caller's send function.
 * Both advance one call at a time, so their position is kept in the shared state. WrBtClick starts
 * an upload, and EndUpload closes it whether it finished or broke off.
 */
#include "rampsoak/ProgTransfer.h"

#include "link/Scheduler.h"
#include "rampsoak/ProgCellText.h"
#include "rampsoak/ProgGrid.h"
#include "rampsoak/UploadRange.h"

namespace {

// Each figure is the first word number of its group; words 0 to 7 before them are the step max
// values.
constexpr int LoopCountWords = 8, LinkWords = 16, StepWords = 24;
constexpr int ReplyValues = 8;

// Only the low 16 bits count: 0xFFFB is 65531 and gives 65531 - 65536 = -5.
int32_t Signed16(int32_t word) {
  word &= 0xFFFF;
  return word >= 0x8000 ? word - 0x10000 : word;
}

}  // namespace

// The arrays are indexed unchecked, so n must stay within 0 to 151. Word 27 gives k = (27 - 24) /
// 2 = 1 with an odd remainder and carries ProgTime[1]; word 26 carries ProgSV[1].
TUploadWord UploadWord(const TRampSoakProgram& program, int n) {
  // The write map holds the read map's values in register order: only the value varies.
  const int32_t reg = ProgUploadFirstRegister + n;
  if (n < LoopCountWords) return {reg, program.ProgStepMax[n]};
  if (n < LinkWords) return {reg, program.ProgLoopCount[n - LoopCountWords]};
  if (n < StepWords) return {reg, program.ProgLinkPattern[n - LinkWords]};
  const int k = (n - StepWords) / 2;
  if ((n - StepWords) % 2 == 1) return {reg, program.ProgTime[k]};
  const int32_t v = program.ProgSV[k];
  return {reg, v < 0 ? v + 65536 : v};
}

void StoreProgBlock(TRampSoakProgram& program, int step, const std::array<int32_t, 16>& rx) {
  constexpr int SetValueSteps = ProgScanBase + 3, TimeSteps = SetValueSteps + ProgPatterns;
  int32_t* target = nullptr;
  bool signedValues = false;
  if (step == ProgScanBase) {
    target = program.ProgStepMax.data();
  } else if (step == ProgScanBase + 1) {
    target = program.ProgLoopCount.data();
  } else if (step == ProgScanBase + 2) {
    target = program.ProgLinkPattern.data();
  } else if (step >= SetValueSteps && step < TimeSteps) {
    // One step holds one pattern: with set values starting at step 57, step 58 fills indexes 8 to
    // 15.
    target = program.ProgSV.data() + ProgStepsPerPattern * (step - SetValueSteps);
    signedValues = true;
  } else if (step >= TimeSteps && step <= LastScanStep) {
    target = program.ProgTime.data() + ProgStepsPerPattern * (step - TimeSteps);
  }
  // A step outside the block leaves the set unchanged.
  if (!target) return;
  for (int i = 0; i < ReplyValues; ++i) target[i] = signedValues ? Signed16(rx[i]) : rx[i];
}

void FillProgGrid(const TRampSoakProgram& program, IProgTransferView& view,
                  int32_t timeMaxHours) {
  for (int p = 0; p < ProgPatterns; ++p) {
    const int col = p + 1;
    view.SetCell(col, LoopCountRow, std::to_string(program.ProgLoopCount[p]));
    view.SetCell(col, StepMaxRow, std::to_string(program.ProgStepMax[p]));
    view.SetCell(col, LinkPatternRow, LinkText(program.ProgLinkPattern[p]));
    // Step 3 of pattern 2 is index 19 and lands in column 3, rows 8 and 9.
    for (int s = 0; s < ProgStepsPerPattern; ++s) {
      view.SetCell(col, SetValueRow(s), SetValueText(program.ProgSV[8 * p + s]));
      view.SetCell(col, TimeRow(s), TimeText(program.ProgTime[8 * p + s], timeMaxHours));
    }
  }
}

void TProgTransfer::ReadSBtClick() {
  state_.Flags.ProgReading = true;
  state_.ProgDownload.Start();
  state_.iScanStep = ProgScanBase - 1;
  view_->SetButtonEnabled(TProgButton::SaveFBt, false);
  view_->SetButtonEnabled(TProgButton::ReadFBt, false);
  view_->SetButtonEnabled(TProgButton::WrBt, false);
  view_->ShowProgress("Load");
}

void TProgTransfer::WrBtClick() {
  // A value the controller cannot take would go out altered.
  if (const std::optional<TUnfitValue> unfit = FirstUnfitValue(program_)) {
    view_->ShowMessage(UnfitValueMessage(*unfit));
    return;
  }
  // A refused set has returned by now, so the flag, the turns and both counters change only for an
  // upload that really starts.
  state_.Flags.ProgWriting = true;
  state_.Board.BeginUploadTurns();
  state_.ProgWriteIndex = 0;
  state_.ProgWordSends = 0;
  view_->ShowProgress("Writing Now");
}

void TProgTransfer::StoreProgStep() {
  const int step = state_.iScanStep;
  if (step < ProgScanBase || step > LastScanStep) return;
  StoreProgBlock(program_, step, state_.Link.RxValues);
  // With no download running the block is still stored, but the display and the mixed mark stay as
  // they are.
  if (!state_.Flags.ProgReading) return;
  const TProgDownload& download = state_.ProgDownload;
  view_->SetProgress(DownloadProgressOf(download));
  // Set again at each block and cleared only on completion, so a download that breaks off leaves
  // the set marked as mixed.
  mixedProgram_ = true;
  if (download.Complete()) {
    mixedProgram_ = false;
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

void TProgTransfer::DownloadIncomplete() {
  view_->HideProgress();
  view_->SetButtonEnabled(TProgButton::ReadSBt, true);
  view_->SetButtonEnabled(TProgButton::ReadFBt, true);
  view_->ShowMessage("Read incomplete: " + std::to_string(state_.ProgDownload.StoredCount()) +
                     " of " + std::to_string(ProgDownloadBlocks) + " blocks read");
}

void TProgTransfer::SendNextProgWord(const TSendWrite& send) {
  // Tested before TakeUploadWord, so a turn without a connection takes no word.
  if (!state_.Connected) return;
  const int32_t n = TakeUploadWord(state_);
  if (n < 0) return;
  const TUploadWord word = UploadWord(program_, n);
  send(word.Register, word.Value);
}

void TProgTransfer::UploadAcknowledged() {
  // An echo with no word awaiting it answers a word of an upload started again.
  if (!AcknowledgeUploadWord(state_) && state_.ProgWriteIndex < ProgUploadWords) return;
  const int32_t acknowledged = UploadWordsAcknowledged(state_);
  view_->SetProgress(UploadProgress(acknowledged));
  if (acknowledged >= ProgUploadWords) EndUpload();
}

void TProgTransfer::UploadInterrupted() {
  // With no upload running there is nothing to end and no message to show.
  if (!state_.Flags.ProgWriting) return;
  EndUpload();
  view_->ShowMessage("Write incomplete: " + std::to_string(UploadWordsAcknowledged(state_)) +
                     " of " + std::to_string(ProgUploadWords) + " values written");
}

void TProgTransfer::EndUpload() {
  state_.Flags.ProgWriting = false;
  state_.Board.EndUploadTurns();
  view_->HideProgress();
}
