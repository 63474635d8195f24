/*
 * Answers the prompts with modal dialogs and hands the LED commands the functions that run theirs.
 * The two text prompts write to the caller's string only after IDOK, so a cancelled prompt leaves
 * it unchanged. InstallProgramPrompts connects the prompt object and the dialog functions in one
 * go.
 */
#include "ui/ProgramPrompts.h"

#include "led/ChangeAllModules.h"
#include "led/moduleeditor/ModuleEditorLink.h"
#include "platform/dialogs/MessageBox.h"
#include "ui/dialogs/ChangeAllModulesDlg.h"
#include "ui/dialogs/GetStringDlg.h"
#include "ui/dialogs/SmoothToleranceDialog.h"
#include "ui/dialogs/led/GridSettingsForModulesDlg.h"
#include "ui/dialogs/led/LEDModuleEditorDlg.h"
#include "ui/dialogs/led/LEDModulesDlg.h"
#include "ui/dialogs/led/LEDPowerSupplyPricingSetupDlg.h"
#include "ui/dialogs/led/LEDPowerSupplySetupDlg.h"
#include "ui/dialogs/led/LoadDevModulesDlg.h"
#include "ui/dialogs/led/LoadTitleBlockDlg.h"
#include "ui/dialogs/led/MaterialsEditorDlg.h"
#include "ui/dialogs/led/UploadLibraryFilesDlg.h"

bool CProgramPrompts::AskText(HWND owner, const char* caption, const char* prompt,
                              std::string& text) {
  CGetStringDlg dialog(owner, caption, prompt);
  // The caller's text goes in as the starting value, and the same string takes the answer.
  dialog.value = text;
  if (dialog.DoModal() != IDOK) return false;
  text = dialog.value;
  return true;
}

bool CProgramPrompts::AskPassword(HWND owner, const char* caption, const char* prompt,
                                  std::string& text) {
  CGetStringDlg dialog(owner, caption, prompt);
  // Unlike AskText, this does not pass the caller's text to the dialog, so the entry does not
  // start from an earlier password.
  dialog.masked = true;
  if (dialog.DoModal() != IDOK) return false;
  text = dialog.value;
  return true;
}

int CProgramPrompts::AskSmoothTolerance(HWND owner, double& degrees) {
  // The leading :: selects the free function; without it the name would find this member again and
  // recurse without end.
  return ::AskSmoothTolerance(owner, degrees);
}

void InstallProgramPrompts() {
  // Static because SetProgramPrompts receives its address.
  static CProgramPrompts prompts;
  static bool installed = false;
  if (installed) return;
  installed = true;
  SetProgramPrompts(&prompts);
  // The module dialog of the LED command "Change All Modules".
  SetChangeAllModulesDialog(&RunChangeAllModulesDlg);
  // The module editor and its companions behind the LED commands.
  ModuleEditorDialogs editors;
  editors.moduleEditor = &RunLEDModuleEditorDlg;
  editors.loadDevModules = &RunLoadDevModulesDlg;
  editors.materialsEditor = &RunMaterialsEditorDlg;
  editors.loadTitleBlock = &RunLoadTitleBlockDlg;
  editors.uploadModuleDrawings = &RunUploadModuleDrawingsDlg;
  editors.uploadExportedDrawings = &RunUploadExportedDrawingsDlg;
  editors.ledModules = &RunLEDModulesDlg;
  editors.powerSupplySetup = &RunLEDPowerSupplySetupDlg;
  editors.powerSupplyPricing = &RunLEDPowerSupplyPricingSetupDlg;
  editors.gridSettings = &RunGridSettingsForModulesDlg;
  // Handed over only after the members are set, since the struct is a local that ends with this
  // function.
  SetModuleEditorDialogs(editors);
}
