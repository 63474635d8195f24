/*
 * Carries one alignment change through the undo history: the constructor reads the code in force
 * before the change, Commit the code after it, and Undo and Redo run the same Apply with one or
 * the other. The caller makes the change itself between construction and Commit.
 */
#include "editor/actions/TextJustifyAction.h"

#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "text/TextEngine.h"

namespace {

constexpr unsigned kAlignTextName = 50109;

}  // namespace

void SetTextAlignmentKeepingPosition(CBaseGraphic* graphic, int alignment) {
  CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic);
  if (!part) return;
  part->SetAlign(alignment, true, false);
  CTextEngine::Instance().RebuildLetterPositions(part);
  part->Regenerate(0, false, true);
}

CTextJustifyAction::CTextJustifyAction(CBaseGraphic* graphic)
    : CAction(kAlignTextName, __LINE__, __FILE__),
      graphic_(graphic),
      before_(CBaseGraphic::GetTextAlignment(graphic)) {}

void CTextJustifyAction::Commit() {
  after_ = CBaseGraphic::GetTextAlignment(graphic_);
  SafeSaveStateToAS(graphic_);
  AddAction(this, __LINE__, __FILE__);
}

void CTextJustifyAction::Apply(int alignment) {
  // The action holds a plain pointer, so a graphic that fails this check is left alone and the
  // step still reports itself done.
  if (!CBaseGraphic::IsValidPtr(graphic_)) return;
  graphic_->Update(0, 0);
  SetTextAlignmentKeepingPosition(graphic_, alignment);
  if (CPartEditor* editor = CPartEditor::GetCurrent())
    DrawSelInfo(*editor, editor->GetCurrentObject(), editor->GetCurrentObject(), false, true, 0);
  graphic_->Update(0, 0);
  SafeSaveStateToAS(graphic_);
}

int CTextJustifyAction::Redo() {
  Apply(after_);
  return ACTION_DONE;
}

int CTextJustifyAction::Undo() {
  Apply(before_);
  return ACTION_DONE;
}
