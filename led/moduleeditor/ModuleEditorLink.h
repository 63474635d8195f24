// What the module editor and its two small companions share with the LED
// commands: the supplier who logged in during this run, the dialogs that
// the user interface installs (led/ opens no dialog of ui/ itself), the
// development-download login remembered until the program ends, and the
// publish confirmation the database service expects.
//
// Settings of the current store:
//
//   "LEDPublishConfirmation"  the confirmation value of the publish request
//                             (11 letters and digits agreed with the
//                             service); never logged or shown
//   "dlg.LoadDevLEDUser"      the last user name of the development download
//
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

constexpr const char* kPublishConfirmationSetting = "LEDPublishConfirmation";
constexpr const char* kPublishConfirmationDefault = "Kv7Lm2Qx9Rt";
constexpr const char* kLoadDevUserSetting = "dlg.LoadDevLEDUser";

// The brand of the supplier who logged in during this program run; empty
// until a login succeeds and never cleared afterwards.
std::string& LoggedInSupplierBrand();

// The publish confirmation value of the settings.
std::string GetPublishConfirmation();

// The user interface's dialogs behind the LED commands.
struct ModuleEditorDialogs {
  // The module editor, modal.
  INT_PTR (*moduleEditor)(HWND owner) = nullptr;
  // The development login: shown with the texts, which it gives back; true
  // for OK.
  bool (*loadDevModules)(HWND owner, std::string& user, std::string& password) = nullptr;
  // The face materials editor, modal.
  INT_PTR (*materialsEditor)(HWND owner) = nullptr;
  // "Load Title Block Template": the supplier's template chosen and opened.
  void (*loadTitleBlock)(HWND owner) = nullptr;
  // "Upload Module Drawings" with the remembered login.
  void (*uploadModuleDrawings)(HWND owner) = nullptr;
  // The same with the brand's folder chosen and only the drawings of the
  // base names given selected (the export dialog's "Export and Upload").
  void (*uploadExportedDrawings)(HWND owner, const std::string& brand,
                                 const std::vector<std::string>& names) = nullptr;
  // "Configure LED Modules", the module database dialog, modal.
  INT_PTR (*ledModules)(HWND owner) = nullptr;
  // "Configure Power Supplies" and "Power Supply Pricing Setup", modal.
  INT_PTR (*powerSupplySetup)(HWND owner) = nullptr;
  INT_PTR (*powerSupplyPricing)(HWND owner) = nullptr;
  // "Grid Settings for Modules", modal.
  INT_PTR (*gridSettings)(HWND owner) = nullptr;
};
void SetModuleEditorDialogs(const ModuleEditorDialogs& dialogs);
const ModuleEditorDialogs& GetModuleEditorDialogs();

// The works of the LED commands (ledtools/commands/LEDCommands_moduleeditor.cpp) 26322 "Manage the LED Module
// Database", 26010 "Load LED Modules for Testing" and 26551 "Edit Face Materials".
void OpenModuleEditorCommand(CLayoutEditor& editor);
void LoadDevModulesCommand(CLayoutEditor& editor);
// The work of 26008 "Update LED Database": every brand's production data
// downloaded (GetAllProductionLEDDatabase); each LED letter's modules then
// become its lead module type as the database now gives it, placements
// kept; the bar's module lists refilled.
void UpdateLEDDatabaseCommand(CLayoutEditor& editor);
// The work of 26179 "IDM_LED_UPDATE_POWER_SUPPLY_DATABASE": every brand's
// production power supplies downloaded and saved, nothing else; the LED
// letters' modules then follow the module database as 26008 has them.
void UpdatePowerSupplyDatabaseCommand(CLayoutEditor& editor);
void EditFaceMaterialsCommand(CLayoutEditor& editor);
// The work of 23896 "Configure LED Modules".
void ConfigureLEDModulesCommand(CLayoutEditor& editor);
// The works of 24865 "Load Title Block File" and 26205 "Upload Module
// Drawings".
void LoadTitleBlockTemplateCommand(CLayoutEditor& editor);
void UploadModuleDrawingsCommand(CLayoutEditor& editor);
// The works of 25702 "Configure Power Supplies", 25962 "Power Supply
// Pricing Setup" and 26422 "Grid Settings for Modules".
void PowerSupplySetupCommand(CLayoutEditor& editor);
void PowerSupplyPricingCommand(CLayoutEditor& editor);
void GridSettingsCommand(CLayoutEditor& editor);

// The development login remembered since the program started (the
// password is never written to the settings).
std::string& RememberedDevPassword();
