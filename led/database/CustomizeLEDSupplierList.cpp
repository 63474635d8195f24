#include "led/database/CustomizeLEDSupplierList.h"

#include <string>
#include <vector>

#include "core/dialogs/DialogHelpers.h"
#include "led/database/SupplierExclusions.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/powersupplies/LEDPSList.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"

INT_PTR CCustomizeLEDSupplierList::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kSupplierListDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CCustomizeLEDSupplierList::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kSupplierListDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CCustomizeLEDSupplierList::OnInitDialog() {
  HideHelpButton(dialog_);
  list_ = std::make_unique<CCheckListBox>();
  list_->SubclassDlgItem(kSupplierCheckList, dialog_);
  LoadSupplierExclusions();
  FillList();
}

void CCustomizeLEDSupplierList::FillList() {
  std::vector<std::string> names;
  GetSupplierNames(names, true);
  list_->ResetContent();
  for (const std::string& name : names) {
    const int row = list_->AddString(name.c_str());
    if (row >= 0) list_->SetCheck(row, IsSupplierShown(name) ? 1 : 0);
  }
}

void CCustomizeLEDSupplierList::TakeChecks() {
  std::vector<std::string>& excluded = ExcludedSuppliers();
  excluded.clear();
  for (int row = 0; row < list_->GetCount(); ++row)
    if (list_->GetCheck(row) == 0) excluded.push_back(list_->GetText(row));
}

void CCustomizeLEDSupplierList::SetAll(bool listed) {
  ExcludedSuppliers().clear();
  FillList();
  for (int row = 0; row < list_->GetCount(); ++row) list_->SetCheck(row, listed ? 1 : 0);
  TakeChecks();
}

void CCustomizeLEDSupplierList::OnOK() {
  // A file that cannot be written keeps its old content; the dialog closes
  // all the same.
  SaveExcludedSuppliers();
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->RefreshModuleLists();
  if (CLEDPSList* supplies = GetLEDPSList()) supplies->InitAvailablePowerSupplies();
}

INT_PTR CCustomizeLEDSupplierList::DialogProc(HWND dialog, UINT msg, WPARAM wParam,
                                              LPARAM lParam) {
  auto* self = reinterpret_cast<CCustomizeLEDSupplierList*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CCustomizeLEDSupplierList*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kSupplierCheckList:
          if (HIWORD(wParam) == CLBN_CHKCHANGE) self->TakeChecks();
          return TRUE;
        case kSupplierSelectAll:
          self->SetAll(true);
          return TRUE;
        case kSupplierDeselectAll:
          self->SetAll(false);
          return TRUE;
        case IDOK:
          self->OnOK();
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          LoadSupplierExclusions();
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
