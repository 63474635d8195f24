// CChangeModuleDlg: "Change Module" (template 558), the question the
// freehand LED tool asks when the user picks a different module for a
// letter that already has modules: "Change Modules" (IDOK) replaces them
// with the new module, "Clear Modules" (kChangeModuleClear) removes them,
// and Cancel or closing the window (IDCANCEL) leaves the letter as it is.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr unsigned kChangeModuleDialogId = 558;
constexpr int kChangeModuleChange = 1;  // IDOK
constexpr int kChangeModuleClear = 7;   // IDNO: the "Clear Modules" button

class CChangeModuleDlg {
 public:
  explicit CChangeModuleDlg(HWND parent) : parent_(parent) {}

  // Runs the dialog: kChangeModuleChange, kChangeModuleClear or IDCANCEL.
  INT_PTR DoModal();
  // The dialog made modeless (tests); its buttons end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND parent_;
};
