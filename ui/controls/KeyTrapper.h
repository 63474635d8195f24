// A filter of the characters typed into an edit box: each character is
// offered to Trap first, and a trapped one never reaches the box. A bar
// derives its own rule. User-interface thread only.
#pragma once

#include "ui/controls/EditBox.h"

class CKeyTrapper : public CEditKeyFilter {
 public:
  // True when the character is trapped (kept from the box).
  virtual bool Trap(UINT ch) = 0;
  bool OnKey(UINT ch) override { return Trap(ch); }
};
