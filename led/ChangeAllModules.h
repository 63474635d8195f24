// "Change All Modules" (command 26302): every placed module of the chosen
// letters becomes a copy of one module of the database, each keeping its
// place, its directions and its flag word. The dialog that picks the
// module (template 559, with the brand and module combo boxes) belongs to
// the user interface, which installs it here at start-up; the model runs
// the change itself. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphics;
class CLEDModule;

// What the change did: the graphics collected (the progress total) and
// the letters whose modules were replaced (one undo step each).
struct ChangeAllModulesResult {
  int total = 0;
  int changed = 0;
};

// The members of the graphic when it is a group, else the graphic, in
// order; each LED letter with vectors and a placed module gets its modules
// replaced, recorded as one step "Change Modules" of the graphic, all in
// one group "Change Modules" under the bottom meter "Changing Modules".
// Nothing without a graphic.
ChangeAllModulesResult ChangeAllModulesOf(CBaseGraphic* graphic, const CLEDModule& module);
// The same over the graphics collected already.
ChangeAllModulesResult ChangeAllModulesOf(const CGraphics& graphics, const CLEDModule& module);

// The dialog of command 26302 for the graphic; IDOK after a change,
// IDCANCEL otherwise. Without an installed dialog nothing is shown
// (IDCANCEL).
using ChangeAllModulesDialog = INT_PTR (*)(HWND owner, CBaseGraphic* graphic);
void SetChangeAllModulesDialog(ChangeAllModulesDialog dialog);
INT_PTR RunChangeAllModulesDialog(HWND owner, CBaseGraphic* graphic);
