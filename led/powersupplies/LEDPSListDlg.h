// CLEDPSListDlg: a plain dialog on the power-supply pane's template (515)
// with no behaviour of its own: OK and Cancel end it. User-interface
// thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CLEDPSListDlg {
 public:
  // The dialog made modeless (tests and scripted use); null when it cannot
  // be made. OK and Cancel destroy it.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create(HWND owner);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
};
