// Module maintenance over the runs of one LED graphic: stray modules
// removed, module cost, the database refresh, multipliers.
#include <memory>
#include <vector>

#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/stores/GraphicPointList.h"
#include "led/LEDData.h"
#include "led/actions/ReplaceModulesAction.h"
#include "led/database/ModulePrices.h"
#include "led/runs/LEDRuns.h"

namespace {

constexpr const char* kRemoveStrayModulesName = "Remove Stray Modules";

}  // namespace

int CLEDData::RemoveStrayModules(CGraphic* graphic, bool recordUndo) {
  if (!graphic || !graphic->Vecs || !Runs) return 0;
  VECLIST& outline = *graphic->Vecs;
  LIST* polyline = outline.ToPolyline(0.0);
  std::unique_ptr<CReplaceModulesAction> action;
  int removed = 0;
  // Each removal starts the walk again from the first module: the list of
  // what is left is collected anew, so no stale pointer is visited.
  for (bool again = true; again;) {
    again = false;
    for (CLEDModule* module : CGraphic::BuildModuleListOfGraphic(graphic)) {
      if (outline.IsPointInside(module->x, module->y, polyline)) continue;
      if (recordUndo && !action)
        action = std::make_unique<CReplaceModulesAction>(graphic, kRemoveStrayModulesName, false);
      std::unique_ptr<CLEDModule> stray = Runs->RemoveModule(module);
      ++removed;
      again = true;
      break;
    }
  }
  LIST::Destroy(polyline);
  // The history owns the committed step.
  if (action) action.release()->Commit();
  return removed;
}

float CLEDData::GetModulesCost() const {
  float cost = 0;
  if (!Runs) return cost;
  for (const CLEDModule* module : Runs->GetModuleList()) cost += GetModulePrices().PriceOf(*module);
  return cost;
}

void CLEDData::RefreshModulesFromDatabase() {
  if (Runs) Runs->RefreshModulesFromDatabase();
}

void CLEDData::AttachRunsToPowerSupply(CGraphic* supply) {
  if (!Runs) return;
  for (int i = 0; i < Runs->GetCount(); ++i)
    if (CLEDRun* run = Runs->GetAt(i)) run->SetPowerSupply(supply, true, false);
}

int CLEDData::CollectModulesWithOwner(std::vector<CLEDModule*>& out) const {
  if (!Runs) return 0;
  const std::size_t before = out.size();
  for (int i = 0; i < Runs->GetCount(); ++i)
    if (CLEDRun* run = Runs->GetAt(i)) run->AppendModulesTo(out);
  return static_cast<int>(out.size() - before);
}
