/*
 * Holds the selections on both sides of a change and hands one of them to the editor that was
 * current when the action was made.
 */
#include "graphics/actions/SelectAction.h"

#include <string>

#include "graphics/base/BaseGraphic.h"
#include "graphics/host/EditorLink.h"

namespace {

std::string SelectName(CBaseGraphic* selected) {
  if (!selected) return "Deselect";
  return std::string("Select ") + (selected->IsGroup() ? "Group" : "Graphic") + " '" +
         selected->Name + "'";
}

}  // namespace

CSelectAction::CSelectAction(CBaseGraphic* selected, CBaseGraphic* previous)
    : CAction(SelectName(selected).c_str(), __LINE__, __FILE__),
      editor_(CEditorLink::GetCurrent()),
      selected_(selected),
      previous_(previous) {}

int CSelectAction::Redo() {
  // Without a current editor at construction there is nothing to select in, and the step still
  // continues.
  if (editor_) editor_->SelectGraphic(selected_);
  return ACTION_CONTINUE;
}

int CSelectAction::Undo() {
  if (editor_) editor_->SelectGraphic(previous_);
  return ACTION_CONTINUE;
}
