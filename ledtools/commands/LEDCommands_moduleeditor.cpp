// The LED commands that open the module editor, the development-download
// login, the face materials editor, the power-supply and grid dialogs, through the dialogs the user
// interface installs (led/moduleeditor/ModuleEditorLink.h).
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "led/database/LEDModules.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/moduleeditor/ModuleEditorLink.h"
#include "led/moduleeditor/OnlineLEDDatabase.h"
#include "led/runs/LEDRuns.h"
#include "services/settings/SettingsStore2.h"

void OpenModuleEditorCommand(CLayoutEditor& editor) {
  if (GetModuleEditorDialogs().moduleEditor)
    GetModuleEditorDialogs().moduleEditor(editor.GetWorkWindow());
}

void ConfigureLEDModulesCommand(CLayoutEditor& editor) {
  if (GetModuleEditorDialogs().ledModules)
    GetModuleEditorDialogs().ledModules(editor.GetWorkWindow());
}

void LoadTitleBlockTemplateCommand(CLayoutEditor& editor) {
  if (GetModuleEditorDialogs().loadTitleBlock)
    GetModuleEditorDialogs().loadTitleBlock(editor.GetWorkWindow());
}

void UploadModuleDrawingsCommand(CLayoutEditor& editor) {
  if (GetModuleEditorDialogs().uploadModuleDrawings)
    GetModuleEditorDialogs().uploadModuleDrawings(editor.GetWorkWindow());
}

void LoadDevModulesCommand(CLayoutEditor& editor) {
  if (!GetModuleEditorDialogs().loadDevModules) return;
  std::string user =
      CurrentSettingsStore ? CurrentSettingsStore->GetString(kLoadDevUserSetting, "") : "";
  std::string password = RememberedDevPassword();
  if (!GetModuleEditorDialogs().loadDevModules(editor.GetWorkWindow(), user, password)) return;
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(kLoadDevUserSetting, user.c_str());
  RememberedDevPassword() = password;
  GetOnlineLEDDatabase(
      "", user.c_str(), password.c_str(),
      kOnlinePowerSupplies | kOnlineModules | kOnlineModuleDrawings | kOnlineDensity);
  // The placed modules take what the database now says of their types, and
  // the bar offers the modules just loaded.
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position))
    graphic->LEDParams.RefreshModulesFromDatabase();
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->RefreshModuleLists();
  editor.RepaintViewAtOnce();
}

namespace {

// Each letter's modules take the values the database now gives their lead
// type, placements kept; a type the database no longer holds leaves them as
// they are.
void RefreshLettersFromModuleDatabase(CLayoutEditor& editor) {
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) {
    CLEDRuns* runs = graphic->LEDParams.Runs;
    if (!graphic->IsLED() || !runs || runs->GetModuleCount() == 0) continue;
    CLEDModule lead;
    if (!runs->GetLeadModuleType(lead)) continue;
    const CLEDModule* row = GetLEDModules().FindModule(lead);
    if (!row) continue;
    graphic->LEDParams.AssignModule(row);
    runs->ReplaceModuleType(*row);
    runs->SetModuleRuns();
    runs->RecreateModules(graphic);
    graphic->RegenAndUpdate(0);
  }
}

}  // namespace

void UpdateLEDDatabaseCommand(CLayoutEditor& editor) {
  GetAllProductionLEDDatabase(editor.GetWorkWindow(), kOnlinePowerSupplies | kOnlineModules |
                                                          kOnlineModuleDrawings | kOnlineDensity);
  RefreshLettersFromModuleDatabase(editor);
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->RefreshModuleLists();
  editor.RepaintViewAtOnce();
}

void UpdatePowerSupplyDatabaseCommand(CLayoutEditor& editor) {
  // Only the supplies are downloaded; the module database is the one in
  // memory, which the letters' modules still follow.
  GetAllProductionLEDDatabase(editor.GetWorkWindow(), kOnlinePowerSupplies);
  RefreshLettersFromModuleDatabase(editor);
  editor.RepaintViewAtOnce();
}

void PowerSupplySetupCommand(CLayoutEditor& editor) {
  if (GetModuleEditorDialogs().powerSupplySetup)
    GetModuleEditorDialogs().powerSupplySetup(editor.GetWorkWindow());
}

void PowerSupplyPricingCommand(CLayoutEditor& editor) {
  if (GetModuleEditorDialogs().powerSupplyPricing)
    GetModuleEditorDialogs().powerSupplyPricing(editor.GetWorkWindow());
}

void GridSettingsCommand(CLayoutEditor& editor) {
  if (GetModuleEditorDialogs().gridSettings)
    GetModuleEditorDialogs().gridSettings(editor.GetWorkWindow());
}

void EditFaceMaterialsCommand(CLayoutEditor& editor) {
  if (GetModuleEditorDialogs().materialsEditor)
    GetModuleEditorDialogs().materialsEditor(editor.GetWorkWindow());
}
