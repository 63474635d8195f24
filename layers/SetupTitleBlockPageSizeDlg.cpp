/*
 * Lets the user edit the page size held in two program-wide floats, in inches. The constructor
 * refreshes the floats from the settings store, OnInitDialog shows them as text, and OnOK parses
 * the text back, sets the floats and then stores them. DialogProc is static and finds its object
 * through the pointer that DoModal passes and WM_INITDIALOG keeps in DWLP_USER. The object must
 * therefore outlive the window.
 */
#include "layers/SetupTitleBlockPageSizeDlg.h"

#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/dialogs/DialogValues.h"
#include "layers/SetupTitleBlockPageSizeDlgInternals.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

// These starting values match the defaults "11" and "8.5" that the constructor gives the store;
// change them together.
float g_TitleBlockPageWidth = 11.0f;
float g_TitleBlockPageHeight = 8.5f;

namespace {

constexpr const char* kWidthKey = "Globals.TitleBlockPageWidth";
constexpr const char* kHeightKey = "Globals.TitleBlockPageHeight";

// The text written here is what ReadLength parses on OK, so an untouched box is read back from its
// shown text and not from the float.
void ShowLength(HWND dialog, int id, float inches) {
  SetDlgItemText(dialog, id, FormatLengthWithUnitName(inches, 0));
}

// What the box holds, in inches; false for text that is no number and for
// a size of 0 or less, which no page has.
bool ReadLength(HWND dialog, int id, float& inches) {
  // Parsed as a double and narrowed on success; on failure the caller's value is left as it was.
  double value = 0;
  if (!GetDlgItemPositiveLength(dialog, id, value)) return false;
  inches = static_cast<float>(value);
  return true;
}

}  // namespace

CSetupTitleBlockPageSizeDlg::CSetupTitleBlockPageSizeDlg() {
  // Without a store the dialog still works on the floats as they stand.
  if (!CurrentSettingsStore) return;
  CurrentSettingsStore->GetFloat(&g_TitleBlockPageWidth, kWidthKey, "11");
  CurrentSettingsStore->GetFloat(&g_TitleBlockPageHeight, kHeightKey, "8.5");
}

INT_PTR CSetupTitleBlockPageSizeDlg::DoModal(HWND owner) {
  return DoDialogParam(setup_title_block_page_size_dlg_internals::kTemplate, owner, DialogProc,
                       reinterpret_cast<LPARAM>(this));
}

void CSetupTitleBlockPageSizeDlg::OnInitDialog(HWND dialog) {
  CurrentDialogWindow = dialog;
  HideHelpButton(dialog);
  ShowLength(dialog, kTBPageWidthEdit, g_TitleBlockPageWidth);
  ShowLength(dialog, kTBPageHeightEdit, g_TitleBlockPageHeight);
}

bool CSetupTitleBlockPageSizeDlg::OnOK(HWND dialog) {
  float width = 0, height = 0;
  // Both boxes are read into locals before either float is set, so a good width beside a bad
  // height changes nothing.
  if (!ReadLength(dialog, kTBPageWidthEdit, width) || !ReadLength(dialog, kTBPageHeightEdit, height)) {
    AppMessageBox(TranslateText("Enter a length greater than 0."), nullptr,
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  g_TitleBlockPageWidth = width;
  g_TitleBlockPageHeight = height;
  // With no store the new size still counts for the running program, and the dialog closes as
  // usual.
  if (!CurrentSettingsStore) return true;
  CurrentSettingsStore->SetFloat(kWidthKey, g_TitleBlockPageWidth);
  CurrentSettingsStore->SetFloat(kHeightKey, g_TitleBlockPageHeight);
  CurrentSettingsStore->SetString("Globals.LastTitleBlockFile", Globals.LastTitleBlockFile.c_str());
  return true;
}

INT_PTR CSetupTitleBlockPageSizeDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam,
                                                LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    reinterpret_cast<CSetupTitleBlockPageSizeDlg*>(lParam)->OnInitDialog(dialog);
    return TRUE;
  }
  auto* self = reinterpret_cast<CSetupTitleBlockPageSizeDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  // Windows sends some messages, such as WM_SETFONT, before WM_INITDIALOG; the pointer is still
  // null then and they get the default handling.
  if (!self) return FALSE;
  if (msg == WM_DESTROY) {
    // Cleared only while it still names this window, so another dialog that has since taken the
    // place keeps it.
    if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
    return FALSE;
  }
  if (msg != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == IDOK) {
    // A size that is no length keeps the dialog open.
    if (self->OnOK(dialog)) EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}
