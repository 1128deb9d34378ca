// What the program transfers and the file load touch on the editor: the grid's cells,
// the buttons, and the progress display (label and gauge shown together).
#pragma once

#include <string>

enum class TProgButton { ReadSBt, ReadFBt, SaveFBt, WrBt, EditPBt };

class IProgTransferView {
 public:
  virtual ~IProgTransferView() = default;
  virtual void SetCell(int col, int row, const std::string& text) = 0;
  virtual void SetButtonEnabled(TProgButton button, bool enabled) = 0;
  // The label's caption, then label and gauge shown.
  virtual void ShowProgress(const std::string& caption) = 0;
  virtual void SetProgress(int percent) = 0;
  // Label and gauge hidden, the gauge back to 0.
  virtual void HideProgress() = 0;
  // A message box (caption "Message", OK) about a transfer that did not take place or
  // did not finish.
  virtual void ShowMessage(const std::string& text) = 0;
};

// Before the editor exists the transfers run on without a display.
class TNoTransferView : public IProgTransferView {
 public:
  void SetCell(int, int, const std::string&) override {}
  void SetButtonEnabled(TProgButton, bool) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int) override {}
  void HideProgress() override {}
  void ShowMessage(const std::string&) override {}
};
