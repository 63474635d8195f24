// "Pop Test Runner": a modeless developer window that lists the population
// test cases of the cabinet population spreadsheet (module, can depth,
// width, height) beside the freehand LED tool. Its two test buttons have no
// action yet. The freehand tool's command 26532 opens it, or closes the
// open one. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CLEDPopTestRunnerDlg {
 public:
  static constexpr int kIdd = 589;
  static constexpr int kList = 1256;
  static constexpr int kRunSelected = 2140;
  static constexpr int kAddCurrent = 4;

  // Opens the runner when none is open, else closes it; true when it is
  // open afterwards.
  static bool Toggle();
  // Only the tests call it; defined in tests/support/probes.
  static HWND Window();
  // The list's lines for the workbook: the header, then one line a test.
  static void FillList(HWND list, const std::string& workbookPath);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
};
