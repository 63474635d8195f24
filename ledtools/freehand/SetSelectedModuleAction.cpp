/*
 * Records the tool's current run and module as indexes and, on undo, looks them up in the runs the
 * letter has by then.
 */
#include "ledtools/freehand/SetSelectedModuleAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

CLEDRuns* RunsOf(const CRudevUvedTool* tool) {
  return tool && tool->m_pLetter ? tool->m_pLetter->LEDParams.Runs : nullptr;
}

}  // namespace

CSetSelectedModuleAction::CSetSelectedModuleAction(const char* name, CRudevUvedTool* tool)
    : CAction(name, __LINE__, __FILE__), tool_(tool) {
  if (const CLEDRuns* runs = RunsOf(tool); runs && tool->m_pCurRun) {
    runIndex_ = runs->IndexOf(tool->m_pCurRun);
    // A module index is taken only beside a found run, so one other than -1 implies a runIndex_ of
    // 0 or more.
    if (runIndex_ >= 0 && tool->m_pCurModule)
      moduleIndex_ = tool->m_pCurRun->IndexOfModule(tool->m_pCurModule);
  }
  AddAction(this, __LINE__, __FILE__);
}

int CSetSelectedModuleAction::Undo() {
  // The tool may have ended since; only the current one is touched.
  if (!tool_ || tool_ != GetCurrentFreehandTool()) return ACTION_DONE;
  CLEDRuns* runs = RunsOf(tool_);
  // The run is set first because the module is looked up on it; with nothing recorded, both keep
  // their present values and aren't cleared.
  if (runs && runIndex_ != -1) tool_->m_pCurRun = runs->GetAt(runIndex_);
  if (moduleIndex_ != -1 && tool_->m_pCurRun)
    tool_->m_pCurModule = tool_->m_pCurRun->GetModule(moduleIndex_);
  return ACTION_DONE;
}
