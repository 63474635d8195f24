/*
 * Reads a part's stroke width at construction and at Commit, and sets one of the two again on undo
 * or redo.
 */
#include "graphics/actions/SetStrokeWidthAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"

namespace {

float WidthOf(CBaseGraphic* graphic) {
  CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic);
  // A graphic that is no part, or null, counts as width 0.
  return part ? part->GetActiveStrokeRecord().Width : 0.0f;
}

}  // namespace

CSetStrokeWidthAction::CSetStrokeWidthAction(CBaseGraphic* graphic)
    : CAction("Stroke Width", 0, nullptr), graphic_(graphic), oldWidth_(WidthOf(graphic)) {}

void CSetStrokeWidthAction::Commit() {
  newWidth_ = WidthOf(graphic_);
  SafeSaveStateToAS(graphic_);
  AddAction(this, 0, nullptr);
}

void CSetStrokeWidthAction::Apply(float width) {
  if (!CBaseGraphic::IsValidPtr(graphic_)) return;
  // A graphic that is no part keeps its strokes as they are; the 0 that WidthOf recorded is not
  // applied.
  if (CGraphic* part = graphic_->GetAsPart()) part->SetStrokeWidth(width, true, true);
  SafeSaveStateToAS(graphic_);
}

int CSetStrokeWidthAction::Redo() {
  Apply(newWidth_);
  return ACTION_DONE;
}

int CSetStrokeWidthAction::Undo() {
  Apply(oldWidth_);
  return ACTION_DONE;
}
