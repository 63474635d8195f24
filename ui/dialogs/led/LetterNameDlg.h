// CLetterNameDlg: asks for a channel letter's name in a small dialog
// (template 31050: the name edit 22, OK, Cancel) whose top-left corner sits
// at a point of the screen, keeping its size; the edit has the focus with
// its text selected. The caller sets value before and reads it after OK;
// Cancel leaves it. User-interface thread only.
#pragma once

#include "ui/dialogs/GetStringDlg.h"

constexpr unsigned kLetterNameTemplateId = 31050;
constexpr int kLetterNameEdit = 22;

class CLetterNameDlg : public CGetStringDlg {
 public:
  CLetterNameDlg(HWND parent, int x, int y);
};
