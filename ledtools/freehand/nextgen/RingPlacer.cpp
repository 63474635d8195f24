/*
 * Finds a spot for the next module by probing stroke centres from a circle of points around the
 * start module, then adds the module there to a run. PlaceNext drives the sequence: SetRing fixes
 * the centre in layout coordinates, FindRingPosition picks a position and moves the placed module,
 * and the run receives a copy of it. The search passes its probes through the tool's cursor, snap
 * point and stroke angle, so it overwrites those fields.
 */
#include "ledtools/freehand/nextgen/RingPlacer.h"

#include <algorithm>
#include <cmath>

#include "core/BottomProgress.h"
#include "core/GeomConstants.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/freehand/AddModuleToRunAction.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

constexpr double kFullTurn = 6.283185308;
constexpr double kRingStep = 0.08726646261111111;  // 5 degrees
constexpr double kFlip = 2.0943951026666667;       // 120 degrees
constexpr double kNone = 10000000.0;
constexpr DWORD kInvert = 0x550009;

}  // namespace

RingPlacer::RingPlacer(CRudevUvedTool* tool, CLEDModule* start, double radius)
    : pStartModule(start), Radius(radius), pTool(tool) {
  if (tool && tool->m_pLetter && tool->m_pLetter->LEDParams.Runs)
    tool->m_pLetter->LEDParams.Runs->CollectModules(LetterModules, false);
}

void RingPlacer::SetRing() {
  if (!pStartModule || !pTool) return;
  const CLEDRun* run = pStartModule->GetRun();
  FPOINT centre = pStartModule->GetCenter();
  // In a run of several the centre shifts along the heading to the end of the straight body:
  // Length 3 and Width 1 move it 1.0 forward.
  if (run && run->GetModuleCount() > 1)
    centre = centre + FPOLAR(pStartModule->GetAngle(),
                             pStartModule->Length / 2.0f - pStartModule->Width / 2.0f);
  RingCentre = pTool->LetterToLayout(centre);
}

bool RingPlacer::IsNearModule(const FPOINT& point, double limit) const {
  for (const CLEDModule* m : LetterModules)
    if (m && pTool->LetterToLayout(m->GetCenter()).DistanceTo(point) < limit) return true;
  return false;
}

bool RingPlacer::FindRingPosition(double step) {
  CRudevUvedTool& tool = *pTool;
  double best = kNone;
  tool.RingCenter = RingCentre;
  tool.RingPoints.clear();
  for (double a = 0; a < kFullTurn; a += step)
    tool.RingPoints.push_back(RingCentre + FPOLAR(a, static_cast<float>(Radius)));
  // This copy is re-sorted for each centre, while the loop needs the tool's points in their
  // original order.
  std::vector<FPOINT> ring = tool.RingPoints;
  const double width = pStartModule->Width;
  const double clearance = 1.2 * pStartModule->Length;
  std::vector<RingCandidate> candidates;
  CBottomProgress progress(nullptr, static_cast<int>(tool.RingPoints.size()));
  VECLIST* outline = tool.m_pLetter ? tool.m_pLetter->Vecs : nullptr;
  for (std::size_t i = 0; i < tool.RingPoints.size(); ++i) {
    tool.m_CursorPoint = tool.RingPoints[i];
    progress.SetPos(static_cast<int>(i));
    if (!tool.FindCenterPathPoint(false, nullptr, true, 20000, true, kFlip, 30.0)) continue;
    const FPOINT c = tool.m_SnapPoint;
    std::stable_sort(ring.begin(), ring.end(), [&](const FPOINT& x, const FPOINT& y) {
      return x.DistanceTo(c) < y.DistanceTo(c);
    });
    const double v = ring.front().DistanceTo(c);
    // The best distance only shrinks. With a width of 1 and distances 0.8, 0.5, 0.6 and 0.3, 0.8
    // sets the bar, 0.5 and 0.3 become candidates and 0.6 is dropped.
    if (!(best > v) || IsNearModule(c, clearance)) continue;
    if (!outline || !outline->IsPointInside(c.x, c.y)) continue;
    // The first centre accepted only sets the best distance; later ones
    // nearer the ring are candidates while it is below the module width.
    if (width > best) {
      // A stroke can be followed both ways; a difference of 170 degrees is turned round to 10.
      if (std::fabs(AngleDifference(pStartModule->GetHeading(), tool.m_StrokeAngle)) > kFlip)
        tool.m_StrokeAngle = AddAngles(tool.m_StrokeAngle, kPi);
      candidates.push_back({c, tool.m_StrokeAngle});
    }
    best = v;
  }
  if (candidates.empty()) return false;
  const double forward = pStartModule->GetForwardAngle();
  // Turn alone decides here, not distance from the ring; equal turns keep the order in which they
  // were found.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](const RingCandidate& x, const RingCandidate& y) {
                     return std::fabs(AngleDifference(forward, x.direction)) <
                            std::fabs(AngleDifference(forward, y.direction));
                   });
  const RingCandidate& chosen = candidates.front();
  if (tool.m_pEditor) tool.m_pEditor->PatBltSquare(chosen.point, 12, kInvert, false);
  if (pPlacedModule) {
    const FPOINT local = tool.LayoutToLetter(chosen.point);
    pPlacedModule->x = local.x;
    pPlacedModule->y = local.y;
    pPlacedModule->forward_angle = chosen.direction;
    pPlacedModule->UpdateGeometry(1.0f);
  }
  return true;
}

bool RingPlacer::PlaceNext(CLEDModule* module) {
  // Set before the search, which moves this module to the chosen centre; left null, the search
  // would only mark the spot.
  pPlacedModule = module;
  SetRing();
  if (!pStartModule || !FindRingPosition(kRingStep)) return false;
  CRudevUvedTool& tool = *pTool;
  CLEDRun* run = pStartModule->GetRun();
  CRudevUvedTool::OrientNewModuleToRun(pTool, module, run, nullptr, true);
  CLEDRun* target = tool.m_pCurRun ? tool.m_pCurRun : run;
  if (!target || !tool.m_pLetter) return false;
  // Everything below uses the run's copy, not the module passed in.
  CLEDModule& copy = target->AddModuleCopy(*module);
  tool.m_pCurRun = target;
  tool.m_pCurModule = &copy;
  copy.UpdateGeometry(1.0f);
  (new CAddModuleToRunAction(tool.m_pLetter, target, copy))->Commit();
  target->SetModulesSelected(true);
  tool.RebuildSelection();
  tool.MakeUniformSelection(true);
  tool.ClearSelection();
  // Set again so that the copy is current whatever the selection calls above left there.
  tool.m_pCurModule = &copy;
  tool.OnSelectedModuleChanged(false);
  return true;
}
