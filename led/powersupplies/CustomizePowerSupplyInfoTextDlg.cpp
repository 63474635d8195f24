/*
 * Shows the label template of placed power supplies for editing and, on OK, saves it and brings
 * the supplies of the given editor up to date. DoModal and Create open the same template and hand
 * the object to DialogProc, which keeps it in the window's DWLP_USER slot. The object must
 * therefore outlive the window.
 */
#include "led/powersupplies/CustomizePowerSupplyInfoTextDlg.h"

#include "core/dialogs/DialogHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "graphics/host/EditorLink.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The redraw flag that rebuilds what the editor shows.
constexpr UINT kRedrawAll = 0x10000;

}  // namespace

INT_PTR CCustomizePowerSupplyInfoTextDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kPowerSupplyTextDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CCustomizePowerSupplyInfoTextDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kPowerSupplyTextDialogId)),
                             parent_, &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CCustomizePowerSupplyInfoTextDlg::OnOK(HWND dialog) {
  // The text goes into the globals before the supplies are updated, since they take their label
  // from there.
  Globals.PowerSupplyInfoText = GetDlgItemString(dialog, kPowerSupplyTextEdit);
  SaveGlobals();
  // Without an editor the text is still saved; only the update is left out.
  if (!editor_) return;
  UpdateAllPowerSupplies(*editor_, false);
  editor_->RedrawLayout(kRedrawAll);
}

INT_PTR CCustomizePowerSupplyInfoTextDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam,
                                                     LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer; messages such as WM_SETFONT arrive earlier,
  // hence the test before commands use it.
  auto* self =
      reinterpret_cast<CCustomizePowerSupplyInfoTextDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      HideHelpButton(dialog);
      SetDlgItemText(dialog, kPowerSupplyTextEdit, Globals.PowerSupplyInfoText.c_str());
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kPowerSupplyTextHelp:
          ShowHelpTopic("PowerSupplyTemplateSetup");
          return TRUE;
        case IDOK:
          self->OnOK(dialog);
          EndDialog(dialog, IDOK);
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
