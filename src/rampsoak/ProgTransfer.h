// The program set's transfers with the controller. The download ("Read Setting") reads
// the scan's ramp/soak block, steps 54 to 72, eight registers each; the upload ("Write")
// sends 152 single writes, one per scheduler turn, registers 0x4668 to 0x46FF, set value
// and time alternating from 0x4680.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <functional>

#include "link/Scheduler.h"
#include "link/SharedState.h"
#include "rampsoak/ProgTransferView.h"
#include "rampsoak/RampSoakProgram.h"

struct TUploadWord {
  int32_t Register = 0;
  int32_t Value = 0;
  bool operator==(const TUploadWord&) const = default;
};

// Word n (0..151) of the upload; a negative set value goes as its 16-bit two's complement.
TUploadWord UploadWord(const TRampSoakProgram& program, int n);

// The gauge's figure after the reply of download step s: s x 100 div 71.
inline int DownloadProgress(int step) { return step * 100 / 71; }
// With re-reads the figure follows the blocks stored, as their steps in order would.
inline int DownloadProgressOf(const TProgDownload& download) {
  return DownloadProgress(ProgScanBase - 1 + download.StoredCount());
}
// After the acknowledgement of upload word index - 1: index x 100 div 152.
inline int UploadProgress(int index) { return index * 100 / 152; }

// The eight values of the reply of step 54..72 into the set; set values signed.
void StoreProgBlock(TRampSoakProgram& program, int step, const std::array<int32_t, 16>& rx);

// The whole set into the grid's data cells; time cells show at most timeMaxHours hours.
void FillProgGrid(const TRampSoakProgram& program, IProgTransferView& view,
                  int32_t timeMaxHours = INT32_MAX);

class TProgTransfer {
 public:
  using TSendWrite = std::function<void(int32_t reg, int32_t value)>;

  TProgTransfer(TSharedState& state, TRampSoakProgram& program)
      : state_(state), program_(program) {}

  void SetView(IProgTransferView* view) { view_ = view ? view : &noView_; }

  // "Read Setting": the next read turn reads step 54; the file and write buttons wait.
  void ReadSBtClick();
  // "Write": every write turn belongs to the upload from word 0 on; a set holding a value
  // that its word cannot carry sends nothing and is named in a message instead.
  void WrBtClick();

  // A valid reply of step 54..72 (iScanStep, RxValues): progress, store, and once each
  // block is stored the grid, the buttons and the end of the download.
  void StoreProgStep();
  // Grid filled, progress display ended, the four buttons enabled.
  void ShowProgTable();
  // The download gave up on a block: the display ends, "Write" and "Save to ..." stay
  // disabled, since the set now mixes old and new values.
  void DownloadIncomplete();
  // A file load replaced the whole set.
  void ProgramFileLoaded() { mixedProgram_ = false; }
  // The set in memory came whole from one download or file, or from none: it may be
  // written and saved.
  bool ProgramWhole() const { return !mixedProgram_; }

  // The word TakeUploadWord gives through send, when connected; none beyond the last.
  void SendNextProgWord(const TSendWrite& send);
  // The echo of an upload word: progress, and the end after the last word.
  void UploadAcknowledged();
  // The upload ends unfinished (a word unanswered, an exception reply, disconnect,
  // connect): no later write turn sends an upload word, and a message says how far it got.
  void UploadInterrupted();

 private:
  void EndUpload();

  bool mixedProgram_ = false;

  TSharedState& state_;
  TRampSoakProgram& program_;
  TNoTransferView noView_;
  IProgTransferView* view_ = &noView_;
};
