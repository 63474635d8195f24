// The menu rules of the editors, run whenever a menu of the main window
// opens (WM_INITMENU): the part editor's common rules first, for every
// editor window, then the layout editor's own (CLayoutEditor::MenuUpdate,
// LayoutEditor_menu.cpp). Both write a CCommandStates record that the menu
// and the toolbar buttons' update requests are answered from.
#pragma once

#include <functional>

#include "platform/windows/WinTypes.h"

class CCommandStates;
class CPartEditor;

// The part editor's common menu rules (PartEditor_menu.cpp), run first
// whenever a menu of the main window opens: the view options, the paste
// entries (left as they were when the clipboard cannot be opened), the
// drawing-engine modes and the entries that need graphics or a current
// object. Collect gives the states to the caller; Update writes them into
// the menu.
void CollectPartEditorMenuStates(CPartEditor* editor, CCommandStates& states);
void UpdatePartEditorMenu(CPartEditor* editor, HMENU menu);

// A check mark that mirrors a global setting: the command, the setting's
// key and its default. The table of these is the one place that names the
// key and default of each such switch: the switch commands that flip them
// look their row up here.
struct MenuSettingCheck {
  UINT id;
  const char* key;
  int defaultValue;
};
// The row of the command; null for a command of no row.
const MenuSettingCheck* FindMenuSettingCheck(UINT id);

// The last menu rule: the check marks of the main frame's bars, which the
// frame installs while it lives (empty: no bar entry is touched).
void SetMenuBarStateRule(std::function<void(CCommandStates&)> rule);
