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

// The scale of the graphic owning the module's run; 1 without one.
float ScaleOf(const CLEDModule& m) {
  const CLEDRun* run = m.GetRun();
  return run && run->Graphic ? run->Graphic->scale : 1.0f;
}

// The bounds of the modules' centres.
FRECT BoundsOf(const CLEDModulePtrList& modules) {
  FRECT bounds;
  bool first = true;
  for (const CLEDModule* m : modules) {
    if (!m) continue;
    const FPOINT p(m->x, m->y);
    if (first) {
      bounds.InitLBRT(p.x, p.y, p.x, p.y);
      first = false;
    } else {
      bounds.AddPoint(p);
    }
  }
  return bounds;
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

void MirrorModulesHorizontally(const CLEDModulePtrList& modules) {
  const FRECT bounds = BoundsOf(modules);
  const float cx = (bounds.left + bounds.right) / 2;
  for (CLEDModule* m : modules) {
    if (!m) continue;
    m->x = 2 * cx - m->x;
    m->SetAngle(AddAngles(kPi / 2, AngleDifference(kPi / 2, m->GetHeading())));
    m->UpdateGeometry(ScaleOf(*m));
  }
}

void MirrorModulesVertically(const CLEDModulePtrList& modules) {
  const FRECT bounds = BoundsOf(modules);
  const float cy = (bounds.top + bounds.bottom) / 2;
  for (CLEDModule* m : modules) {
    if (!m) continue;
    m->y = 2 * cy - m->y;
    double heading = -m->GetHeading();
    while (heading < 0) heading += 2 * kPi;
    m->SetAngle(heading);
    m->UpdateGeometry(ScaleOf(*m));
  }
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
  if (runB->GetModuleCount() > 1 && runA->GetModuleCount() == 1) {
    std::swap(a, b);
    std::swap(runA, runB);
  }
  if (runA->IsFirstModule(a)) runA->Reverse();
  if (runB->IsLastModule(b)) runB->Reverse();
  if (runB->GetModuleCount() == 1) {
    const FPOINT at(a->x, a->y);
    if (DistanceSq(b->GetBackPoint(), at) > DistanceSq(b->GetFrontPoint(), at)) runB->Reverse();
  }
  if (!runA->GetLastModule() || !runB->GetFirstModule()) return nullptr;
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

int SampleBezier(const FPOINT& p0, const FPOINT& c1, const FPOINT& c2, const FPOINT& p3,
                 FPOINT* points, int count) {
  if (!points || count <= 0) return 0;
  // Power basis: p(t) = a t^3 + b t^2 + c t + p0.
  const float cx = 3 * (c1.x - p0.x);
  const float bx = 3 * (c2.x - c1.x) - cx;
  const float ax = p3.x - p0.x - cx - bx;
  const float cy = 3 * (c1.y - p0.y);
  const float by = 3 * (c2.y - c1.y) - cy;
  const float ay = p3.y - p0.y - cy - by;
  const double step = 1.0 / count;
  int written = 0;
  for (int i = 0; i < count; ++i) {
    const double t = step * i;
    if (t > 1.0) break;
    const auto ft = static_cast<float>(t);
    points[written++] = FPOINT(((ax * ft + bx) * ft + cx) * ft + p0.x,
                               ((ay * ft + by) * ft + cy) * ft + p0.y);
  }
  points[written++] = p3;
  return written;
}

FRECT GetRunBounds(const CLEDRun& run) { return run.GetModulesBounds(); }

bool AddModuleUnlessPresent(std::vector<CLEDModule>& list, const CLEDModule& module) {
  for (const CLEDModule& m : list)
    if (m.x == module.x && m.y == module.y && m.GetHeading() == module.GetHeading() &&
        std::strncmp(m.Part_Number, module.Part_Number, sizeof m.Part_Number) == 0)
      return false;
  list.push_back(module);
  return true;
}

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
  const float smallest = std::max(module.Min_Center_To_Center, module.Length) + module.Width / 2;
  return std::min(1.0f, smallest / largest);
}
