// The modeless tuning dialog of the stroke detector (diagnostic mode): the
// inches per row and the row count jump of the centre-path calculation,
// handed to the current freehand tool as named values when applied, and
// the tool's "NewGPConvertToVectors" action. One dialog for the program,
// made on first use and shown again afterwards.
#pragma once

#include "platform/windows/WinTypes.h"

class CNewGPCalcTweakDlg {
 public:
  static constexpr int kInchesPerRow = 1001;
  static constexpr int kRowCountJump = 1002;
  static constexpr int kConvertToVectors = 1003;
  static constexpr int kApply = 1004;

  // Shows the dialog (made on the first call with the two values), over
  // the owner.
  static void Show(HWND owner, double inchesPerRow, double rowCountJump);
  // The dialog's window; null before the first Show.
  static HWND Window();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
};
