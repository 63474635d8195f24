/*
 * Holds a graphic's contour record, two flag words and name from before and after a change. The
 * constructor takes the first state and Commit the second, so the change must lie between them;
 * Commit also hands the action to the undo list.
 */
#include "effects/DynContourAction.h"

#include "bitmaps/blends/Blender.h"
#include "core/undo/UndoGroups.h"
#include "effects/DynShadow.h"
#include "graphics/Graphic.h"

CDynContourAction::CDynContourAction(CGraphic* graphic, const char* name)
    : CAction(name, __LINE__, __FILE__), graphic_(graphic) {
  before_ = Take();
}

CDynContourAction::State CDynContourAction::Take() const {
  State state;
  if (!graphic_) return state;
  if (graphic_->Blender) state.contour = graphic_->Blender->DynContour;
  state.flags2 = graphic_->Flags2;
  state.flags5 = graphic_->Flags5;
  state.name = graphic_->Name;
  return state;
}

void CDynContourAction::Commit() {
  after_ = Take();
  AddAction(this, 0, nullptr);
}

CBaseGraphic* CDynContourAction::GetGraphic() { return graphic_; }

// The contour graphic is not stored: once the record is back, it is rebuilt from it, or unlinked
// if the record is off.
void CDynContourAction::Apply(const State& state) {
  if (!CGraphic::IsValidGraphic(graphic_) || !graphic_->Blender) return;
  graphic_->Blender->DynContour = state.contour;
  graphic_->Flags2 = state.flags2;
  graphic_->Flags5 = state.flags5;
  graphic_->SetName(state.name.c_str());
  if (state.contour.IsOn())
    graphic_->UpdateDynamicContour(false);
  else
    UnlinkDynDependantsOfKind(graphic_, PF5_DYNCONTOUR_DEP);
}

int CDynContourAction::Undo() {
  Apply(before_);
  return ACTION_DONE;
}

int CDynContourAction::Redo() {
  Apply(after_);
  return ACTION_DONE;
}
