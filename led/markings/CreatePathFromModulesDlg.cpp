/*
 * Runs a modal dialog that edits three notch settings held in Globals. DoModal hands the object to
 * the static DialogProc, which keeps the pointer with the window and forwards initialisation and
 * OK to the member functions. OnInitDialog copies the settings into the controls; OnOK copies them
 * back and saves them once both lengths have passed GetLength.
 */
#include "led/markings/CreatePathFromModulesDlg.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"

namespace {

void SetNumber(HWND dialog, int id, double value) {
  char text[64];
  // %g writes six significant digits, so a float of 0.1 shows as 0.1 and not as 0.100000001; OK
  // then stores the number as shown.
  std::snprintf(text, sizeof text, "%g", value);
  SetDlgItemText(dialog, id, text);
}

// The field's number; false for text that is no positive number.
bool GetLength(HWND dialog, int id, float& out) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // Only spaces and tabs may follow the number: "2.5 " passes, "2.5mm" does not. A field of blanks
  // moves end past text but still fails, its value being 0. !(value > 0) also catches NaN, and 1e6
  // itself is accepted.
  if (end == text || (end && *end) || !(value > 0) || value > 1e6) return false;
  out = static_cast<float>(value);
  return true;
}

}  // namespace

INT_PTR CCreatePathFromModulesDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kCreatePathFromModulesDialogId)),
                         parent_, &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CCreatePathFromModulesDlg::OnInitDialog(HWND dialog) {
  CheckDlgButton(dialog, kPathIncludeNotches, Globals.AddNotches ? BST_CHECKED : BST_UNCHECKED);
  SetNumber(dialog, kPathNotchLength, Globals.NotchLength);
  SetNumber(dialog, kPathModuleMarkLength, Globals.NotchModuleMarkLength);
}

bool CCreatePathFromModulesDlg::OnOK(HWND dialog) {
  float notch = 0, mark = 0;
  // Both fields are checked before the first setting is written, so a bad second length does not
  // leave the first one changed.
  if (!GetLength(dialog, kPathNotchLength, notch) ||
      !GetLength(dialog, kPathModuleMarkLength, mark)) {
    AppMessageBox(TranslateText("Please enter lengths greater than 0."), nullptr,
                  MB_ICONEXCLAMATION);
    return false;
  }
  Globals.AddNotches = IsDlgButtonChecked(dialog, kPathIncludeNotches) == BST_CHECKED ? 1 : 0;
  Globals.NotchLength = notch;
  Globals.NotchModuleMarkLength = mark;
  SaveGlobals();
  return true;
}

INT_PTR CCreatePathFromModulesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, and messages can arrive before that; hence
  // the test under WM_COMMAND.
  auto* self = reinterpret_cast<CCreatePathFromModulesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CCreatePathFromModulesDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK:
          if (self->OnOK(dialog)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
