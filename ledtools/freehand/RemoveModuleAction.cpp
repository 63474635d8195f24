/*
 * Undoes and redoes the removal of one module by finding the run again through its index at each
 * step, so no run pointer outlives the constructor; when the run can't be found, the step changes
 * nothing and still answers done.
 */
#include "ledtools/freehand/RemoveModuleAction.h"

#include <memory>

#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

constexpr const char* kRemoveModuleName = "Remove Module";

}  // namespace

CRemoveModuleAction::CRemoveModuleAction(CGraphic* graphic, CRudevUvedTool* tool,
                                         const CLEDRun* run, int moduleIndex)
    : CAction(kRemoveModuleName, __LINE__, __FILE__),
      graphic_(graphic),
      tool_(tool),
      moduleIndex_(moduleIndex) {
  if (graphic && graphic->LEDParams.Runs) runIndex_ = graphic->LEDParams.Runs->IndexOf(run);
  if (run)
    if (const CLEDModule* module = run->GetModule(moduleIndex)) {
      module_.Assign(*module);
      module_.PowerSupply = module->PowerSupply;
    }
  AddAction(this, __LINE__, __FILE__);
}

// The graphic may have been deleted while the action sat in the history, so its validity is
// checked before its runs are read.
CLEDRun* CRemoveModuleAction::FindRun() const {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_) || !graphic_->LEDParams.Runs) return nullptr;
  return graphic_->LEDParams.Runs->GetAt(runIndex_);
}

void CRemoveModuleAction::Repaint() {
  if (tool_ && tool_ == GetCurrentFreehandTool() && tool_->GetEditor())
    tool_->GetEditor()->DBUpdate(kRedrawAll, nullptr);
}

// Removing the last of five modules (index 4) leaves four, so 4 < 4 fails and the copy is
// appended, its old place.
int CRemoveModuleAction::Undo() {
  CLEDRun* run = FindRun();
  if (!run) return ACTION_DONE;
  // At the old index, or at the end when the run has become shorter.
  if (moduleIndex_ >= 0 && moduleIndex_ < run->GetModuleCount())
    run->InsertModuleCopy(moduleIndex_, module_);
  else
    run->AddModule(module_);
  Repaint();
  return ACTION_DONE;
}

int CRemoveModuleAction::Redo() {
  CLEDRun* run = FindRun();
  if (!run) return ACTION_DONE;
  // The removed module is destroyed on return; a later undo inserts from module_ instead.
  const std::unique_ptr<CLEDModule> removed = run->RemoveModuleAt(moduleIndex_);
  Repaint();
  return ACTION_DONE;
}
