// CCustomizeLEDSupplierList: "Customize LED Supplier List" (template 548),
// which suppliers the program's supplier lists offer. Every brand of the
// brand table that the module database holds (all of them for an empty
// database) is a row of the check list 1957, checked unless the exclusion
// list ("exclsup.dat", SupplierExclusions.h) names it. Turning a box makes
// the unchecked rows the exclusion list; "Select All" (2003) and
// "Deselect All" (2002) check or uncheck every row. OK writes the list and
// refreshes the supplier lists that are open (the freehand LED bar's
// module lists, the power-supply pane's available supplies); Cancel reads
// the file again, so nothing changed is kept. User-interface thread only.
#pragma once

#include <memory>

#include "platform/dialogs/CheckListBox.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kSupplierListDialogId = 548;
constexpr int kSupplierCheckList = 1957;
constexpr int kSupplierDeselectAll = 2002;
constexpr int kSupplierSelectAll = 2003;

class CCustomizeLEDSupplierList {
 public:
  explicit CCustomizeLEDSupplierList(HWND parent) : parent_(parent) {}

  INT_PTR DoModal();
  // The dialog made modeless (tests); OK and Cancel end it as in DoModal.
  HWND Create();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  // The rows again, each checked as the exclusion list says.
  void FillList();
  // The exclusion list becomes the unchecked rows, in list order.
  void TakeChecks();
  void SetAll(bool listed);
  void OnOK();

  HWND parent_;
  HWND dialog_ = nullptr;
  // Made anew for each opening, over that dialog's list.
  std::unique_ptr<CCheckListBox> list_;
};
