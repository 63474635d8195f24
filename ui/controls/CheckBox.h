// CCheckBox: a check box control over the layer's standard button with the
// auto-check-box style, as property bars place them in their slots. Its
// background is filled with the system button-face colour before the
// standard drawing (WM_ERASEBKGND), so that it sits cleanly on a bar. The
// object belongs to its creator. User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

class CCheckBox : public CWnd {
 public:
  // 1 checks it, 0 clears it (2 for the third state).
  // Only the tests call it; defined in tests/support/probes.
  void SetCheck(int state) const;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
