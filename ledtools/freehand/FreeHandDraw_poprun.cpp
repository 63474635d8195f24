// Run creation of the freehand LED tool within the wire limits: a run is
// filled evenly at a target density from its path's start to its end, its
// consecutive modules are wired with the tolerant wire calculation, blocked
// ends are trimmed while too few pairs can be wired, and modules are added
// when trimming did not help. The run-end clearance tests keep the ends of
// runs laid side by side away from each other's modules and paths.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/logs/FunctionTimer.h"
#include "geometry/curves/Angles.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

constexpr float kCountSpacingShare = 0.9f;
constexpr float kTrimShare = 0.05f;
constexpr float kBlockShare = 0.6f;
constexpr double kReachShare = 0.8;
constexpr int kTrimPasses = 7;
// The count that no run reaches; it bounds the growth of a run whose
// modules have no length.
constexpr int kMostModules = 10000;
constexpr double kSideHalfAngle = 1.5358897419555555;  // 88 degrees
constexpr double kAheadTolerance = 0.17453292522222222;  // 10 degrees

void PcLog(const char* text) { CRudevUvedTool::WriteLog("pc.log", text); }

}  // namespace

// Works out how many modules the run needs for the target, removes the old ones and lets
// CreatePopRun place and wire the new ones. A refused call returns before the deletion, so the run
// keeps its modules.
void CRudevUvedTool::CenterPopRun(CLEDRun* run, float targetMPF, const char* label) {
  CFunctionTimer timer("CRudevUvedTool::CenterPopRun", "");
  // The negated test also turns away NaN, which would pass a plain "<= 0" check.
  if (!run || !(targetMPF > 0)) return;
  CLEDModule module(m_Module);
  const float runLength = run->GetLength();
  // The module length cancels out, leaving 12 / targetMPF from centre to centre: a target of 2
  // gives 6 for a module of length 1 (1 + 10 / 2).
  const float spacing = module.Length + (12.0f - module.Length * targetMPF) / targetMPF;
  // Counting with nine tenths of the spacing leans towards one module too many rather than too
  // few. With spacing 6 the step is 5.4, so a run of 30 with modules of length 1 stops at n = 6 (5
  // * 5.4 + 1 = 28 is still short, 6 * 5.4 + 1 = 33.4 is not).
  const float countSpacing = kCountSpacingShare * spacing;
  int n = 1;
  // The count loop stops on equality.
  while (static_cast<float>(n) * countSpacing + 2.0f * (module.Length / 2.0f) < runLength &&
         n < kMostModules)
    ++n;
  PcLog(FormatTemp("  pop run: target MPF: %f  spacing %f", targetMPF, spacing));
  run->DeleteModules();
  WriteLog("run-density.log",
           FormatTemp("[%d] %s: ogl %f  gl: %f / spacing: %f  mods: %d  ratio: %f  density: %f",
                      static_cast<int>(run->RunNumber), label ? label : "", runLength,
                      run->PathLength, countSpacing, n,
                      countSpacing > 0 ? runLength / countSpacing : 0.0f,
                      runLength > 0 ? static_cast<float>(n) / runLength : 0.0f));
  // This is the local copy, so the tool's own m_Module keeps its flags and spacing.
  module.ChangeFlags(LED_MOD_START, false);
  module.spacing_adjust = 1.0f;
  CreatePopRun(run, module, n, runLength, spacing);
}

// Places the modules, tests the wires between neighbours, and repeats with a shorter path or one
// more module until enough pairs connect or nothing more can be tried. It changes the run's points
// and flags on the way, and returns the run's module count.
int CRudevUvedTool::CreatePopRun(CLEDRun* run, const CLEDModule& module, int count, float length,
                                 float spacing) {
  if (!run) return 0;
  if (count < 1) {
    PcLog("  no modules");
    return 0;
  }
  const float maxSpacing = CLEDModule::GetMaxSpacing(&module);
  // Both wire lengths are gaps between module ends, hence the subtracted length: spacing 6 and
  // length 1 leave a target wire of 5, and a block limit of 3.
  const float targetWire = spacing - module.Length;
  const float maxWire = maxSpacing - module.Length;
  const float trim = kTrimShare * maxSpacing;
  const double blockLimit = kBlockShare * targetWire;
  PcLog(FormatTemp(
      "  create run: modcount %d, length %f, tsp %f   targetWireLength %f  maxWireLength %f",
      count, length, spacing, targetWire, maxWire));

  // The modules belong to this list until the loop is over; the run receives them only at the end,
  // so the passes can move them and add to them freely.
  CLEDModuleOwners owned;
  for (int i = 0; i < count; ++i) owned.push_back(std::make_unique<CLEDModule>(module));
  auto pointers = [&owned] {
    std::vector<CLEDModule*> list;
    for (auto& m : owned) list.push_back(m.get());
    return list;
  };
  int trims = 0;
  int reachable = 0;
  // The untrimmed path and its flags are kept together, because growing starts again from the full
  // path.
  const std::vector<FPOINT> savedPoints = run->RunPts;
  const std::vector<DWORD> savedFlags = run->PTFlags;
  for (;;) {
    const std::vector<CLEDModule*> list = pointers();
    DistributeModules(list, length, run);
    if (list.size() < 2) break;
    // A lone pair may use the longest wire the module allows; longer runs are held to the target
    // wire.
    const float limit = list.size() == 2 ? maxWire : targetWire;
    // The count carries on from earlier passes, so this mark is what shows whether the current
    // pass wired a pair.
    const int before = reachable;
    for (std::size_t i = 1; i < list.size(); ++i) {
      CLEDModule* p = list[i - 1];
      CLEDModule* q = list[i];
      p->ChangeFlags(LED_MOD_FIXED_WIRE, true);
      q->ChangeFlags(LED_MOD_FIXED_WIRE, true);
      LEDWIRE wire;
      if (wire.CalcModuleWireTolerant(p, q, limit)) ++reachable;
    }
    PcLog(FormatTemp("  %d of %d modules are reachable", reachable, static_cast<int>(list.size())));
    // The break for fewer than two modules above keeps this divisor from being zero.
    if (static_cast<double>(reachable) / static_cast<double>(list.size() - 1) >= kReachShare) break;
    if (trims < kTrimPasses) {
      if (IsRunEndBlocked(run, list, blockLimit, false)) {
        TrimRunStart(run, trim);
        PcLog(FormatTemp("  trim head by: %f, new size %d", trim, run->GetPointCount()));
      }
      if (IsRunEndBlocked(run, list, blockLimit, true)) {
        TrimRunEnd(run, trim);
        PcLog(FormatTemp("  trim tail by: %f, new size %d", trim, run->GetPointCount()));
      }
      // The module count stays the same while trimming, so a shorter path also draws the
      // neighbours closer together on the next pass.
      length = run->GetLength();
      ++trims;
    } else {
      // Growing helps only while the pairs still gain reach: a pass after
      // the trims that wired no pair at all means no wire routes this
      // module type here, and more modules than the path holds end too.
      if (trims > kTrimPasses && reachable == before) break;
      // One past the limit marks the growing phase: no later pass trims again, and the give-up
      // test above, skipped on the first growth, applies from the second on.
      trims = kTrimPasses + 1;
      run->RunPts = savedPoints;
      run->PTFlags = savedFlags;
      length = run->GetLength();
      const int next = static_cast<int>(owned.size()) + 1;
      // The modules laid end to end must still fit the path: with length 1 on a path of 5.5, a
      // fifth is accepted and a sixth ends the loop.
      if (next > kMostModules ||
          (module.Length > 0 && static_cast<float>(next) * module.Length > length))
        break;
      owned.push_back(std::make_unique<CLEDModule>(module));
      PcLog(FormatTemp("  insert additional module, new size: %d", next));
    }
  }
  PcLog(FormatTemp("  %d modules created for run of length %f", static_cast<int>(owned.size()),
                   run->GetLength()));
  for (auto& m : owned) run->AppendModule(std::move(m));
  return run->GetModuleCount();
}

// Spreads the modules evenly so that the first and last lie flush with the path's ends, and turns
// each to the path's direction. All are taken to have the first one's length.
void CRudevUvedTool::DistributeModules(const std::vector<CLEDModule*>& modules, float length,
                                       CLEDRun* run) {
  if (!run || modules.empty()) return;
  const float L = modules.front()->Length;
  const float free = length - L;
  const int count = static_cast<int>(modules.size());
  const float step = count >= 2 ? free / static_cast<float>(count - 1) : 0.0f;
  // With two or more modules the second term vanishes: length 30, module length 1 and six modules
  // give step 5.8, with centres from 0.5 to 29.5. A single module has step 0 and lands in the
  // middle, at 15.
  const float start = L / 2 + (free - static_cast<float>(count - 1) * step) / 2;
  float d = start;
  for (CLEDModule* m : modules) {
    FPOINT point;
    double direction = 0;
    // A module whose point cannot be found keeps its former place, and the distance still advances
    // for the next one.
    if (run->PointAlongPath(point, direction, d, free, 0)) {
      m->x = point.x;
      m->y = point.y;
      m->SetAngle(direction);
      m->InvalidateCaches();
      m->UpdateGeometry(1.0f);
    }
    d += step;
  }
}

// Tests an end module against the modules of the other runs that lie in a sector of directions
// from its centre. Without a module or runs the answer is false.
bool CRudevUvedTool::IsModuleTooClose(const CLEDModule* module, const CLEDRun* run,
                                      const CLEDRuns* runs, float clearance, bool tail) {
  CFunctionTimer timer("CRudevUvedTool::IsModuleTooClose", "");
  if (!module || !runs) return false;
  const FPOINT P = module->GetCenter();
  const FPOINT E = module->GetWireEntryPoint(false);
  const FPOINT X = module->GetWireExitPoint(false);
  const double h = module->GetAngle();
  // The bounds lie 88 degrees to either side of the module's angle and change places between tail
  // and head.
  const double a1 = AddAngles(h, tail ? -kSideHalfAngle : kSideHalfAngle);
  const double a2 = AddAngles(h, tail ? kSideHalfAngle : -kSideHalfAngle);
  for (int r = 0; r < runs->GetCount(); ++r) {
    const CLEDRun* other = runs->GetAt(r);
    if (!other || other == run) continue;
    for (int i = 0; i < other->GetModuleCount(); ++i) {
      const CLEDModule* m2 = other->GetModule(i);
      if (!m2) continue;
      const double b = P.AngleTo(m2->GetCenter());
      if (!IsAngleBetween(b, a1, a2, 1.0)) continue;
      const FPOINT E2 = m2->GetWireEntryPoint(false);
      const FPOINT X2 = m2->GetWireExitPoint(false);
      // Either wire point of one module may come too near either point of the other, so all four
      // pairs count. A distance equal to the clearance is accepted.
      if (X.DistanceTo(E2) < clearance || X.DistanceTo(X2) < clearance ||
          E.DistanceTo(E2) < clearance || E.DistanceTo(X2) < clearance)
        return true;
    }
  }
  return false;
}

// Shortens first the head, then the tail, by a tenth of the clearance at a time, and refills the
// run after each cut. Returns the number of cuts at both ends; an end flagged as extended is left
// alone.
int CRudevUvedTool::AdjustRunIfTooClose(CLEDRun* run, const CLEDRuns* runs, float targetMPF,
                                        float clearance, int maxAdjust) {
  CFunctionTimer timer("CRudevUvedTool::AdjustRunIfTooClose", "");
  if (!run || run->GetModuleCount() < 2) return 0;
  const float step = clearance * 0.1f;
  int total = 0;
  for (const bool tail : {false, true}) {
    int count = 0;
    const DWORD extended = tail ? LR_TAIL_EXTENDED : LR_HEAD_EXTENDED;
    while (!run->TestFlag(extended) && run->GetModuleCount() >= 2) {
      // Fetched anew on each pass, since CenterPopRun deletes the run's modules and an older
      // pointer would dangle.
      const CLEDModule* end = tail ? run->GetLastModule() : run->GetFirstModule();
      if (!IsModuleTooClose(end, run, runs, clearance, tail)) break;
      const int points = run->GetPointCount();
      if (tail)
        TrimRunEnd(run, step);
      else
        TrimRunStart(run, step);
      CenterPopRun(run, targetMPF, tail ? "adjusting tail" : "adjusting head");
      ++count;
      // The limit holds for each end separately, so a maxAdjust of 5 allows up to 10 cuts in
      // total; 0 means no limit.
      if (maxAdjust != 0 && count >= maxAdjust) break;
      // A path that no trim shortens any more cannot get clear.
      if (run->GetPointCount() == points && points <= 2) break;
    }
    total += count;
  }
  return total;
}

// Looks outward from the run's end for the nearest radar source node. The end is blocked if
// another run's path crosses the line to that node, or if the node is nearer than the limit.
bool CRudevUvedTool::IsRunEndBlocked(const CLEDRun* run, const std::vector<CLEDModule*>& modules,
                                     double limit, bool tail) {
  if (!run || modules.empty()) return false;
  if (tail ? run->TestFlag(LR_TAIL_EXTENDED) : run->TestFlag(LR_HEAD_EXTENDED)) return false;
  const CLEDModule* endModule = tail ? modules.back() : modules.front();
  const FPOINT end = tail ? endModule->GetWireExitPoint(false) : endModule->GetWireEntryPoint(false);
  // The head looks backwards along its module, hence the half turn.
  const double direction =
      tail ? endModule->GetAngle() : AddAngles(endModule->GetAngle(), kPi);
  CMagNodeArray& sources = m_Radar.m_SourceNodes;
  std::vector<MagNode*> candidates;
  for (MagNode& node : sources) {
    const FPOINT p(node.x, node.y);
    if (std::fabs(AngleDifference(end.AngleTo(p), direction)) < kAheadTolerance) {
      const double dx = static_cast<double>(p.x) - end.x;
      const double dy = static_cast<double>(p.y) - end.y;
      // Overwrites the shared node's dist with the squared distance, which is enough for sorting;
      // the root is taken only for the final comparison.
      node.dist = dx * dx + dy * dy;
      candidates.push_back(&node);
    }
  }
  // Only the pointers are sorted, so the radar's nodes keep their order, and of equally distant
  // nodes the earlier one wins.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const MagNode* a, const MagNode* b) { return a->dist < b->dist; });
  PcLog(FormatTemp("   stest: SrcNodes size: %d  radars.size %d", static_cast<int>(sources.size()),
                   static_cast<int>(candidates.size())));
  if (candidates.empty()) return false;
  const MagNode& nearest = *candidates.front();
  const FPOINT target(nearest.x, nearest.y);
  if (m_pLetter && m_pLetter->LEDParams.Runs) {
    const CLEDRuns& runs = *m_pLetter->LEDParams.Runs;
    for (int r = 0; r < runs.GetCount(); ++r) {
      const CLEDRun* other = runs.GetAt(r);
      // A crossing blocks the end whatever the distance to the node.
      if (other && other != run && other->PathCrosses(end, target)) return true;
    }
  }
  return limit > std::sqrt(nearest.dist);
}

void CRudevUvedTool::TrimRunStart(CLEDRun* run, float length) {
  if (!run) return;
  // Flags run parallel to the points, so as many must leave the front as points were erased, or
  // the remaining flags would slide onto the wrong points.
  const int erased = TrimPathStart(run->RunPts, length);
  if (erased > 0 && run->PTFlags.size() >= static_cast<std::size_t>(erased))
    run->PTFlags.erase(run->PTFlags.begin(), run->PTFlags.begin() + erased);
}

void CRudevUvedTool::TrimRunEnd(CLEDRun* run, float length) {
  if (!run) return;
  TrimPathEnd(run->RunPts, length);
  // Points go from the back here, so cutting the flags to the same size keeps them paired; a
  // shorter flag list is not extended.
  if (run->PTFlags.size() > run->RunPts.size()) run->PTFlags.resize(run->RunPts.size());
}
