// The whole-number kind of CEditBox: shown as "%d", stepped by at least one
// per step, spin range 0..10000. Typed characters go to the key filter and
// the owner bar's keys before the base rules.
#pragma once

#include "ui/controls/EditBox.h"

class CIntegerEditBox : public CEditBox {
 public:
  bool HoldsNumber() const override { return true; }
  explicit CIntegerEditBox(DWORD styleFlags = 0) : CEditBox(styleFlags) {}

  bool IsIntegerBox() const override { return true; }
  // int*: a value that passes quietly becomes the last good value; the
  // field shows the last good value. Null empties the field.
  void SetValue(const void* value) override;
  // int*: the typed value when it passes, else the last good value.
  void GetValue(void* value) override;
  // The step added as a float, then at least one whole step in its
  // direction, else truncated.
  void Step(int direction) override;
  void GetSpinRange(int& lower, int& upper) const override {
    lower = 0;
    upper = 10000;
  }

 protected:
  bool OnChar(UINT ch) override;
};
