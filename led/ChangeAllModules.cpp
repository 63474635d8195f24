/*
 * Replaces the modules of a set of graphics in one pass and holds the hook through which the user
 * interface supplies the dialog. The group overload collects the members and hands them to the
 * list overload, which does the work.
 */
#include "led/ChangeAllModules.h"

#include "core/BottomProgress.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "led/actions/ReplaceModulesAction_DiskBased.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrChangeModules = 40017;  // "Change Modules"

ChangeAllModulesDialog g_dialog = nullptr;

bool HasPlacedModules(CGraphic* graphic) {
  // The cheap flag and vector tests come first, and Runs is checked for null before its modules
  // are counted.
  return graphic && graphic->TestFlag(3, PF3_LED, 0, 0) && graphic->GetVectorCount() > 0 &&
         graphic->LEDParams.Runs && graphic->LEDParams.Runs->GetModuleCount() > 0;
}

}  // namespace

ChangeAllModulesResult ChangeAllModulesOf(CBaseGraphic* graphic, const CLEDModule& module) {
  if (!graphic) return {};
  CGraphics graphics;
  graphics.FillFromGroup(graphic);
  return ChangeAllModulesOf(graphics, module);
}

ChangeAllModulesResult ChangeAllModulesOf(const CGraphics& graphics, const CLEDModule& module) {
  ChangeAllModulesResult result;
  // The total includes graphics that are skipped later: five graphics with two suitable letters
  // give total 5 and changed 2. The meter advances before the skip for the same reason.
  result.total = graphics.GetSize();
  CActionGroupScope group(GetResString(kStrChangeModules), __LINE__, "ChangeAllModulesDlg.cpp");
  CBottomProgress progress("Changing Modules", result.total);
  BeginBatchUpdate();
  for (int i = 0; i < graphics.GetSize(); ++i) {
    progress.Advance(1);
    auto* letter = dynamic_cast<CGraphic*>(graphics.GetAt(i));
    if (!HasPlacedModules(letter)) continue;
    // The step is made before the modules are replaced and committed after the letter is rebuilt,
    // so it brackets the whole change.
    auto* action = new CReplaceModulesAction_DiskBased(letter, "Change Modules");
    // A letter scale of 0 counts as 1.
    letter->LEDParams.Runs->ReplaceAllModules(module, letter->scale != 0 ? letter->scale : 1.0f);
    letter->RegenAndUpdate(0);
    action->Commit();
    ++result.changed;
  }
  EndBatchUpdate();
  return result;
}

void SetChangeAllModulesDialog(ChangeAllModulesDialog dialog) { g_dialog = dialog; }

INT_PTR RunChangeAllModulesDialog(HWND owner, CBaseGraphic* graphic) {
  return g_dialog ? g_dialog(owner, graphic) : IDCANCEL;
}
