// CLEDExtractNewLengthDlg: "Set New Length" (template 465), the real
// length between two marked edges that the LED extract tool asks for: a
// text box (22, empty at the start), OK and Cancel. User-interface thread
// only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

constexpr unsigned kExtractNewLengthDialogId = 465;
constexpr int kExtractNewLengthEdit = 22;

class CLEDExtractNewLengthDlg {
 public:
  explicit CLEDExtractNewLengthDlg(HWND parent) : parent_(parent) {}

  // Runs the dialog: IDOK with the typed text in Text(), or IDCANCEL.
  INT_PTR DoModal();
  const std::string& Text() const { return text_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND parent_;
  std::string text_;
};
