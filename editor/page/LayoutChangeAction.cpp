/*
 * Records page size, grid and object shift around a change of the layout. The constructor takes
 * the state before, the caller then changes the page, and Commit shifts the objects and takes the
 * state after.
 */
#include "editor/page/LayoutChangeAction.h"

#include "services/resources/ResourceStrings.h"
#include "core/undo/ActionRecorder.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"

namespace {

CPartEditor* LayoutEditorOr(CPartEditor* editor) {
  if (editor) return editor;
  if (g_LayoutEditor) return g_LayoutEditor;
  return CPartEditor::GetCurrent();
}

}  // namespace

CLayoutChangeAction::CLayoutChangeAction(const char* name, float dx, float dy, CPartEditor* editor)
    : CAction(name ? name : GetResString(50080), 0, nullptr),
      editor_(LayoutEditorOr(editor)),
      dx_(dx),
      dy_(dy) {
  if (!editor_) return;
  widthBefore_ = editor_->GetPageWidth();
  heightBefore_ = editor_->GetPageHeight();
  gridBefore_ = editor_->GetGrid();
}

void CLayoutChangeAction::Commit() {
  if (editor_) {
    // The shift is stored with the opposite sign of the move: with dx 2, Commit and Redo move the
    // objects by -2 and Undo by +2.
    if (dx_ != 0 || dy_ != 0) editor_->MoveAllBy(-dx_, -dy_);
    widthAfter_ = editor_->GetPageWidth();
    heightAfter_ = editor_->GetPageHeight();
    gridAfter_ = editor_->GetGrid();
  }
  CActionRecorder::Global().Add(this);
  if (editor_) editor_->RefreshActiveStore(false);
}

void CLayoutChangeAction::Apply(float dx, float dy, float width, float height, const CGrid& grid) {
  if (!editor_) return;
  if (dx != 0 || dy != 0) editor_->MoveAllBy(dx, dy);
  editor_->SetPageSize(width, height);
  editor_->GetGrid() = grid;
  // Only a layout editor regenerates its graphics here; another part editor just gets the new
  // values.
  if (auto* layout = dynamic_cast<CLayoutEditor*>(editor_)) layout->RegenAllGraphics(true, false);
}

int CLayoutChangeAction::Redo() {
  Apply(-dx_, -dy_, widthAfter_, heightAfter_, gridAfter_);
  return ACTION_DONE;
}

int CLayoutChangeAction::Undo() {
  Apply(dx_, dy_, widthBefore_, heightBefore_, gridBefore_);
  return ACTION_DONE;
}
