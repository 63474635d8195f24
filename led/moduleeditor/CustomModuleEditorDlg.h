// CCustomModuleEditorDlg: the custom module editor (template 564), the
// user's own modules of brands of his own, kept in the module database with
// LED_MOD_CUSTOM. The list 2042 holds every custom module of the database
// ("Brand: Name (Part)", the database index as item data); picking one shows
// it in the fields. Save (4) stores the fields over the picked module, or
// appends a new one when none is picked; Remove (5) removes the picked one
// after a question; Duplicate (6) shows a copy named "... Dup" with nothing
// picked, so that Save appends it; 2041 empties every field but the brand.
// After each change the custom module files are written and the whole
// database loaded again, so that every list of the program sees it.
// A brand of the stock modules is refused, as is an empty required field.
// User-interface thread only.
#pragma once

#include <string>

#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kCustomModuleDialogId = 564;
constexpr int kCustomBrand = 2028;
constexpr int kCustomName = 1172;
constexpr int kCustomPart = 2044;
constexpr int kCustomSeries = 2045;
constexpr int kCustomLength = 1125;
constexpr int kCustomWidth = 1002;
constexpr int kCustomDepth = 1006;
constexpr int kCustomMaxSpacing = 1012;
constexpr int kCustomLEDs = 1007;
constexpr int kCustomWatts = 1008;
constexpr int kCustomPerFoot = 1009;
constexpr int kCustomLumens = 1594;
constexpr int kCustomSpread = 1010;
constexpr int kCustomColor = 1736;
constexpr int kCustomList = 2042;
constexpr int kCustomClear = 2041;
constexpr int kCustomSave = 4;
constexpr int kCustomRemove = 5;
constexpr int kCustomDuplicate = 6;
constexpr int kCustomHelp = 600;

class CCustomModuleEditorDlg {
 public:
  explicit CCustomModuleEditorDlg(HWND parent) : parent_(parent) {}

  INT_PTR DoModal();
  // The dialog made modeless (tests); Close (2) ends it as in DoModal.
  HWND Create();

  // The record the fields were last shown from or read into.
  const CLEDModule& Working() const { return module_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void FillList();
  void OnSelect();
  void ShowRecord();
  void ReadFields();
  // False, after its message, when the fields cannot be stored.
  bool Validate() const;
  void ClearFields();
  void OnSave();
  void OnRemove();
  void OnDuplicate();
  // Writes the custom modules, loads the database again, refills the list
  // and shows the entry at the index (none past the end).
  void Refresh(int index);
  // The database index of the picked entry; -1 for none.
  int PickedIndex(int* listIndex = nullptr) const;

  HWND parent_;
  HWND dialog_ = nullptr;
  CLEDModule module_;
};
