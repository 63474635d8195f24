/*
 * Runs the modal dialog that picks the plotter resolution, for import or export depending on the
 * flag given to the constructor. DoModal hands the object to DialogProc, which keeps it in the
 * dialog's user data and routes later messages to it. A click writes the global setting straight
 * away and sets both buttons from it, so the setting itself is the state and the object holds no
 * copy.
 */
#include "exchange/hpgl/HPGLOptions.h"

#include <string>

#include "core/dialogs/DialogHelpers.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr const char* kTemplate = "HPGLOPTIONS";

}  // namespace

INT_PTR CHPGLOptions::DoModal(HWND owner) {
  return DoDialogParam(kTemplate, owner, DialogProc, reinterpret_cast<LPARAM>(this));
}

int CHPGLOptions::GetSetting() const {
  return exportMode_ ? Globals.HPGLExp1016 : Globals.HPGL1016;
}

void CHPGLOptions::SetSetting(int value) const {
  (exportMode_ ? Globals.HPGLExp1016 : Globals.HPGL1016) = value;
}

void CHPGLOptions::CheckButtons(HWND dialog) const {
  const bool units1016 = GetSetting() != 0;
  CheckDlgButton(dialog, kHPGL1016Units, units1016 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kHPGL1000Units, units1016 ? BST_UNCHECKED : BST_CHECKED);
}

void CHPGLOptions::OnInitDialog(HWND dialog) {
  HideHelpButton(dialog);
  CheckButtons(dialog);
  if (exportMode_) {
    char caption[200] = {};
    GetWindowText(dialog, caption, sizeof caption);
    SetWindowText(dialog, (std::string(caption) + " - Export").c_str());
  }
}

INT_PTR CHPGLOptions::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    reinterpret_cast<CHPGLOptions*>(lParam)->OnInitDialog(dialog);
    return TRUE;
  }
  auto* self = reinterpret_cast<CHPGLOptions*>(GetWindowLongPtr(dialog, DWLP_USER));
  // Messages can arrive before WM_INITDIALOG has stored the object; the user data is still null
  // then and they get the default handling.
  if (!self || msg != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case kHPGL1000Units:
    case kHPGL1016Units:
      self->SetSetting(LOWORD(wParam) == kHPGL1016Units ? 1 : 0);
      self->CheckButtons(dialog);
      return TRUE;
    case IDOK:
      SaveGlobals();
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}
