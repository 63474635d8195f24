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

// Makes the window end just above the control (its bottom becomes the
// control's top), keeps it inside the screen less 20 pixels on each axis,
// and repaints when asked.
void ShrinkWindowToItem(HWND window, int controlId, bool repaint);

// The control's rectangle in the dialog's client coordinates; empty when
// there is no such control.
RECT GetDlgItemClientRect(HWND dialog, int controlId);

void HideDlgItem(HWND dialog, int controlId);
// Hides control 600, the Help button, when no help exists for the current
// language.
void HideHelpButton(HWND dialog);
// Control id lists end with 0.
void EnableDlgItems(HWND dialog, const int* ids, bool enable);
void ShowDlgItems(HWND dialog, const int* ids, bool show);

// One row of a dialog message table; a row with message 0 ends the table.
using DlgMessageHandler = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
struct DLGMSGROW {
  UINT message;
  int commandId;  // for WM_COMMAND rows: the command the row handles
  DlgMessageHandler handler;
};

// Calls the handler of the first row whose message matches. For WM_COMMAND
// only a row with the command id (the low word of wParam) among the first
// run of consecutive WM_COMMAND rows counts. An unhandled IDCANCEL ends the
// dialog with IDCANCEL and answers 1; anything else unhandled answers 0.
// The context is the caller's; the handlers do not receive it.
INT_PTR DispatchDlgMessage(const DLGMSGROW* table, HWND window, UINT message, WPARAM wParam,
                           LPARAM lParam, void* context);

// The answer of plain dialog procedures for messages they do not handle: 0.
INT_PTR DefaultDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Text lists end with a null pointer.
void FillComboFromList(HWND dialog, int controlId, const char* const* texts);
// Empties the combo box, adds the texts and selects the index.
void FillComboWithSelection(HWND dialog, int controlId, const char* const* texts, int index);
// Empty the control and add every string.
void FillComboFromArray(HWND combo, const std::vector<std::string>& strings);
void FillListBoxFromArray(HWND listBox, const std::vector<std::string>& strings);
// The same, answering the number of entries added.
int FillComboFromVector(HWND combo, const std::vector<std::string>& strings);
int FillListBoxFromVector(HWND listBox, const std::vector<std::string>& strings);
// The selected entry's text; empty when nothing is selected.
std::string GetComboSelectedText(HWND combo);
// The control's whole text; empty when there is no such control.
std::string GetDlgItemString(HWND dialog, int id);
