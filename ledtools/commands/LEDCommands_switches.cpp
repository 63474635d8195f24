// The LED switch commands: flip, keep, refresh.
#include "ledtools/commands/LEDCommands_switches.h"

#include "core/DeveloperMode.h"
#include "core/logs/ActivityLog.h"
#include "editor/LayoutEditor.h"
#include "editor/MenuUpdate.h"
#include "led/LEDAutoSpace.h"
#include "led/excel/LEDExcelLink.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/commands/LEDInfoTexts.h"
#include "services/settings/GlobalSettingLookup.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kPowerSupplyWiresLayer = "Power Supply Wires";
constexpr const char* kLEDWiresLayer = "LED Wires";
constexpr const char* kBufferSizeKey = "Globals.LLBufferSize";

// The setting of the check mark of the command being run.
std::int32_t* SwitchField(UINT id) {
  const MenuSettingCheck* check = FindMenuSettingCheck(id);
  return check ? FindGlobalInt(check->key) : nullptr;
}

int FlipCurrent() { return FlipLEDSwitch(CurrentLEDCommandId()); }

void KeepCurrent() { KeepLEDSwitchAtOnce(CurrentLEDCommandId()); }

}  // namespace

int FlipLEDSwitch(UINT id) {
  std::int32_t* field = SwitchField(id);
  if (!field) return 0;
  *field = *field == 0 ? 1 : 0;
  return *field;
}

void KeepLEDSwitchAtOnce(UINT id) {
  const MenuSettingCheck* check = FindMenuSettingCheck(id);
  std::int32_t* field = SwitchField(id);
  if (check && field && CurrentSettingsStore) CurrentSettingsStore->SetInt(check->key, *field);
}

void SwitchPowerSupplyWires(CLayoutEditor& editor) {
  const int on = FlipCurrent();
  KeepCurrent();
  editor.SetLayerVisible(kPowerSupplyWiresLayer, on != 0);
}

// The data boxes, their borders and the module drawings: the boxes' hidden
// bit follows the data-box switch whichever of them changed.
void SwitchDataBoxOption(CLayoutEditor& editor) {
  FlipCurrent();
  KeepCurrent();
  editor.ApplyPowerSupplyDataBoxVisibility();
}

// Kept only after the redraw, so that the store is written once the
// modules show the new fill.
void SwitchFillModulesWhite(CLayoutEditor& editor) {
  FlipCurrent();
  editor.DBUpdate(kRedrawAll, nullptr);
  KeepCurrent();
}

void SwitchAndKeep(CLayoutEditor&) {
  FlipCurrent();
  KeepCurrent();
}

// "Show Connecting Wires (K)" and the accurate-wire command flip the same
// switch; every module's wire cache is dropped so the wires are drawn
// afresh.
void SwitchConnectingWires(CLayoutEditor& editor) {
  const int on = FlipCurrent();
  SaveGlobals();
  editor.SetLayerVisible(kLEDWiresLayer, on != 0);
  RefreshConnectingWires(editor);
}

void SwitchNotKept(CLayoutEditor&) { FlipCurrent(); }

// The run numbers are drawn by the layout's regeneration.
void SwitchRunNumbers(CLayoutEditor& editor) {
  FlipCurrent();
  editor.RegenLayout(false);
}

void SwitchTrueTypeStatsMode(CLayoutEditor& editor) {
  bool& mode = editor.GetLayoutPage().TrueTypeStatsMode;
  mode = !mode;
}

// A diagnostic switch: outside the diagnostic mode it stays as it is.
void SwitchCenterStrokeGuide(CLayoutEditor&) {
  if (!IsDeveloperMode()) return;
  FlipCurrent();
  KeepCurrent();
}

void SwitchLEDPowerAutoUpdate(CLayoutEditor& editor) {
  if (FlipCurrent()) {
    RecountPowerSupplyModules(editor);
    CreateLEDInfoText(editor, false, false, false);
  }
  SaveGlobals();
}

void SwitchAndSaveAll(CLayoutEditor&) {
  FlipCurrent();
  SaveGlobals();
}

void SwitchExcelAutoUpdate(CLayoutEditor&) {
  auto& flag = GetLEDExcelLink().Config().AutoUpdate;
  flag = flag ? 0 : 1;
}

// Off closes the log (its mapping stays), on opens it again; the log's
// enabled state is the switch's in between.
void SwitchLogging(CLayoutEditor&) {
  const int on = FlipCurrent();
  CActivityLog& log = CActivityLog::Global();
  if (!on) log.Close(false);
  log.SetEnabled(on != 0);
  if (on) log.Open();
  SaveGlobals();
}

void SetLogBufferSize(CLayoutEditor&) {
  int size = 1;
  switch (CurrentLEDCommandId()) {
    case IDM_LEDOPT_LOGGING_LL_BUFSIZE_5:
      size = 5;
      break;
    case IDM_LEDOPT_LOGGING_LL_BUFSIZE_10:
      size = 10;
      break;
    default:
      break;
  }
  Globals.LLBufferSize = size;
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(kBufferSizeKey, size);
  CActivityLog::Global().SetBufferSize(size);
}
