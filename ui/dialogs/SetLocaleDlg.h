// CSetLocaleDlg: the program's locale (template "SETLOCALE", command 25755
// and the language commands): a list of the locales the program's
// languages go with, the current one chosen. OK makes the chosen locale
// the program's (SetLocale); Cancel leaves it. The locale number lives in
// the locale helpers (GetCurrentLocale), which "language.dat" records with
// the language. User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

constexpr int kSetLocaleList = 1001;

class CSetLocaleDlg {
 public:
  explicit CSetLocaleDlg(HWND parent) : parent_(parent) {}

  // Runs the dialog; IDOK (the locale was set) or IDCANCEL.
  INT_PTR DoModal();

  // The locale service: the locale becomes the program's current one and
  // is applied (number display, the C library's classic numbers, the user
  // interface's locale).
  static void SetLocale(std::uint32_t lcid);

  // The locales offered, in list order, and their count.
  static std::uint32_t GetOfferedLocale(int index);
  static int GetOfferedCount();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnOK(HWND dialog);

  HWND parent_;
};
