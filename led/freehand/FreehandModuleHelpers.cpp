/*
 * Gathers modules into lists, joins two runs into one, and works out index ranges and spacing
 * limits for placing modules. The list builders answer an empty list for a null argument. The join
 * is the one function here that changes runs: it turns them, moves the modules and then deletes
 * the emptied run, so pointers to that run die with it.
 */
#include "led/freehand/FreehandModuleHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "core/AppMessageBox.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrSameRunEnds = 16077;

float DistanceSq(const FPOINT& a, const FPOINT& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

CLEDModulePtrList BuildModuleListOfRuns(CLEDRuns* runs, bool flag) {
  CLEDModulePtrList out;
  if (runs) runs->CollectModules(out, flag);
  return out;
}

CLEDModulePtrList BuildModuleListOfRun(CLEDRun* run, bool flag) {
  CLEDModulePtrList out;
  if (run) run->CollectModules(out, flag);
  return out;
}

CLEDModulePtrList BuildModuleListOfGraphic(CGraphic* graphic) {
  return BuildModuleListOfRuns(graphic ? graphic->LEDParams.Runs : nullptr, false);
}

CLEDRun* JoinRunsAtModules(CLEDRuns& runs, CLEDModule* a, CLEDModule* b, bool showMessage) {
  if (!a || !b) return nullptr;
  CLEDRun* runA = runs.FindRunOf(a);
  CLEDRun* runB = runs.FindRunOf(b);
  if (!runA || !runB) return nullptr;
  // The same run: its two ends are never joined; checked before anything
  // is turned so that the run stays as it was.
  if (runA == runB) {
    if (showMessage) AppMessageBox(GetResString(kStrSameRunEnds), nullptr, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  // Only a lone a gives way: runs of 1 and 4 modules swap, runs of 2 and 5 do not. After a swap
  // the run answered is the one b came in with.
  if (runB->GetModuleCount() > 1 && runA->GetModuleCount() == 1) {
    std::swap(a, b);
    std::swap(runA, runB);
  }
  // The moved modules are appended, so a has to end its run and b has to start the other.
  if (runA->IsFirstModule(a)) runA->Reverse();
  if (runB->IsLastModule(b)) runB->Reverse();
  if (runB->GetModuleCount() == 1) {
    const FPOINT at(a->x, a->y);
    if (DistanceSq(b->GetBackPoint(), at) > DistanceSq(b->GetFrontPoint(), at)) runB->Reverse();
  }
  if (!runA->GetLastModule() || !runB->GetFirstModule()) return nullptr;
  // Fetched before the move, while runB still holds its modules; its wire cache is cleared at the
  // end.
  CLEDModule* joint = runB->GetFirstModule();
  // The modules change owner: the run that gives them up holds none after.
  CLEDModuleOwners moved = runB->SetModules(CLEDModuleOwners());
  for (auto& module : moved) runA->AddModule(std::move(module));
  runA->UpdateModules(runA->Graphic);
  if (runA->RunPts.empty()) {
    runA->RunPts = runB->RunPts;
    runA->PTFlags = runB->PTFlags;
  }
  runs.DeleteRun(runB);
  a->ClearWireCache();
  joint->ClearWireCache();
  return runA;
}

// With buckets 0:0, 10:5, 20:9 and lastIndex 12, x = 12 gives 0 to 8 and x = 25 gives 5 to 12.
bool FindIndexRange(const std::map<float, int>& buckets, int lastIndex, float x, int& first,
                    int& last) {
  for (auto it = buckets.begin(); it != buckets.end(); ++it) {
    if (it->first > x) break;
    const auto next = std::next(it);
    if (next != buckets.end() && next->first <= x) continue;
    first = it == buckets.begin() ? it->second : std::prev(it)->second;
    last = next == buckets.end() ? lastIndex : next->second - 1;
    return true;
  }
  return false;
}

float SmallestSpacingFactor(const CLEDModule& module, float fallback) {
  const float largest = module.GetMaxCenterToCenter();
  if (module.Min_Center_To_Center <= 0 || largest <= 0) return fallback;
  // Minimum 40, length 60, width 10 and largest 100 give (60 + 5) / 100 = 0.65.
  const float smallest = std::max(module.Min_Center_To_Center, module.Length) + module.Width / 2;
  return std::min(1.0f, smallest / largest);
}
