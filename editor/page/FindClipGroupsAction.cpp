/*
 * Recomputes the clip state from the graphics as they stand, so undo and redo can run the same
 * code.
 */
#include "editor/page/FindClipGroupsAction.h"

#include "services/resources/ResourceStrings.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"

// The editor is chosen once, here; undo and redo keep to it even if another editor becomes current
// later.
CFindClipGroupsAction::CFindClipGroupsAction(CPartEditor* editor)
    : CAction(GetResString(50076), 0, nullptr),
      editor_(editor           ? editor
              : g_LayoutEditor ? g_LayoutEditor
                               : CPartEditor::GetCurrent()) {
  AddAction(this, 0, nullptr);
}

int CFindClipGroupsAction::Recompute() {
  if (!editor_) return ACTION_DONE;
  editor_->UpdateClipGroupFlag();
  if (auto* layout = dynamic_cast<CLayoutEditor*>(editor_)) layout->UpdateAllGroups();
  return ACTION_DONE;
}

int CFindClipGroupsAction::Redo() { return Recompute(); }
int CFindClipGroupsAction::Undo() { return Recompute(); }
