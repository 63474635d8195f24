// CMeasureComboBox: a combo box of lengths that steps its value with the
// mouse wheel and, while its list is closed, the up and down keys: the
// text read as a number in the display unit, the step (inches) added or
// taken, written back with the unit, and the owning property bar asked
// for a preview. User-interface thread only.
#pragma once

#include "platform/framework/ComboBox.h"

class CPropBar;

class CMeasureComboBox : public CComboBox {
 public:
  CMeasureComboBox(CPropBar* owner, float step) : owner_(owner), step_(step) {}

  // One step up (direction > 0) or down.
  void StepValue(int direction);
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  float GetStepSize() const { return step_; }

 private:
  CPropBar* owner_;
  float step_;
};
