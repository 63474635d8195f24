// CSetupTitleBlockPageSizeDlg: the "Title Block Configuration" dialog
// (template 457) that sets the title blocks' page size, which is also the
// page size of the layout mailed as a sized PDF (command 24855). The size
// lives in two program-wide values, 11 by 8.5 inches at program start; the
// dialog reads them from the settings store ("Globals.TitleBlockPageWidth",
// "Globals.TitleBlockPageHeight") when it is made and writes them there on
// OK. The edit boxes show lengths in the current display unit; a number
// typed without a unit counts in display units; text that is no length, or
// a size of 0 or less, is refused with a message and the dialog stays open.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

// The title blocks' page size in inches.
extern float g_TitleBlockPageWidth;
extern float g_TitleBlockPageHeight;

// Controls.
constexpr int kTBPageWidthEdit = 1627;
constexpr int kTBPageHeightEdit = 1629;

class CSetupTitleBlockPageSizeDlg {
 public:
  // Reads both values from the settings store into the program-wide values.
  CSetupTitleBlockPageSizeDlg();

  // Runs the dialog; IDOK after OK (the size is then stored), IDCANCEL
  // otherwise.
  INT_PTR DoModal(HWND owner);
  // The dialog made modeless (tests and scripted use); null when it cannot
  // be made. OK and Cancel end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create(HWND owner);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // Stores the typed size; false, after a message, when a box holds no
  // length greater than 0.
  bool OnOK(HWND dialog);
};
