// CGridSettingsForModulesDlg: "Grid Settings for Modules" (template 579),
// the grid distances of one LED module: the supplier combo box (2095)
// linked to the module combo box (2094), the vertical gap (2092), the
// horizontal gap (2091) and the clearance (1101), each shown in
// millimetres. Opening reads "gridmod.xml" into the program's list (the
// records already in it win); Save (1) stores the shown module's distances
// and writes the whole list, the dialog staying open; Close (2) ends it.
// User-interface thread only.
#pragma once

#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"
#include "ui/controls/LEDModuleBrandCombobox.h"
#include "ui/controls/LEDModuleOnlyCombobox.h"

constexpr unsigned kGridSettingsDialogId = 579;
constexpr int kGridBrandCombo = 2095;
constexpr int kGridModuleCombo = 2094;
constexpr int kGridVerticalGap = 2092;
constexpr int kGridHorizontalGap = 2091;
constexpr int kGridClearance = 1101;

class CGridSettingsForModulesDlg {
 public:
  explicit CGridSettingsForModulesDlg(HWND parent) : parent_(parent) {}

  INT_PTR DoModal();
  // The dialog made modeless (tests); Close ends it as in DoModal.
  HWND Create();

  // The shown distances, in inches.
  float vertical = 0;
  float horizontal = 0;
  float clearance = 0;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  // Values to the boxes (show) or back (read); false when a box holds no
  // length.
  bool Exchange(bool read);
  // The selected module into module_; false when none is selected.
  bool TakeSelectedModule();
  // The module box filled again for the selected supplier.
  void RefillModules();
  void OnModuleChanged();
  void OnSave();

  HWND parent_;
  HWND dialog_ = nullptr;
  CLEDModuleBrandCombobox brand_;
  CLEDModuleOnlyCombobox modules_;
  CLEDModule module_;
};

// The dialog run modally (the LED command's entry).
INT_PTR RunGridSettingsForModulesDlg(HWND owner);
