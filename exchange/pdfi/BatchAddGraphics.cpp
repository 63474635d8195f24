/*
 * Keeps plain pointers to what an import added, so that Undo can take it out of the layout and
 * Redo can put the same objects back. The pointers must therefore stay valid while the action can
 * still be undone or redone. Without an editor both report done and change nothing.
 */
#include "exchange/pdfi/BatchAddGraphics.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"

CBatchAddGraphics::CBatchAddGraphics(CEditorLink* editor)
    : CAction("Batch Add Graphics", __LINE__, __FILE__), editor_(editor) {}

void CBatchAddGraphics::Commit() { AddAction(this, __LINE__, __FILE__); }

int CBatchAddGraphics::Undo() {
  if (!editor_) return ACTION_DONE;
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) editor_->UnlinkPart(*it);
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) editor_->MarkGroupDeleted(*it);
  editor_->OnGraphicsChanged(0);
  return ACTION_DONE;
}

int CBatchAddGraphics::Redo() {
  if (!editor_) return ACTION_DONE;
  // Groups come back before the graphics, the reverse of Undo, which unlinks the graphics first.
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) editor_->UndeleteGroup(*it);
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
    editor_->RelinkPart(*it);
    (*it)->FlagRegen(0, 0, 0, 0);
    (*it)->Update(0, 0);
  }
  editor_->OnGraphicsChanged(0);
  return ACTION_DONE;
}
