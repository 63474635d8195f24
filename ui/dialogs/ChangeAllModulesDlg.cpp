/*
 * Lets the user pick an LED module and swaps it into a graphic. OnInitDialog creates two linked
 * combo boxes, and choosing an entry in the second copies its database record into module and
 * shows its sizes. OK passes through OnChange, which checks that there is a graphic and a chosen
 * module, before the replacement is made. RunChangeAllModulesDlg wraps this for callers and
 * supplies the graphic before the dialog runs.
 */
#include "ui/dialogs/ChangeAllModulesDlg.h"

#include "core/FormatText.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "led/ChangeAllModules.h"
#include "led/database/LEDModules.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"

namespace {

// Where the two combo boxes stand, below their labels.
constexpr RECT kBrandRect{88, 40, 368, 340};
// Both rectangles are 300 high and overlap, because the height given to a combo box covers its
// opened list; the closed boxes sit 32 apart.
constexpr RECT kModuleRect{88, 72, 368, 372};

}  // namespace

// Lengths get two decimals and the density one: a length of 2.5 and 4 modules per foot read
// "Length: 2.50" and "Modules/Foot: 4.0".
std::string CChangeAllModulesDlg::SizesText(const CLEDModule& m) {
  return FormatTemp511("Length: %.2f\r\nWidth: %.2f\r\nModules/Foot: %.1f\r\nCenter To Center: %.2f",
                       m.Length, m.Width, m.Modules_Per_Foot, m.Max_Center_To_Center);
}

INT_PTR CChangeAllModulesDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kChangeAllModulesDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CChangeAllModulesDlg::OnInitDialog(HWND dialog) {
  HideHelpButton(dialog);
  brand_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, kBrandRect, dialog,
                kChangeAllBrandCombo);
  modules_.Create(0, kModuleRect, dialog, kChangeAllModuleCombo);
  brand_.SetLinkedModuleCombo(&modules_);
  // No module counts as chosen until the user picks one.
  modules_.SetKeepNoSelection(true);
  // Comes last, when both boxes exist, are linked and the module box is set to stay without a
  // selection.
  brand_.FillSuppliers();
}

void CChangeAllModulesDlg::OnModuleChosen(HWND dialog) {
  const int index = modules_.GetSelectedDBIndex();
  // A negative index means no module is selected; the earlier module and its text then stay.
  if (index < 0) return;
  if (!GetLEDModules().GetModuleAt(static_cast<std::size_t>(index), &module)) return;
  SetDlgItemText(dialog, kChangeAllSizesText, SizesText(module).c_str());
}

bool CChangeAllModulesDlg::OnChange(HWND dialog) {
  (void)dialog;
  // Either a name or a part number is enough to count as chosen. Both are empty in a module that
  // has not been filled yet.
  if (!graphic || (module.Module_Name[0] == 0 && module.Part_Number[0] == 0)) return false;
  return true;
}

INT_PTR CChangeAllModulesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CChangeAllModulesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  LRESULT reflected = 0;
  // Messages meant for the combo box objects are offered to them first. A dialog procedure's
  // return value says just whether the message was handled, so the actual result travels in
  // DWLP_MSGRESULT.
  if (self && CWnd::ReflectToChild(dialog, msg, wParam, lParam, &reflected)) {
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, reflected);
    return TRUE;
  }
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CChangeAllModulesDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kChangeAllBrandCombo:
          if (HIWORD(wParam) == CBN_SELCHANGE) self->brand_.GetSelectedBrand();
          return TRUE;
        case kChangeAllModuleCombo:
          if (HIWORD(wParam) == CBN_SELCHANGE) self->OnModuleChosen(dialog);
          return TRUE;
        case IDOK:
          if (self->OnChange(dialog)) {
            // EndDialog does not destroy the window at once: the modal loop ends after this
            // procedure returns. The object is therefore still valid for the change below, which
            // is finished before DoModal returns.
            EndDialog(dialog, IDOK);
            ChangeAllModulesOf(self->graphic, self->module);
          }
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kChangeAllHelpButton:
          ShowHelpTopic("ChangeModules");
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

INT_PTR RunChangeAllModulesDlg(HWND owner, CBaseGraphic* graphic) {
  CChangeAllModulesDlg dialog(owner);
  // Without a graphic the dialog still opens, but OK has no effect and Cancel is the way out.
  dialog.graphic = graphic;
  return dialog.DoModal();
}
