// "Load Title Block Template" (template 507, resources/dialogs/led/
// LOADTITLEBLOCK.ui), command 24865: the LED suppliers that offer a
// title-block template listed by their names under "Select LED System:";
// a double click on one, or OK with one selected, chooses it and closes
// the dialog with the supplier's template path (made from the factory
// "TitleBlock.lyt" on first use, GetBrandTitleBlockFile). OK with nothing
// selected does nothing. Modal.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CLoadTitleBlockDlg {
 public:
  static constexpr int kIdd = 507;
  static constexpr int kSupplierList = 1953;

  explicit CLoadTitleBlockDlg(HWND parent) : parent_(parent) {}
  // IDOK once a supplier was chosen, IDCANCEL otherwise.
  INT_PTR DoModal();

  // The chosen template's path; empty until a choice (and when the factory
  // template is missing).
  std::string path;

  // The choice of the selected row; false, the dialog left open, without one.
  bool Choose();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();

  HWND parent_;
  HWND window_ = nullptr;
};

// Command 24865: the dialog, then the chosen template opened in the layout
// editor (which first asks whether the current layout may go).
void RunLoadTitleBlockDlg(HWND owner);
