/*
 * Keeps a knife line's two states and writes one of them back into the letter's list by index. The
 * constructor gets the old state from the caller and, through Commit, reads the new one from the
 * tool, so the edited line must already be in the list. Redo and Undo share Apply.
 */
#include "ledtools/freehand/tool/MoveKnifeLineAction.h"

#include "core/undo/UndoGroups.h"
#include "services/resources/ResourceStrings.h"

CRudevUvedTool::CMoveKnifeLineAction::CMoveKnifeLineAction(CRudevUvedTool* tool,
                                                           const KNIFELINE& oldLine, int index)
    : CAction(GetResString(kStrMoveKnifeLine), __LINE__, __FILE__),
      tool_(tool),
      index_(index),
      oldLine_(oldLine) {
  Commit();
}

void CRudevUvedTool::CMoveKnifeLineAction::Commit() {
  if (std::vector<KNIFELINE>* lines = tool_ ? tool_->KnifeLinesOfLetter() : nullptr)
    if (index_ >= 0 && index_ < static_cast<int>(lines->size()))
      newLine_ = (*lines)[static_cast<std::size_t>(index_)];
  AddAction(this, __LINE__, __FILE__);
}

void CRudevUvedTool::CMoveKnifeLineAction::Apply(const KNIFELINE& line) {
  // The tool may have ended since; only the current one is touched.
  if (!tool_ || tool_ != GetCurrentFreehandTool()) return;
  std::vector<KNIFELINE>* lines = tool_->KnifeLinesOfLetter();
  // The list may have shrunk since the step was made, so the index is tested again before the
  // write.
  if (!lines || index_ < 0 || index_ >= static_cast<int>(lines->size())) return;
  (*lines)[static_cast<std::size_t>(index_)] = line;
  tool_->RebuildKnifeLines();
}

int CRudevUvedTool::CMoveKnifeLineAction::Redo() {
  Apply(newLine_);
  return ACTION_DONE;
}

int CRudevUvedTool::CMoveKnifeLineAction::Undo() {
  Apply(oldLine_);
  return ACTION_DONE;
}
