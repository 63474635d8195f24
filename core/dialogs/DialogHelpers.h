// Small helpers of the program's dialogs: placing them, groups of controls,
// filling combo and list boxes, and a table-driven dispatch for plain
// dialog procedures. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs/Dialog.h"

// Centres the window on the reference window (its parent when none is
// given; the whole screen when it has none) and moves it back inside the
// reference rectangle where it sticks out, the left and top edges winning.
// No repaint.
void CenterWindowOnParent(HWND window, HWND reference = nullptr);

void HideDlgItem(HWND dialog, int controlId);
// Hides control 600, the Help button, when no help exists for the current
// language.
void HideHelpButton(HWND dialog);

// One row of a dialog message table; a row with message 0 ends the table.
using DlgMessageHandler = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
struct DLGMSGROW {
  UINT message;
  int commandId;  // for WM_COMMAND rows: the command the row handles
  DlgMessageHandler handler;
};

// Empty the control and add every string.
void FillComboFromArray(HWND combo, const std::vector<std::string>& strings);
// The same, answering the number of entries added.
int FillComboFromVector(HWND combo, const std::vector<std::string>& strings);
int FillListBoxFromVector(HWND listBox, const std::vector<std::string>& strings);
// The selected entry's text; empty when nothing is selected.
std::string GetComboSelectedText(HWND combo);
// The control's whole text; empty when there is no such control.
std::string GetDlgItemString(HWND dialog, int id);
