// CSquareUpDlg: the square-up settings of the font editor (template
// "SQUAREUP"): the angle tolerance in degrees ("MaxAngle", edit 105) and
// the snap distance to the baseline and capital line ("YSnap", edit 108),
// both shown with three decimals. OK stores both; a text that is no number
// is refused with a message and the dialog stays open. Help (600) shows
// the topic "c/IDH_SQUAREUP". User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CPartEditor;

constexpr int kSquareUpAngle = 105;
constexpr int kSquareUpSnap = 108;

class CSquareUpDlg {
 public:
  explicit CSquareUpDlg(HWND parent) : parent_(parent) {}

  // Runs the dialog; IDOK when the values were stored, else IDCANCEL.
  INT_PTR DoModal();
  // The dialog, then, after OK, the editor's characters squared up (the
  // current one, or all).
  static void Run(CPartEditor& editor, HWND parent);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND parent_;
};
