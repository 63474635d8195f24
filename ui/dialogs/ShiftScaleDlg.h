// CShiftScaleDlg: the shift and scale of the font editor's characters
// (template "SHIFTSCALE"): the vertical shift in design units ("yShift",
// edit 1002) and the characters' present capital height ("yCurStd", edit
// 1004; the characters are scaled by 10 / yCurStd). OK applies both to the
// editor's characters as one undo step and stores them; a text that is no
// number, or a capital height of 0, is refused with a message and the
// dialog stays open. Help (600) shows the topic "c/IDH_SHIFTSCALE".
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CPartEditor;

constexpr int kShiftScaleShift = 1002;
constexpr int kShiftScaleHeight = 1004;

class CShiftScaleDlg {
 public:
  CShiftScaleDlg(CPartEditor& editor, HWND parent) : editor_(editor), parent_(parent) {}

  // Runs the dialog; IDOK when the characters were shifted and scaled.
  INT_PTR DoModal();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  CPartEditor& editor_;
  HWND parent_;
};
