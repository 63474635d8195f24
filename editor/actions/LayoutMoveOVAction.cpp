#include "editor/actions/LayoutMoveOVAction.h"

#include "core/undo/ActionRecorder.h"
#include "editor/LayoutEditor.h"
#include "geometry/list.h"
#include "graphics/base/BaseGraphic.h"
#include "layers/LayerListRefresh.h"

CLayoutMoveOVAction::CLayoutMoveOVAction(CBaseGraphic* graphic, const char* name, int line,
                                         const char* file)
    : CAction(name, line ? line : __LINE__, file ? file : __FILE__), graphic_(graphic) {
  editor_ = CPartEditor::GetCurrent();
  if (!editor_) editor_ = g_LayoutEditor;
  list_ = editor_ ? editor_->GetGraphicList() : nullptr;
  before_ = PredecessorOf();
}

void* CLayoutMoveOVAction::PredecessorOf() const {
  if (!list_ || !graphic_ || !list_->Contains(graphic_)) return nullptr;
  // GetPrev moves the list's cursor: a walk that is under way keeps its own.
  void* cursor = list_->GetCurrent();
  void* previous = list_->GetPrev(graphic_);
  list_->SetCurrent(cursor);
  return previous;
}

void CLayoutMoveOVAction::Commit() {
  after_ = PredecessorOf();
  CActionRecorder::Global().Add(this);
}

void CLayoutMoveOVAction::PutAfter(void* predecessor) {
  ResetEditToolIfNeeded();
  if (!list_ || !CBaseGraphic::IsValidPtr(graphic_) || !list_->Contains(graphic_)) return;
  graphic_->Update(0, 0);
  // A predecessor that left the list meanwhile cannot be found again: the
  // graphic then stays where it is.
  if (predecessor && !list_->Contains(predecessor)) return;
  list_->MoveToAfter(graphic_, predecessor);
  if (editor_) editor_->SelectGraphic(graphic_);
  UpdateLayersPanel(false);
  graphic_->Update(0, 0);
  graphic_->UpdateEffectsDefault();
}

int CLayoutMoveOVAction::Redo() {
  PutAfter(after_);
  return ACTION_DONE;
}

int CLayoutMoveOVAction::Undo() {
  PutAfter(before_);
  return ACTION_DONE;
}
