/*
 * Keeps one copy of a paragraph's text from construction and one from commit, and lets undo and
 * redo rebuild the letters from either through one shared routine.
 */
#include "text/ParaTextCopyChangeAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"

namespace {
constexpr const char* kActionName = "ParaText Copy Change";
}  // namespace

CParaTextCopyChangeAction::CParaTextCopyChangeAction(CGraphic* graphic)
    : CAction(kActionName, 0, ""), graphic_(graphic) {
  if (graphic_ && graphic_->ParaText) before_ = graphic_->ParaText->Text;
}

CBaseGraphic* CParaTextCopyChangeAction::GetGraphic() { return graphic_; }

void CParaTextCopyChangeAction::Commit() {
  // Read before AddAction, so that the action already holds the text Redo needs when it is handed
  // over.
  if (graphic_ && graphic_->ParaText) after_ = graphic_->ParaText->Text;
  AddAction(this, 0, "");
}

int CParaTextCopyChangeAction::Apply(const std::string& text) {
  if (!graphic_ || !graphic_->ParaText) return ACTION_DONE;
  // The letters are rebuilt first, because the regeneration after it lays them out.
  graphic_->ParaText->SetTextAndLetters(*graphic_, text);
  CTextEngine2::RegenParaText(*graphic_, true);
  if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->OnGraphicsChanged(0);
  return ACTION_DONE;
}

int CParaTextCopyChangeAction::Undo() { return Apply(before_); }
int CParaTextCopyChangeAction::Redo() { return Apply(after_); }
