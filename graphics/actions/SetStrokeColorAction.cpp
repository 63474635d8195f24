/*
 * Records the colour and kind of a stroke before and after a change, and restores them together.
 * StrokeOf reads the live graphic on both occasions, so the change has to lie between construction
 * and Commit. Apply writes a part's stroke record directly, while any other graphic gets only its
 * colour set.
 */
#include "graphics/actions/SetStrokeColorAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "services/resources/ResourceStrings.h"

namespace {

struct StrokeState {
  CColor6 color;
  LONG kind = 0;
};

StrokeState StrokeOf(CBaseGraphic* graphic) {
  StrokeState state;
  if (!graphic) return state;
  if (CGraphic* part = graphic->GetAsPart()) {
    const STROKE& stroke = part->GetCurrentStrokeRecord();
    state.color = stroke.Color;
    state.kind = stroke.Style;
  } else {
    // Only a colour can be asked of a graphic that is no part; its kind stays 0.
    graphic->GetColor(state.color, 1);
  }
  return state;
}

}  // namespace

CSetStrokeColorAction::CSetStrokeColorAction(CBaseGraphic* graphic, const CColor6* oldColor)
    : CAction(GetResString(50088), 0, nullptr), graphic_(graphic) {
  const StrokeState now = StrokeOf(graphic);
  oldColor_ = oldColor ? *oldColor : now.color;
  oldKind_ = now.kind;
}

void CSetStrokeColorAction::Commit() {
  const StrokeState now = StrokeOf(graphic_);
  newColor_ = now.color;
  newKind_ = now.kind;
  SafeSaveStateToAS(graphic_);
  AddAction(this, 0, nullptr);
}

void CSetStrokeColorAction::Apply(const CColor6& color, LONG kind) {
  if (!CBaseGraphic::IsValidPtr(graphic_)) return;
  if (CGraphic* part = graphic_->GetAsPart()) {
    part->SetStroke(color, false, -1);
    // Set after SetStroke, so that the recorded kind is the one that remains.
    part->GetCurrentStrokeRecord().Style = kind;
    part->UpdateAllDynamicEffects(true);
  } else {
    graphic_->SetStrokeColor(color);
  }
  graphic_->Update(0, 0);
  SafeSaveStateToAS(graphic_);
}

int CSetStrokeColorAction::Redo() {
  Apply(newColor_, newKind_);
  return ACTION_DONE;
}

int CSetStrokeColorAction::Undo() {
  Apply(oldColor_, oldKind_);
  return ACTION_DONE;
}
