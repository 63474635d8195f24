// Functions of the LED tools code that only the tests call: the program
// never needs them, so they are defined here rather than in its libraries.

#include "led/markings/ModulePaths.h"
#include "ledtools/commands/LEDCommands_markingsInternals.h"
#include "ledtools/edit/LEDExtractTool.h"
#include "ledtools/edit/LEDExtractToolInternals.h"
#include "ledtools/freehand/force/SingleRunPopDlg.h"
#include "ledtools/freehand/force/SingleRunPopDlgInternals.h"
#include "ledtools/freehand/force/UseTheForceLukeDlg.h"
#include "ledtools/freehand/force/UseTheForceLukeDlgInternals.h"

void SetPathFromModulesDialogRunner(int (*runner)(CLayoutEditor& editor)) {
  led_commands_markings_internals::g_dialogRunner = runner;
}

CLEDExtractTool* GetLEDExtractTool() { return led_extract_tool_internals::g_tool; }

HWND CSingleRunPopDlg::Window() { return single_run_pop_dlg_internals::g_panel; }

HWND CUseTheForceLukeDlg::Window() { return use_the_force_luke_dlg_internals::g_dialog; }
