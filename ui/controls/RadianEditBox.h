// The angle kind of CEditBox: the value is held in radians and shown in
// degrees with one decimal; one step is one degree, without limits or the
// Ctrl doubling; spin range -360..360.
#pragma once

#include "core/GeomConstants.h"
#include "ui/controls/EditBox.h"

class CRadianEditBox : public CEditBox {
 public:
  bool HoldsNumber() const override { return true; }

  explicit CRadianEditBox(DWORD styleFlags = 0) : CEditBox(styleFlags) {}

  // float* in radians; neither validated nor kept as the last good value.
  // Null leaves the field as it is.
  void SetValue(const void* value) override;
  // float* in radians: a forbidden zero (EBF_NOZERO) or text that is no
  // number gives the last good value; any other value is kept and given.
  void GetValue(void* value) override;
  void Step(int direction) override;
  void GetSpinRange(int& lower, int& upper) const override {
    lower = -360;
    upper = 360;
  }
};
