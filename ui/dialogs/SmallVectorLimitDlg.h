// CSmallVectorLimitDlg: the small-vector limit (template "SMALLVECTORLIMIT",
// command 24444): the length below which a vector counts as small
// ("Globals.SVCLowerLimit", inches, shown and typed in the display units)
// and whether the selection's
// information counts them ("Globals.SVCAutoCalc"). OK with a number above
// 0 stores both at once; any other text is refused with a message and the
// dialog stays open. Cancel changes nothing. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr int kSmallVectorLimitEdit = 1002;
constexpr int kSmallVectorAutoCalc = 1003;

class CSmallVectorLimitDlg {
 public:
  explicit CSmallVectorLimitDlg(HWND parent) : parent_(parent) {}

  // Runs the dialog; IDOK when the values were stored, else IDCANCEL.
  INT_PTR DoModal();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // False (after the message) when the limit is no number above 0.
  bool OnOK(HWND dialog);

  HWND parent_;
};
