// CLetterNameDlg: asks for a channel letter's name in a small dialog
// (template 31050: the name edit 22, OK, Cancel) whose top-left corner sits
// at a point of the screen, keeping its size; the edit has the focus with
// its text selected. The caller sets name before and reads it after OK;
// Cancel leaves it. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

constexpr unsigned kLetterNameTemplateId = 31050;
constexpr int kLetterNameEdit = 22;

class CLetterNameDlg {
 public:
  CLetterNameDlg(HWND parent, int x, int y);

  INT_PTR DoModal();

  std::string name;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);

  HWND parent_;
  int x_;
  int y_;
};
