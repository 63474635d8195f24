// The LED menu's on/off switches: display options of LED letters, power
// supplies and module drawings, defaults of the LED engine, behaviour of
// the freehand LED tool, automatic updates and the activity log. Each is a
// row of the LED command table (ledtools/commands/LEDCommands.cpp) whose work flips one
// global setting, keeps it (written to the settings store at once, with
// all settings saved, or left for the save at exit) and refreshes what
// depends on it. The setting's key and default are those of the menu's
// check mark (FindMenuSettingCheck of editor/MenuUpdate.h). None of these
// commands makes an undo step.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

constexpr UINT IDM_LEDOPT_SHOW_POWER_SUPPLY_WIRES = 25941;
constexpr UINT IDM_LEDOPT_SHOW_POWER_SUPPLY_DATA_BOXES = 26313;
constexpr UINT IDM_LEDOPT_SHOW_POWER_SUPPLY_DATA_BOX_BORDERS = 26397;
constexpr UINT IDM_LEDOPT_SHOW_MODULE_DRAWINGS = 26402;
constexpr UINT IDM_LEDOPT_FILL_MODULES_WHITE = 26410;
constexpr UINT IDM_DRAW_LED_MODULES_ON_DEMAND = 26755;
constexpr UINT ID_LED_SHOW_MODULE_WIRE_CONTROL = 25751;
constexpr UINT IDM_LEDOPT_SHOW_CONNECTING_WIRES = 24964;
constexpr UINT IDM_ACCURATE_WIRE_MODEL_DEFAULT = 25730;
constexpr UINT IDM_LEDOPT_SHOW_ALL_DENSITY_AND_LETTERS = 26096;
constexpr UINT IDM_LEDOPT_SHOW_ALL_LETTER_AND_BRIGHTNESS = 26545;
constexpr UINT IDM_LEDOPT_SE_SHOW_RUN_NUMBERS = 24424;
constexpr UINT IDM_SHOWGROUPMEMBERNAMES = 24455;
constexpr UINT IDM_SHOWLEDCELLS = 24878;
constexpr UINT IDM_ALTLED = 24749;
constexpr UINT IDM_USE_NEW_LED_FLOW_DEFAULT = 25729;
constexpr UINT IDM_PLACE_MODULES_AT_CORNERS_DEFAULT = 25731;
constexpr UINT IDM_ALWAYS_LED_AT_END_OF_RUN = 25733;
constexpr UINT IDM_SHOW_LT_OUTLINE = 26451;
constexpr UINT IDM_SHOW_LT_PREVIEW = 26452;
constexpr UINT IDM_HIDE_MODULES_IN_LT_PREVIEW = 26454;
constexpr UINT IDM_LEDOPT_TT_STATS_MODE = 25967;
constexpr UINT IDM_LEDOPT_FREE_MOVEMENT_AUTO_ROTATES = 26154;
constexpr UINT IDM_LEDOPT_FREE_DRAG_AUTO_ROTATES = 26156;
constexpr UINT IDM_RUDEVUVED_CTRL_SNAP_TOGGLE = 26137;
constexpr UINT IDM_LED_DEFAULT_PF_CTRL_SNAPS = 26139;
constexpr UINT IDM_USE_NEW_CENTER_STROKE_GUIDE = 26435;
constexpr UINT IDM_USE_NEW_CENTER_STROKE_GUIDE_TEST = 26436;
constexpr UINT IDM_LEDOPT_AUTO_UPDATE_LED_POWER = 25749;
constexpr UINT IDM_LEDOPT_EXCEL_ENABLED = 24430;
constexpr UINT IDM_LEDOPT_EXCEL_AUTO_UPDATE = 24429;
constexpr UINT IDM_SIMPLY_LED_MODE = 24933;
constexpr UINT IDM_LEDOPT_ENABLE_LOGGING = 26217;
constexpr UINT IDM_LEDOPT_LOGGING_LL_NO_BUFFERING = 26224;
constexpr UINT IDM_LEDOPT_LOGGING_LL_BUFSIZE_5 = 26225;
constexpr UINT IDM_LEDOPT_LOGGING_LL_BUFSIZE_10 = 26226;
constexpr UINT IDM_DEV_LOGGING = 26607;
constexpr UINT IDM_DEV_LOG_ACTIONS = 26608;

// Flips the setting of the command's check mark (1 when it was 0, else 0)
// and answers the new value; 0 with nothing changed for a command without
// a check-mark row.
int FlipLEDSwitch(UINT id);
// Writes the setting of the command's check mark to the current settings
// store as it now stands.
void KeepLEDSwitchAtOnce(UINT id);

// The work of the switch rows, one per behaviour.
void SwitchPowerSupplyWires(CLayoutEditor& editor);
void SwitchDataBoxOption(CLayoutEditor& editor);
void SwitchFillModulesWhite(CLayoutEditor& editor);
void SwitchAndKeep(CLayoutEditor& editor);
void SwitchConnectingWires(CLayoutEditor& editor);
void SwitchRunNumbers(CLayoutEditor& editor);
void SwitchNotKept(CLayoutEditor& editor);
void SwitchTrueTypeStatsMode(CLayoutEditor& editor);
void SwitchCenterStrokeGuide(CLayoutEditor& editor);
void SwitchLEDPowerAutoUpdate(CLayoutEditor& editor);
void SwitchAndSaveAll(CLayoutEditor& editor);
void SwitchExcelAutoUpdate(CLayoutEditor& editor);
void SwitchLogging(CLayoutEditor& editor);
void SetLogBufferSize(CLayoutEditor& editor);
