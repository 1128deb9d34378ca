// The numeric parameter edits and the input-type and alarm-mode combos: the operator's
// Enter and choice post writes; scan steps 16 to 41 fill the controls.
#pragma once

#include <string>

#include "link/SharedState.h"
#include "panels/PanelState.h"
#include "panels/PanelView.h"

class TParamEdits {
 public:
  TParamEdits(TSharedState& shared, TPanelState& panels, IPanelView& view)
      : s_(shared), p_(panels), view_(view) {}

  // Enter (13) in an edit with this Tag: posts the parsed value. Text that is no number
  // posts nothing; the conversion error (EConvertError) is left to the caller.
  void KeyPress(int tag, const std::string& text, char key);
  // The operator chose item itemIndex in a combo with this Tag.
  void ComboChange(int tag, int itemIndex);
  void ShowStep(int step);  // 16..41

 private:
  TSharedState& s_;
  TPanelState& p_;
  IPanelView& view_;
};
