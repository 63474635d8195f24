// CHPGLOptions: the plotter resolution of HPGL files (dialog 282 "HPGL
// Options", template HPGLOPTIONS): 1000 or 1016 units an inch, chosen
// separately for import ("Globals.HPGL1016") and export
// ("Globals.HPGLExp1016"). A radio button sets its setting at once; OK
// saves the global settings, Cancel leaves the choice in memory only.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr int kHPGL1000Units = 1442;
constexpr int kHPGL1016Units = 1443;

class CHPGLOptions {
 public:
  explicit CHPGLOptions(bool exportMode) : exportMode_(exportMode) {}

  // IDOK or IDCANCEL.
  INT_PTR DoModal(HWND owner);

  bool IsExportMode() const { return exportMode_; }
  // The setting of the mode: 1 for 1016 units an inch, 0 for 1000.
  int GetSetting() const;
  void SetSetting(int value) const;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void CheckButtons(HWND dialog) const;

  bool exportMode_;
};
