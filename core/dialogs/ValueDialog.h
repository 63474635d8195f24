// The one-value input dialog: the template "SETTING" with a prompt
// (control 215), a note (control 600) and the value's edit box (control
// 1007). User-interface thread only.
#pragma once

#include "platform/dialogs/Dialog.h"

// What the dialog shows and gives back: the value's text, at most 29
// characters.
struct ValueDialogData {
  const char* title;
  const char* prompt;
  const char* note;
  char text[30];
};

// Shows the value (3 decimals, "."), lets the user change it and answers 1
// when the user confirmed with OK: the value is then the number typed
// (read as a plain number, with "." or the program's decimal character).
// 0 on Cancel, the value unchanged. The dialog is owned by the active
// window.
int AskValueNumber(const char* title, const char* prompt, const char* note, float* value);

// The dialog procedure; lParam of WM_INITDIALOG is the ValueDialogData.
INT_PTR ValueDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
