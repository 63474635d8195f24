// The percentage kind of CEditBox. Plain mode shows the value times the
// factor with the box's decimals and a '%'; scaled mode (SetStepMode)
// shows and reads the value as a length in the display unit. One step is
// the step divided by the current scale (the factor in plain mode), so
// that with factor 100 and step 1 one key press moves by 1 %. Spin range
// 0..1000. Typed characters go to the key filter and the owner bar's keys
// before the base rules.
#pragma once

#include "ui/controls/EditBox.h"

class CPercentEditBox : public CEditBox {
 public:
  bool HoldsNumber() const override { return true; }
  CPercentEditBox(double factor, int decimals, DWORD styleFlags);

  // float*. Plain: a quietly valid value becomes the last good value and
  // the field shows last good x factor "%". Scaled: a length kept as the
  // last good value without validation; 0 with EBF_BLANKZERO shows empty.
  // Null empties the field.
  void SetValue(const void* value) override;
  // float*. Plain: the text read as a number ('%' and the like ignored)
  // divided by the factor, given when it passes (the last good value is
  // not updated), else the last good value. Scaled: a length, validated.
  void GetValue(void* value) override;
  void Step(int direction) override;
  // Percent mode: the base's step. Length mode: direction x length step,
  // times the value with the relative step.
  float GetStep(int direction, float value) const override;
  // Scaled mode on or off; the step becomes the scaled step (scaled) or
  // the base step (plain); the scale is kept.
  void SetStepMode(bool scaled, float step, float scale) override;
  void GetSpinRange(int& lower, int& upper) const override {
    lower = 0;
    upper = 1000;
  }
  bool IsScaled() const { return scaled_; }

 protected:
  bool OnChar(UINT ch) override;

 private:
  double factor_;
  int decimals_;
  bool scaled_ = false;
  float scaledStep_ = 1;
  float scale_ = 1;
};
