// CSelectSourceDlg: the list of scanner sources to choose from (template
// 353, list 1010), or of any other names under another caption (the
// devices to acquire from). OK ("Select") with a row
// chosen gives its name in chosen; the current one starts selected.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

constexpr unsigned kSelectSourceTemplateId = 353;
constexpr int kSelectSourceList = 1010;

class CSelectSourceDlg {
 public:
  CSelectSourceDlg(HWND parent, const std::vector<std::string>& sources,
                   const std::string& current);

  // IDOK (chosen then holds the source) or IDCANCEL.
  INT_PTR DoModal();

  std::string chosen;
  // Another title than the template's ("Select Source"), when not empty.
  std::string caption;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND parent_;
  std::vector<std::string> sources_;
};
