// The step-by-step window's work on the layout editor: the quarter turns of
// the whole layout and the host the window sends its steps through.
#include "ledtools/commands/LEDCommands.h"

#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/groups/GroupChangeAction.h"
#include "graphics/groups/NormalizeGrp.h"
#include "led/guide/LEDStepByStepDlg.h"

bool TurnLayout(CLayoutEditor& editor, float angle) {
  // "Group All" records its own step; the turn is the next one.
  CGroup* group = CBaseGraphic::GetAsGroupSafe(editor.GroupAll(true, true, true));
  if (!group) return false;
  CActionGroupScope scope("Rotate Group", __LINE__, __FILE__);
  CGroupChangeAction::Record("Rotate Group", group);
  const FPOINT centre = group->GetTrueCenter();
  group->RotateAbout(group->GetCenter(true), angle);
  NormalizeGrp(group, 0);
  group->MoveTrueCenterTo(centre);
  NormalizeGrp(group, 0);
  CGroupChangeAction::Record("Rotate Group", group);
  scope.Stop(__LINE__, __FILE__);
  editor.DBUpdate(kRedrawAll, nullptr);
  return true;
}

StepByStepHost MakeStepByStepHost(CLayoutEditor& editor) {
  StepByStepHost host;
  host.owner = editor.GetMainFrameWindow() ? editor.GetMainFrameWindow() : editor.GetWorkWindow();
  CLayoutEditor* target = &editor;
  host.blankAndReset = [target] { target->BlankAndReset(); };
  host.sendCommand = [target](UINT command) { target->SendCommandNow(command); };
  host.turn = [target](float angle) { return TurnLayout(*target, angle); };
  return host;
}
