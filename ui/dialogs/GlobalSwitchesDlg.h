// CGlobalSwitchesDlg: the "Switches" dialog (template 486). It lists the
// program's on/off switches (ui/dialogs/GlobalSwitchTable.h) as check
// boxes of its switch list (CSwitchesListBox), filtered by the text of the
// filter field. A box the user turns is stored in the settings store at
// once, and so is every shown box when the filter changes; OK stores them,
// tells the user to restart when "Release Menu" changed, saves all global
// settings and redraws the layout. Cancel keeps what was stored before it.
// User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"
#include "ui/controls/SwitchesListBox.h"

// Controls of template 486.
constexpr int kSwitchesFilterEdit = 2101;
constexpr int kSwitchesList = 1256;
constexpr unsigned kSwitchesTemplateId = 486;

class CGlobalSwitchesDlg {
 public:
  // Builds the switch table on first construction.
  explicit CGlobalSwitchesDlg(HWND parent);

  // Runs the dialog; IDOK or IDCANCEL.
  INT_PTR DoModal();
  // Makes the dialog modeless (tests and scripted use); OK and Cancel end
  // it as in DoModal. Null when it cannot be made.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  const std::string& GetFilter() const { return filter_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void FillList(HWND dialog);
  void StoreShown(HWND dialog);
  void OnOK(HWND dialog);

  HWND parent_;
  std::string filter_;
  CSwitchesListBox list_;
};
