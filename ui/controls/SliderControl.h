// CSliderControl: a horizontal slider over the layer's trackbar control, as
// property bars place them in their slots. Moving it sends its parent
// WM_HSCROLL. The object belongs to its creator. User-interface thread
// only.
#pragma once

#include "platform/framework/Wnd.h"

class CSliderControl : public CWnd {
 public:
  int GetPos() const;
  void SetPos(int position) const;
  void SetRange(int minimum, int maximum) const;
};
