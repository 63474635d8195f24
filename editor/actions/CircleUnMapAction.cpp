/*
 * Unmaps a text from its circle on construction and records itself. Redo repeats the unmapping,
 * while Undo sets the saved circle link again and has the text laid out from it.
 */
#include "editor/actions/CircleUnMapAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"

CCircleUnMapAction::CCircleUnMapAction(CGraphic* graphic)
    : CAction("Unmap From Circle", __LINE__, __FILE__),
      graphic_(graphic),
      text_(graphic ? graphic->ParaText : nullptr) {
  // Read before the unmapping, so that it holds the link of the mapped state for Undo.
  if (text_) circleLink_ = text_->TextMapID;
  if (graphic_ && text_) {
    graphic_->Update(0, 0);
    text_->UnmapFromCircle(*graphic_);
    graphic_->Update(0, 0);
  }
  // Recorded even without a graphic or text; Undo and Redo then change nothing and report
  // ACTION_DONE.
  AddAction(this, __LINE__, __FILE__);
}

CBaseGraphic* CCircleUnMapAction::GetGraphic() { return graphic_; }

int CCircleUnMapAction::Redo() {
  if (!graphic_ || !text_) return ACTION_DONE;
  graphic_->Update(0, 0);
  text_->UnmapFromCircle(*graphic_);
  graphic_->Update(0, 0);
  return ACTION_DONE;
}

int CCircleUnMapAction::Undo() {
  if (!graphic_ || !text_) return ACTION_DONE;
  graphic_->Update(0, 0);
  text_->SetCircleLink(circleLink_);
  if (GetParaTextHooks().Layout) GetParaTextHooks().Layout(*graphic_);
  graphic_->FlagRegen(0, 1, 0, 0);
  return ACTION_DONE;
}
