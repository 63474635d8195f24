#include "led/freehand/AddModuleToRunAction.h"

#include <memory>

#include "services/settings/GlobalSettings.h"
#include "core/undo/UndoGroups.h"
#include "core/undo/UndoLoops.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"

namespace {

constexpr unsigned kAppendModuleToRunText = 50096;

}  // namespace

CAddModuleToRunAction::CAddModuleToRunAction(CGraphic* graphic, const CLEDRun* run,
                                             const CLEDModule& module)
    : CAction(kAppendModuleToRunText, __LINE__, __FILE__),
      graphic_(graphic),
      runIndex_(graphic && graphic->LEDParams.Runs ? graphic->LEDParams.Runs->IndexOf(run) : -1),
      module_(module) {}

CLEDRun* CAddModuleToRunAction::FindRun() const {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_) || !graphic_->LEDParams.Runs) return nullptr;
  if (runIndex_ < 0 || runIndex_ >= graphic_->LEDParams.Runs->GetCount()) return nullptr;
  return graphic_->LEDParams.Runs->GetAt(runIndex_);
}

void CAddModuleToRunAction::Commit() { AddAction(this, __LINE__, __FILE__); }

void CAddModuleToRunAction::Regenerate() {
  // Inside a bracket of a longer redo the graphic is regenerated once,
  // not after every module.
  if (Globals.DrawLEDModulesOnDemand || GetContinuedRedoCount() > 0) return;
  graphic_->RegenNeonTube(0, 1);
}

int CAddModuleToRunAction::Redo() {
  CLEDRun* run = FindRun();
  // A run emptied by the undo may have gone with the next renumbering:
  // the first module to come back brings its run back at the same place.
  if (!run && graphic_ && CGraphic::IsValidGraphic(graphic_) && graphic_->LEDParams.Runs &&
      runIndex_ >= 0 && runIndex_ == graphic_->LEDParams.Runs->GetCount()) {
    auto fresh = std::make_unique<CLEDRun>();
    fresh->Graphic = graphic_;
    run = &graphic_->LEDParams.Runs->AddRun(std::move(fresh));
  }
  if (!run) return ACTION_DONE;
  CLEDModule& added = run->AddModule(module_);
  added.Run = run;
  Regenerate();
  return ACTION_DONE;
}

int CAddModuleToRunAction::Undo() {
  CLEDRun* run = FindRun();
  if (!run || run->GetModuleCount() == 0) return ACTION_DONE;
  const std::unique_ptr<CLEDModule> removed = run->RemoveModuleAt(run->GetModuleCount() - 1);
  Regenerate();
  return ACTION_DONE;
}
