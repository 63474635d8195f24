// The length kind of CEditBox: values are inches, shown and typed in the
// display unit with its default precision (1 decimal for millimetres and
// centimetres, 4 for inches); typed texts may carry their own unit ("3 in",
// "25mm", "1'6\"", "3 1/2"). A pair of lengths is shown as "a,b". Spin
// range 0..10000. While the passive flag is set the box neither shows,
// reads nor steps.
#pragma once

#include "ui/controls/EditBox.h"

class CMeasureEditBox : public CEditBox {
 public:
  bool HoldsNumber() const override { return true; }
  explicit CMeasureEditBox(bool passive = false, DWORD styleFlags = 0)
      : CEditBox(styleFlags), passive_(passive) {}

  void SetPassive(bool passive) { passive_ = passive; }
  bool IsPassive() const { return passive_; }

  // float* inches: empty for 0 with EBF_BLANKZERO; else a value that
  // passes quietly becomes the last good value and the field shows the
  // last good value. Null empties the field.
  void SetValue(const void* value) override;
  // float* inches: a passing value is written and kept; a value beyond a
  // limit comes back as that limit; a broken sign or zero rule, or text
  // that is no number, leaves the variable unchanged.
  void GetValue(void* value) override;
  // float[2]: "a,b", each kept as its last good value when quietly valid.
  void SetValuePair(const float* pair) override;
  // float[2]: with a comma the first value from the whole text and the
  // second from the text after the comma, each validated (a failing one
  // gives its last good value); without, one value for both.
  void GetValuePair(float* pair) override { GetPair(pair); }
  // The pair as "a,b" (SetValuePair).
  void SetPair(float first, float second) {
    const float pair[2] = {first, second};
    SetValuePair(pair);
  }
  // float[2] as GetValuePair; answers false when the text has a comma and
  // no good number after it: the second then keeps its last good value.
  // True while passive (nothing read) and for a text without a comma.
  bool GetPair(float* pair);
  // One step up (direction > 0) or down from the value read, shown.
  void StepValue(int direction) { Step(direction); }
  void Step(int direction) override;
  void GetSpinRange(int& lower, int& upper) const override {
    lower = 0;
    upper = 10000;
  }

  // The text of a length in the display unit with the default precision.
  static const char* Format(float inches);

 protected:
  bool OnChar(UINT ch) override;

 private:
  // One value of the pair from a text, or the last good value given.
  float ReadPairValue(const std::string& text, float& lastGood);

  bool passive_;
};
