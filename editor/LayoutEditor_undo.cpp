// The Undo command of the layout editor: one whole step of the history
// taken back, however many actions it holds, with the redraws held back
// while it runs and the selection, the tool, the display and the layers
// panel brought up to date once afterwards.
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "core/undo/UndoLoops.h"
#include "editor/LayoutDisplay.h"
#include "editor/LayoutEditor.h"
#include "editor/actions/RedoCompleteAction.h"
#include "editor/selection/SelectionHooks.h"
#include "editor/actions/UndoCompleteAction.h"
#include "editor/tools/EditTool.h"
#include "graphics/base/BaseGraphic.h"
#include "layers/LayerListRefresh.h"
#include "led/stats/StatsUpdate.h"
#include "platform/windows/MessageQueue.h"

void CLayoutEditor::SelectOutermostGroupAfterSteps() {
  CBaseGraphic* current = GetCurrentObject();
  if (!current) return;
  CBaseGraphic* top = CBaseGraphic::GetTopGroup(current);
  // Quietly: the marks and the bars follow once the step is done.
  if (top && top != current) SelectGraphic(top, false, false, 0, 0, 0, true, false);
}

// After a step was taken back or done again the displays show the layout as
// it is now: the info bar describes the selection (or, with nothing
// selected, the layout), and the LED summary and statistics are counted
// again. The redraws and list refreshes the actions ask for are held back
// while the step runs, so they are made here.
void CLayoutEditor::ShowLayoutAfterSteps() {
  if (CBaseGraphic* current = GetCurrentObject()) {
    if (GetSelectionHooks().drawSelInfo)
      GetSelectionHooks().drawSelInfo(*this, current, current, true, false, 1);
  } else {
    ShowLayoutStatus();
  }
  RefreshLEDStatisticsAfterEdit(*this);
}

void CLayoutEditor::UndoUntil(std::intptr_t target) {
  BeginBatchUpdate();
  if (m_pHistory && m_pHistory->CanUndo()) {
    g_bMultiStepUndo = true;
    RunUndoLoop(*m_pHistory, target);
    CUndoCompleteAction marker;
    if (CEditTool* tool = GetTool()) tool->OnHistoryAction(&marker);
    SelectOutermostGroupAfterSteps();
    g_bMultiStepUndo = false;
    ShowLayoutAfterSteps();
    if (HWND host = GetEditorHwnd()) ::PostMessage(host, kToolMsgRedraw, 0, 0);
    if (CEditTool* tool = GetTool()) tool->OnUndone();
    UpdateLayersPanel(true);
  }
  EndBatchUpdate();
}

void CLayoutEditor::RedoSteps() {
  BeginBatchUpdate();
  if (m_pHistory && m_pHistory->CanRedo()) {
    g_bMultiStepUndo = true;
    RunRedoLoop(*m_pHistory);
    CRedoCompleteAction marker;
    if (CEditTool* tool = GetTool()) tool->OnHistoryAction(&marker);
    SelectOutermostGroupAfterSteps();
    g_bMultiStepUndo = false;
    // The selection is made again with every option on.
    if (CBaseGraphic* current = GetCurrentObject())
      SelectGraphic(current, false, false, 1, 1, 1, true, true);
    ShowLayoutAfterSteps();
    if (HWND host = GetEditorHwnd()) ::PostMessage(host, kToolMsgRedraw, 0, 0);
    if (CEditTool* tool = GetTool()) tool->OnRedone();
    UpdateLayersPanel(true);
  }
  EndBatchUpdate();
}
