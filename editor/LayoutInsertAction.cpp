/*
 * Undo and redo flag the part's list item through UnlinkPart and RelinkPart rather than copying
 * the graphic, so the raw pointers held here stay usable as long as the item keeps its address.
 * Both end an active edit tool's step first and do nothing further when the editor or graphic is
 * null.
 */
#include "editor/LayoutInsertAction.h"

#include <string>

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"

namespace {

std::string InsertName(const CGraphic* graphic, const char* name) {
  if (name) return name;
  // A null graphic counts as not text, so it is titled "Add Graphic"; a text line named Logo gives
  // "Add Text 'Logo'".
  const bool text = graphic && (graphic->Type & (EO_TEXTLINE | EO_CHAR));
  return std::string(text ? "Add Text '" : "Add Graphic '") + CBaseGraphic::GetNameSafe(graphic) +
         "'";
}

}  // namespace

CLayoutInsertAction::CLayoutInsertAction(CPartEditor* editor, CGraphic* graphic, const char* name)
    : CAction(InsertName(graphic, name).c_str(), __LINE__, __FILE__),
      editor_(editor),
      graphic_(graphic),
      previousSelection_(editor ? editor->GetCurrentObject() : nullptr) {}

CBaseGraphic* CLayoutInsertAction::GetGraphic() { return graphic_; }

int CLayoutInsertAction::Undo() {
  TraceMsg("CLayoutInsertAction::Undo()");
  ResetEditToolIfNeeded();
  if (!editor_ || !graphic_) return ACTION_DONE;
  graphic_->Update(0, 0);
  // UnlinkPart clears the current object if it is this part, so the old selection is set
  // afterwards.
  editor_->UnlinkPart(graphic_);
  editor_->SelectGraphic(previousSelection_);
  if (previousSelection_) previousSelection_->Update(0, 0);
  return ACTION_DONE;
}

int CLayoutInsertAction::Redo() {
  TraceMsg("CLayoutInsertAction::Redo()");
  ResetEditToolIfNeeded();
  if (!editor_ || !graphic_) return ACTION_DONE;
  if (CBaseGraphic* current = editor_->GetCurrentObject()) current->Update(0, 0);
  editor_->RelinkPart(graphic_);
  graphic_->MarkDepsForRegen();
  graphic_->Update(0, 0);
  editor_->SelectGraphic(graphic_);
  return ACTION_DONE;
}
