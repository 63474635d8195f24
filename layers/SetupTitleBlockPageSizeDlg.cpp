#include "layers/SetupTitleBlockPageSizeDlg.h"

#include <string>

#include "core/Units.h"
#include "core/dialogs/DialogHelpers.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

float g_TitleBlockPageWidth = 11.0f;
float g_TitleBlockPageHeight = 8.5f;

namespace {

constexpr const char* kTemplate = "TITLEBLOCKPAGESIZE";
constexpr const char* kWidthKey = "Globals.TitleBlockPageWidth";
constexpr const char* kHeightKey = "Globals.TitleBlockPageHeight";

void ShowLength(HWND dialog, int id, float inches) {
  SetDlgItemText(dialog, id, FormatLengthWithUnitName(inches, 0));
}

// What the box holds, in inches; text that is no number reads as 0.
float ReadLength(HWND dialog, int id) {
  char text[100] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return static_cast<float>(ParseDisplayLength(text));
}

}  // namespace

CSetupTitleBlockPageSizeDlg::CSetupTitleBlockPageSizeDlg() {
  if (!CurrentSettingsStore) return;
  CurrentSettingsStore->GetFloat(&g_TitleBlockPageWidth, kWidthKey, "11");
  CurrentSettingsStore->GetFloat(&g_TitleBlockPageHeight, kHeightKey, "8.5");
}

INT_PTR CSetupTitleBlockPageSizeDlg::DoModal(HWND owner) {
  return DoDialogParam(kTemplate, owner, DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CSetupTitleBlockPageSizeDlg::Create(HWND owner) {
  return CreateDialogParam(nullptr, kTemplate, owner, DialogProc, reinterpret_cast<LPARAM>(this));
}

void CSetupTitleBlockPageSizeDlg::OnInitDialog(HWND dialog) {
  CurrentDialogWindow = dialog;
  HideHelpButton(dialog);
  ShowLength(dialog, kTBPageWidthEdit, g_TitleBlockPageWidth);
  ShowLength(dialog, kTBPageHeightEdit, g_TitleBlockPageHeight);
}

void CSetupTitleBlockPageSizeDlg::OnOK(HWND dialog) {
  g_TitleBlockPageWidth = ReadLength(dialog, kTBPageWidthEdit);
  g_TitleBlockPageHeight = ReadLength(dialog, kTBPageHeightEdit);
  if (!CurrentSettingsStore) return;
  CurrentSettingsStore->SetFloat(kWidthKey, g_TitleBlockPageWidth);
  CurrentSettingsStore->SetFloat(kHeightKey, g_TitleBlockPageHeight);
  CurrentSettingsStore->SetString("Globals.LastTitleBlockFile", Globals.LastTitleBlockFile.c_str());
}

INT_PTR CSetupTitleBlockPageSizeDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam,
                                                LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    reinterpret_cast<CSetupTitleBlockPageSizeDlg*>(lParam)->OnInitDialog(dialog);
    return TRUE;
  }
  auto* self = reinterpret_cast<CSetupTitleBlockPageSizeDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (!self) return FALSE;
  if (msg == WM_DESTROY) {
    if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
    return FALSE;
  }
  if (msg != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == IDOK) {
    self->OnOK(dialog);
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}
