/*
 * Undoes and redoes the insertion of a graphic by unlinking it from the editor's list and
 * relinking it. Undo gathers the dependants it takes out in removedDependants_, and the next Redo
 * consumes that list. The selection at construction is remembered, so the action has to be made
 * before the new graphic is selected for Undo to return to the earlier one.
 */
#include "editor/actions/LayoutInsertAction.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "services/resources/ResourceStrings.h"

namespace {

std::string InsertName(const CGraphic* graphic, const char* name) {
  if (name) return name;
  // A null graphic counts as no text and takes the second wording.
  const bool text = graphic && (graphic->Type & (EO_TEXTLINE | EO_CHAR));
  char buffer[400];
  // snprintf cuts a long name to fit: at most 399 characters and the terminator.
  std::snprintf(buffer, sizeof buffer, GetResString(text ? 50084 : 50085),
                CBaseGraphic::GetNameSafe(graphic));
  return buffer;
}

}  // namespace

CLayoutInsertAction::CLayoutInsertAction(CPartEditor* editor, CGraphic* graphic, const char* name)
    : CAction(InsertName(graphic, name).c_str(), __LINE__, __FILE__),
      editor_(editor),
      graphic_(graphic),
      previousSelection_(editor ? editor->GetCurrentObject() : nullptr) {}

CBaseGraphic* CLayoutInsertAction::GetGraphic() { return graphic_; }

void CLayoutInsertAction::OnAdded() {
  SafeSaveStateToAS(graphic_);
  if (editor_) editor_->RefreshActiveStore(false);
}

int CLayoutInsertAction::Undo() {
  TraceMsg("CLayoutInsertAction::Undo()");
  ResetEditToolIfNeeded();
  if (!editor_ || !graphic_) return ACTION_DONE;
  graphic_->Update(0, 0);
  editor_->UnlinkPart(graphic_);
  // The graphics made from the inserted one go with it; their items stay
  // in the list, marked absent, for the redo.
  removedDependants_.clear();
  // Dependants are found by link ID, so a graphic without one has none to look for. They are
  // collected first and unlinked in a second loop, which keeps the list unchanged while
  // GetNextGraphic walks it.
  if (graphic_->LinkID.IsSet()) {
    void* position = nullptr;
    while (CGraphic* g = editor_->GetNextGraphic(position))
      if (g->DependsOn(graphic_->LinkID)) removedDependants_.push_back(g);
    for (CGraphic* dependant : removedDependants_) {
      dependant->Update(0, 0);
      editor_->UnlinkPart(dependant);
    }
  }
  editor_->SelectGraphic(previousSelection_);
  if (previousSelection_) previousSelection_->Update(0, 0);
  return ACTION_DONE;
}

int CLayoutInsertAction::Redo() {
  TraceMsg("CLayoutInsertAction::Redo()");
  ResetEditToolIfNeeded();
  if (!editor_ || !graphic_) return ACTION_DONE;
  if (CBaseGraphic* current = editor_->GetCurrentObject()) current->Update(0, 0);
  // The graphic returns before its dependants, so their source is in the list again when they are
  // relinked.
  editor_->RelinkPart(graphic_);
  // A dynamic contour is made again from the graphic rather than put back.
  for (CGraphic* dependant : removedDependants_)
    if (std::strcmp(dependant->Name, "Dynamic Contour") != 0) editor_->RelinkPart(dependant);
  // Emptied once used; the next Undo searches the list afresh and so also catches dependants made
  // since.
  removedDependants_.clear();
  graphic_->MarkDepsForRegen();
  graphic_->Update(0, 0);
  editor_->SelectGraphic(graphic_);
  return ACTION_DONE;
}
