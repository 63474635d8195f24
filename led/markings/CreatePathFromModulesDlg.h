// CCreatePathFromModulesDlg: "Create Path from Modules" (template 582), the
// notch options of the vector path from LED modules: "Include Notches"
// (2108, "Globals.AddNotches"), "Notch Length:" (2106,
// "Globals.NotchLength") and "Module Mark Length:" (2107,
// "Globals.NotchModuleMarkLength"). OK stores all three and saves the
// settings; a length that is no positive number is refused with a message
// and the dialog stays. Cancel changes nothing. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr unsigned kCreatePathFromModulesDialogId = 582;
constexpr int kPathIncludeNotches = 2108;
constexpr int kPathNotchLength = 2106;
constexpr int kPathModuleMarkLength = 2107;

class CCreatePathFromModulesDlg {
 public:
  explicit CCreatePathFromModulesDlg(HWND parent) : parent_(parent) {}

  // Runs the dialog; IDOK or IDCANCEL.
  INT_PTR DoModal();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // False, with a message, when a length is no positive number.
  bool OnOK(HWND dialog);

  HWND parent_;
};
