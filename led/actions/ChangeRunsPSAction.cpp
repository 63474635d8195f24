/*
 * Swaps whole copies of a graphic's runs on undo and redo, then brings the graphic and the
 * supplies' loads into line with them.
 */
#include "led/actions/ChangeRunsPSAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "led/LEDData.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDModulePosition.h"
#include "led/runs/LEDRuns.h"

namespace {

constexpr unsigned kChangeLEDPowerSupplyText = 50092;

}  // namespace

CChangeRunsPSAction::CChangeRunsPSAction(CGraphic* graphic)
    : CAction(kChangeLEDPowerSupplyText, __LINE__, __FILE__), graphic_(graphic) {
  runs_ = graphic_ ? graphic_->LEDParams.Runs : nullptr;
  if (runs_) before_ = std::make_unique<CLEDRuns>(*runs_);
}

CChangeRunsPSAction::~CChangeRunsPSAction() = default;

void CChangeRunsPSAction::Commit() {
  // Copies the runs object caught by the constructor, so the change must be made in that object
  // and not by giving the graphic another one.
  if (runs_) after_ = std::make_unique<CLEDRuns>(*runs_);
  AddAction(this, __LINE__, __FILE__);
}

void CChangeRunsPSAction::Install(const CLEDRuns* kept) {
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return;
  // A fresh copy each time: the kept copies stay the step's.
  graphic_->LEDParams.SetRuns(kept);
  // SetRuns may leave a different object in the graphic, so the link is read again before it is
  // used.
  runs_ = graphic_->LEDParams.Runs;
  if (runs_) runs_->SetGraphic(graphic_);
  RegenLEDGraphic(graphic_);
  // Loads are summed from the runs, so this has to follow the install; the statistics are not
  // refreshed.
  if (const CEditorLink* editor = CEditorLink::GetCurrent()) UpdateAllPowerSupplies(*editor, false);
}

int CChangeRunsPSAction::Redo() {
  Install(after_.get());
  return ACTION_DONE;
}

int CChangeRunsPSAction::Undo() {
  Install(before_.get());
  return ACTION_DONE;
}
