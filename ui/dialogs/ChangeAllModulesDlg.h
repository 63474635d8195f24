// CChangeAllModulesDlg: "Change Modules" (template 559), the dialog of
// command 26302: the brand combo box (2028) linked to the module combo box
// (1175), the chosen module's sizes (2029), "Change Modules" (1), Cancel
// (2) and Help (600). "Change Modules" with a module chosen closes the
// dialog and replaces every placed module of the graphic (the members of
// a group) with it (led/ChangeAllModules.h); before a module is chosen it
// does nothing and the dialog stays open. User-interface thread only.
#pragma once

#include <string>

#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"
#include "ui/controls/LEDModuleBrandCombobox.h"
#include "ui/controls/LEDModuleOnlyCombobox.h"

class CBaseGraphic;

constexpr unsigned kChangeAllModulesDialogId = 559;
constexpr int kChangeAllBrandCombo = 2028;
constexpr int kChangeAllModuleCombo = 1175;
constexpr int kChangeAllSizesText = 2029;
constexpr int kChangeAllHelpButton = 600;

class CChangeAllModulesDlg {
 public:
  explicit CChangeAllModulesDlg(HWND parent) : parent_(parent) {}

  // IDOK after the change, IDCANCEL otherwise.
  INT_PTR DoModal();
  // The dialog made modeless (tests); its buttons end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();
  // The sizes text of a module: "Length: %.2f\r\nWidth: %.2f\r\n
  // Modules/Foot: %.1f\r\nCenter To Center: %.2f", the values as stored.
  static std::string SizesText(const CLEDModule& module);

  CBaseGraphic* graphic = nullptr;  // the graphic to change; null: nothing
  CLEDModule module;                // the module chosen, empty before

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnModuleChosen(HWND dialog);
  // False (the dialog stays) while nothing can be changed.
  bool OnChange(HWND dialog);

  HWND parent_;
  CLEDModuleBrandCombobox brand_;
  CLEDModuleOnlyCombobox modules_;
};

// The dialog behind command 26302 (installed by InstallProgramPrompts).
INT_PTR RunChangeAllModulesDlg(HWND owner, CBaseGraphic* graphic);
