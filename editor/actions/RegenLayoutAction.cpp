/*
 * Regenerates the layout through the global editor, identically for undo and redo. Constructing
 * the action does not record it; AddRegenLayoutAction makes one and hands it to AddAction with the
 * caller's line and file.
 */
#include "editor/actions/RegenLayoutAction.h"

#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"

namespace {

constexpr unsigned kRegenerateLayoutText = 50082;

int RegenerateLayout() {
  if (g_LayoutEditor) g_LayoutEditor->RegenLayout(false);
  return ACTION_DONE;
}

}  // namespace

CRegenLayoutAction::CRegenLayoutAction(int line, const char* file)
    : CAction(kRegenerateLayoutText, line, file) {}

int CRegenLayoutAction::Redo() { return RegenerateLayout(); }

int CRegenLayoutAction::Undo() { return RegenerateLayout(); }

void AddRegenLayoutAction(int line, const char* file) {
  AddAction(new CRegenLayoutAction(line, file), line, file);
}
