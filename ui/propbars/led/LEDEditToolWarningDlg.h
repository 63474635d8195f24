// CLEDEditToolWarningDlg: "Warning" (template 423), shown once per
// installation before the LED module edit tool first starts: hand-edited
// modules no longer follow a changed centreline path. OK (or closing it)
// ends it. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr unsigned kLEDEditToolWarningDialogId = 423;

class CLEDEditToolWarningDlg {
 public:
  explicit CLEDEditToolWarningDlg(HWND parent) : parent_(parent) {}

  INT_PTR DoModal();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND parent_;
};
