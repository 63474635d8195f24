// The undo step of a vector list edit.
#include "tools/vecedit/VecChangeAction.h"

#include <algorithm>

#include "core/undo/ActionRecorder.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

// Keeps a copy of a graphic's whole vector list from before an edit and one from after it, and
// puts one of them back on undo or redo. The constructor must run before the list is changed and
// Commit after it. Picks are kept as positions, because element pointers do not outlive the list
// they point into. Undo and Redo both go through Restore, which swaps a copy in, clears the tool's
// pointers into the old list and rebuilds the pick from the positions.
CVecChangeAction::CVecChangeAction(CGraphic* graphic, const SELVEC* pick, const char* name)
    : CAction(name, 0, nullptr), graphic_(graphic) {
  if (pick) {
    pickedElement_ = pick->element;
    pickType_ = pick->type;
    pickPoint_ = pick->pickPoint;
  }
  VECLIST* vecs = graphic ? graphic->Vecs : nullptr;
  before_ = vecs ? vecs->Clone() : new VECLIST("VEC");
  beforeIndex_ = PresentIndexOf(vecs, pickedElement_);
  if (pick && pick->selection) pick->GetSelectionIndices(selection_);
}

CVecChangeAction::~CVecChangeAction() {
  VECLIST::Destroy(before_);
  VECLIST::Destroy(after_);
}

void CVecChangeAction::Commit(VEC* element) {
  VECLIST* vecs = graphic_ ? graphic_->Vecs : nullptr;
  VECLIST::Destroy(after_);
  after_ = vecs ? vecs->Clone() : new VECLIST("VEC");
  // A position of -1 makes Restore bring back no single pick after redo.
  afterIndex_ = element ? PresentIndexOf(vecs, element) : -1;
  committed_ = 1;
  CActionRecorder::Global().Add(this);
}

int CVecChangeAction::Undo() {
  Restore(before_, beforeIndex_, false);
  return ACTION_DONE;
}

int CVecChangeAction::Redo() {
  Restore(after_ ? after_ : before_, afterIndex_, true);
  return ACTION_DONE;
}

void CVecChangeAction::Restore(const VECLIST* source, std::int32_t index, bool redo) {
  (void)redo;
  // The graphic is not owned, so it is checked before use; when the check fails nothing is
  // restored, yet Undo and Redo still answer ACTION_DONE.
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_) || !source) return;
  CPartEditor* editor = CPartEditor::GetCurrent();
  CVecEditTool* tool = editor ? ActivateVecEditTool(editor, graphic_) : nullptr;
  graphic_->Update(0, 0);
  // A fresh copy each time: the stored lists are never the graphic's.
  graphic_->SetVectors(const_cast<VECLIST*>(source)->Clone(), false, false, true);
  if (tool) {
    // Dropped without redraw, since these picks point to elements of the list just replaced.
    tool->m_pPick = DeleteSELVEC(tool->m_pPick, false);
    tool->m_pSecondPick = DeleteSELVEC(tool->m_pSecondPick, false);
    tool->SetGraphic(graphic_);
    tool->m_pVecs = graphic_->Vecs;
    tool->m_pLoopStart = nullptr;
    tool->m_pCurVec = nullptr;
    tool->m_pLastAdded = nullptr;
    tool->RefreshModeAndCursor();
  }
  graphic_->RecalcBoundsAndOrigin(0, 0, nullptr);
  graphic_->Update(0, 0);
  // The dimensions tied to the graphic follow its nodes back and forth.
  graphic_->RegenLinkedDimensions(0);
  // Without a tool the list is still restored; only the pick is left out.
  if (!tool) return;
  // The present elements by position, once; a position past the end
  // stands for the last element.
  std::vector<VEC*> present;
  for (VEC* v = graphic_->Vecs->GetFirst(); v; v = graphic_->Vecs->GetNext(v)) present.push_back(v);
  auto elementAt = [&](std::int32_t at) -> VEC* {
    if (at < 0 || present.empty()) return nullptr;
    // With 5 present elements, position 7 becomes min(7, 4) = 4, the last one.
    return present[std::min<std::size_t>(static_cast<std::size_t>(at), present.size() - 1)];
  };
  VEC* picked = elementAt(index);
  // A multiple selection takes precedence over the single pick; the element at index is then only
  // passed along with it.
  if (!selection_.empty()) {
    LIST* elements = NewElementList();
    for (std::int32_t at : selection_)
      if (VEC* v = elementAt(at)) AppendElement(elements, v);
    tool->m_pPick = CreateSelectionSELVEC(editor, graphic_, elements, picked);
  } else if (picked && pickType_ > 0) {
    // The single pick comes back on the element at its position.
    tool->m_pPick = CreateSELVEC(editor, graphic_, pickType_, picked, &pickPoint_, false, false);
  }
}
