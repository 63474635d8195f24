// CRadioButton: a radio button over the layer's standard button, as
// property bars place them in their slots. The object belongs to its
// creator. User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

class CRadioButton : public CWnd {
 public:
  // 1 when checked, else 0.
  int GetCheck() const;
  void SetCheck(int state) const;
};
