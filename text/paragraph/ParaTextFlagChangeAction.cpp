/*
 * Reads the paragraph's flag word in the constructor and again in Commit, so the flags have to
 * change between the two. Undo and redo write one of the words back and lay the paragraph out.
 */
#include "text/paragraph/ParaTextFlagChangeAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"
#include "text/paragraph/ParaTextRegenAction.h"

CParaTextFlagChangeAction::CParaTextFlagChangeAction(const char* name, CGraphic* graphic)
    : CAction(name, 0, ""), graphic_(graphic) {
  if (graphic_ && graphic_->ParaText) before_ = graphic_->ParaText->Flags;
}

CBaseGraphic* CParaTextFlagChangeAction::GetGraphic() { return graphic_; }

void CParaTextFlagChangeAction::Commit() {
  if (graphic_ && graphic_->ParaText) after_ = graphic_->ParaText->Flags;
  AddAction(this, 0, "");
}

int CParaTextFlagChangeAction::Apply(DWORD flags) {
  if (!graphic_ || !graphic_->ParaText) return ACTION_DONE;
  // The whole word is replaced, so bits changed by anything else since then also return to their
  // recorded state.
  graphic_->ParaText->Flags = flags;
  CParaTextRegenAction::Relayout(graphic_);
  return ACTION_DONE;
}
