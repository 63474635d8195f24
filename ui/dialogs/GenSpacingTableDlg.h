// CGenSpacingTableDlg: the dialog "GENSPACINGTABLE" over a spacing-table
// generator: the number of heights measured (edit 204, 0 to 51; another
// value beeps and keeps the dialog open) and the mode (radio buttons 207 to
// 210, stored at once when chosen). User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CSpacingTableGenerator;

constexpr int kGenSpacingSlices = 204;
constexpr int kGenSpacingHelp = 600;

class CGenSpacingTableDlg {
 public:
  CGenSpacingTableDlg(HWND parent, CSpacingTableGenerator& generator)
      : parent_(parent), generator_(generator) {}

  // IDOK with the settings taken, or IDCANCEL.
  INT_PTR DoModal();
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void ShowMode(HWND dialog) const;

  HWND parent_;
  CSpacingTableGenerator& generator_;
};
