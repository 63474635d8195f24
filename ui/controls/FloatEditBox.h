// The floating-point kind of CEditBox: a number shown with the box's
// decimals ('.' as the decimal point, trailing zeros and a bare point
// removed) and read back with the rules.
#pragma once

#include "ui/controls/EditBox.h"

class CFloatEditBox : public CEditBox {
 public:
  bool HoldsNumber() const override { return true; }
  // decimals 0 means the default of 3.
  explicit CFloatEditBox(DWORD styleFlags = 0, int decimals = 0);

  int GetDecimals() const { return decimals_ ? decimals_ : 3; }
  // float*: a value that passes quietly becomes the last good value; the
  // field shows the last good value. Null empties the field.
  void SetValue(const void* value) override;
  // float*: the typed value when it passes the rules (it becomes the last
  // good value), else the last good value; text that is no number too.
  void GetValue(void* value) override;
  void Step(int direction) override;

  // The text SetValue shows for a value.
  static const char* Format(float value, int decimals);

 private:
  int decimals_;
};
