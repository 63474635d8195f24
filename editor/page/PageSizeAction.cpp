/*
 * Stores the page size at construction and again at Commit, so the caller must change the page
 * between the two.
 */
#include "editor/page/PageSizeAction.h"

#include "core/undo/ActionRecorder.h"
#include "editor/BasePartEditor.h"

CPageSizeAction::CPageSizeAction(const char* name, CGraphicsEditor* editor)
    : CAction(name, __LINE__, __FILE__), editor_(editor) {
  if (editor_) {
    beforeWidth_ = editor_->GetPageWidth();
    beforeHeight_ = editor_->GetPageHeight();
  }
}

void CPageSizeAction::Commit() {
  if (editor_) {
    afterWidth_ = editor_->GetPageWidth();
    afterHeight_ = editor_->GetPageHeight();
  }
  // The action is recorded even without an editor; undo and redo then do nothing.
  CActionRecorder::Global().Add(this);
}

int CPageSizeAction::Undo() {
  if (editor_) editor_->SetPageSize(beforeWidth_, beforeHeight_);
  return ACTION_DONE;
}

int CPageSizeAction::Redo() {
  if (editor_) editor_->SetPageSize(afterWidth_, afterHeight_);
  return ACTION_DONE;
}
