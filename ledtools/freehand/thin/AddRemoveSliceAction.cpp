/*
 * Replays or reverts one change to the density display's slice list. The constructor copies the
 * slice before it joins the history, so a slice about to be removed must still be in the list
 * then. Redo and Undo choose between Insert and Erase by whether the step was an addition, and
 * Refresh then brings the segments and the screen into line. If the tool is gone, both leave
 * everything alone and report the step as done.
 */
#include "ledtools/freehand/thin/AddRemoveSliceAction.h"

#include <algorithm>

#include "core/undo/UndoGroups.h"

CRudevUvedTool::CAddRemoveSliceAction::CAddRemoveSliceAction(CRudevUvedTool* tool, bool add,
                                                             int position)
    : CAction(add ? "Add Slice" : "Remove Slice", __LINE__, __FILE__),
      tool_(tool),
      position_(position),
      add_(add) {
  const std::vector<LINESEG>& slices = tool->m_DensityDisplay.m_Slices;
  if (position >= 0 && position < static_cast<int>(slices.size()))
    slice_ = slices[static_cast<std::size_t>(position)];
  AddAction(this, __LINE__, __FILE__);
}

void CRudevUvedTool::CAddRemoveSliceAction::Insert() {
  std::vector<LINESEG>& slices = tool_->m_DensityDisplay.m_Slices;
  // A list shortened since (another tool run) takes the slice at its end.
  const std::size_t at = std::min(slices.size(), static_cast<std::size_t>(position_));
  slices.insert(slices.begin() + static_cast<std::ptrdiff_t>(at), slice_);
}

void CRudevUvedTool::CAddRemoveSliceAction::Erase() {
  std::vector<LINESEG>& slices = tool_->m_DensityDisplay.m_Slices;
  // Unlike Insert, which falls back to the end of a shortened list, this does nothing when the
  // position no longer exists.
  if (position_ >= 0 && position_ < static_cast<int>(slices.size()))
    slices.erase(slices.begin() + position_);
}

void CRudevUvedTool::CAddRemoveSliceAction::Refresh() {
  tool_->CalcSegments(tool_->m_DensityDisplay);
  tool_->Repaint();
}

int CRudevUvedTool::CAddRemoveSliceAction::Redo() {
  // Only the tool that recorded the step has its display.
  if (!IsFreehandToolAlive(tool_)) return ACTION_DONE;
  if (add_)
    Insert();
  else
    Erase();
  Refresh();
  return ACTION_DONE;
}

int CRudevUvedTool::CAddRemoveSliceAction::Undo() {
  if (!IsFreehandToolAlive(tool_)) return ACTION_DONE;
  if (add_)
    Erase();
  else
    Insert();
  Refresh();
  return ACTION_DONE;
}
