#include "editor/guides/AddGuideAction.h"

#include "editor/PartEditor.h"
#include "geometry/list.h"

namespace {
constexpr unsigned kStrAddGuideline = 50090;
}

CAddGuideAction::CAddGuideAction(CPartEditor* editor, void* item)
    : CAction(kStrAddGuideline, __LINE__, __FILE__), editor_(editor), item_(item) {
  if (item_) guide_ = *static_cast<const Guideline*>(item_);
}

// The item stays in the list (absent after an undo) until the list is
// emptied; the action holds no storage of its own.
CAddGuideAction::~CAddGuideAction() = default;

int CAddGuideAction::Undo() {
  LIST* guides = editor_ ? editor_->GetGuideList() : nullptr;
  if (guides && item_ && guides->Contains(item_)) guides->MarkDeleted(item_);
  if (editor_) editor_->RecalcLayout(false, true);
  return ACTION_DONE;
}

int CAddGuideAction::Redo() {
  LIST* guides = editor_ ? editor_->GetGuideList() : nullptr;
  if (guides && item_ && guides->Contains(item_)) guides->Undelete(item_);
  if (editor_) editor_->RecalcLayout(false, true);
  return ACTION_DONE;
}
