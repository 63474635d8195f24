// CLoadDevModulesDlg: "Load Modules in Development" (template 549), the
// supplier's login (edit 2003) and password (edit 1002, shown as dots)
// asked before the development download of command 26010. The caller
// presets both texts and reads them back after OK. User-interface thread
// only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

constexpr unsigned kLoadDevModulesDialogId = 549;
constexpr int kLoadDevLogin = 2003;
constexpr int kLoadDevPassword = 1002;

class CLoadDevModulesDlg {
 public:
  explicit CLoadDevModulesDlg(HWND parent) : parent_(parent) {}
  INT_PTR DoModal();

  std::string login;
  std::string password;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND parent_;
};

// The hook of command 26010: true after OK, with the texts given back.
bool RunLoadDevModulesDlg(HWND owner, std::string& user, std::string& password);
