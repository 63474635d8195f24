// Joining the runs of the current letter: the Shift click connects the run
// of one module to the run of another (splitting a run clicked in its
// middle first), a module goes in between two neighbours of a run, close
// run ends of one stroke are joined after the stroke is filled, and the
// candidate searches find the module of another run a run end should
// connect to.
#include <cmath>
#include <memory>

#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/DeveloperLog.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/freehand/FreehandModuleHelpers.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Starting value for the nearest search. A candidate must lie below both this and the caller's
// maxDistance.
constexpr double kNoDistance = 10000000.0;
// The limit applies to either side of the outward direction, so the cone spans 200 degrees: with
// outward at 0, a module at 95 degrees still counts and one at 110 does not.
constexpr double kCandidateCone = 1.7453292522222223;  // 100 degrees
// Two ends that face each other have outward angles 180 degrees apart and pass. Two ends that
// leave in the same direction differ by 0 and stay apart.
constexpr double kJoinTurn = 0.7853981634;             // 45 degrees
// Multiplies the module's largest spacing: at a spacing of 40, run ends less than 52 apart are
// candidates.
constexpr float kJoinReach = 1.3f;

bool FewestModulesMode() {
  return CurrentSettingsStore &&
         CurrentSettingsStore->GetInt(nullptr, "Globals.FewestModulesMode", "0") != 0;
}

}  // namespace

// The direction in which the run would go on beyond this module. Forward angles point along the
// run, so at the first module the way out is half a turn round: forward 0 gives pi there and 0 at
// a later module. Without a module or a run the result is 0, which callers can't tell from a real
// angle.
double CRudevUvedTool::OutwardAngle(const CLEDModule* module) {
  if (!module || !module->GetRun()) return 0;
  const double forward = module->GetForwardAngle();
  return module->GetRun()->IsFirstModule(module) ? AddAngles(forward, kPi) : forward;
}

// Returns null when nothing was joined. It neither records an undo step nor renumbers, so both are
// left to the caller, as in AutoJoinRuns and JoinCloseRunEnds.
CLEDRun* CRudevUvedTool::JoinRuns(CLEDModule* from, CLEDModule* to, bool warn) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return nullptr;
  CLEDRun* joined = JoinRunsAtModules(*runs, from, to, warn);
  // The joined run starts only at its first module, so that renumbering
  // keeps it whole.
  if (joined) joined->MarkStartModule(true);
  return joined;
}

// Splits by marks alone: the module gets a start mark and RenumberRuns then cuts the run there.
// Pass record as false when an undo step of the caller already covers the change.
void CRudevUvedTool::BreakRunAt(CLEDModule* module, bool record) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  CLEDRun* run = runs ? runs->FindRunOf(module) : nullptr;
  if (!run) return;
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
  if (record)
    action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Break Run", 0);
  // The run's own start stays marked, so that renumbering splits at the
  // module.
  run->MarkStartModule(false);
  module->ChangeFlags(LED_MOD_START, true);
  runs->RenumberRuns();
  if (action) action.release()->Commit();
}

// Connects the runs of the two modules and returns the joined run, or null if either run isn't
// found, a module refuses joins or the join fails. With withUndo the step is committed in those
// cases too.
CLEDRun* CRudevUvedTool::AutoJoinRuns(CLEDModule* fromModule, CLEDModule* toModule, bool withUndo,
                                      bool respace) {
  (void)respace;
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (fromModule && toModule)
    WriteDeveloperLog("pop.log",
                      FormatTemp("AutoJoinRuns(Module at %f,%f => module at %f,%f)", fromModule->x,
                                 fromModule->y, toModule->x, toModule->y),
                      "at", false);
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
  if (withUndo && m_pLetter)
    action =
        std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Connect Runs", 0);
  CLEDRun* joined = nullptr;
  CLEDRun* toRun = runs ? runs->FindRunOf(toModule) : nullptr;
  CLEDRun* fromRun = runs ? runs->FindRunOf(fromModule) : nullptr;
  // Serif runs (LED_MOD_DONT_JOIN) keep to themselves.
  const bool dontJoin = (fromModule && fromModule->HasFlags(LED_MOD_DONT_JOIN)) ||
                        (toModule && toModule->HasFlags(LED_MOD_DONT_JOIN));
  if (fromRun && toRun && !dontJoin) {
    // Only a module inside its run needs a split. A first or last module is already a free end
    // that can be joined as it is.
    CLEDModule* after = toRun->GetModuleAfter(toModule);
    if (!toRun->IsFirstModule(toModule) && !toRun->IsLastModule(toModule) && after) {
      // The clicked run splits on the side facing away from fromModule:
      // the half nearer to it is the one that joins.
      const FPOINT at = fromModule->GetCenter();
      // With back at 2 and front at 5, toModule gets the start mark and becomes the first module
      // of the later half, its back free towards fromModule. Otherwise the module after it starts
      // the later half, and toModule ends the earlier one with its front free.
      const double back = at.DistanceTo(toModule->GetBackPoint());
      const double front = at.DistanceTo(toModule->GetFrontPoint());
      toRun->MarkStartModule(false);
      if (front > back)
        toModule->ChangeFlags(LED_MOD_START, true);
      else
        after->ChangeFlags(LED_MOD_START, true);
      runs->RenumberRuns();
    }
    // The modules are passed on rather than fromRun and toRun, because the renumbering after a
    // split may have moved them to other runs.
    joined = JoinRuns(fromModule, toModule, true);
    if (joined) {
      m_pCurRun = joined;
      runs->RenumberRuns();
      if (!runs->ContainsRun(m_pCurRun)) m_pCurRun = nullptr;
    }
  }
  if (action) action.release()->Commit();
  return joined;
}

// Turns a module into the line from its predecessor. A module without a run or a predecessor keeps
// its angle.
void CRudevUvedTool::OrientToPreviousOf(CLEDModule* module) {
  CLEDRun* run = CLEDModule::GetRun(module);
  if (!run) return;
  const CLEDModule* previous = run->GetPrevModule(module);
  if (!previous) return;
  const FPOINT from = previous->GetCenter();
  const FPOINT to = module->GetCenter();
  // Two centres on one spot give no direction, so the predecessor's angle is taken over.
  if (from.x == to.x && from.y == to.y) {
    module->SetAngle(previous->GetAngle());
  } else {
    module->SetAngle(from.AngleTo(to));
  }
}

// Puts a copy of m_Module directly before nextModule in the run of module. The copy's place is not
// worked out here: it comes from m_Module, whose x and y must be set before the call.
void CRudevUvedTool::InsertModuleBetween(CLEDModule* module, CLEDModule* nextModule) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::InsertModuleBetween", __LINE__, "");
  if (!module || !nextModule || !m_pLetter) return;
  CLEDRun* run = module->GetRun();
  if (!run) return;
  // Both modules have to be in the same run. This is settled before the undo step is created, so a
  // refused call leaves no step behind.
  const int index = run->IndexOfModule(nextModule);
  if (index < 0) return;
  auto* action = new CReplaceModulesActionPF_DiskBased(this, m_pLetter, "Insert Module", 0);
  CLEDModule copy(m_Module);
  // A start mark left on the copy would make the next renumbering split the run at the new module.
  copy.ChangeFlags(LED_MOD_START, false);
  CLEDModule* inserted = run->InsertModuleCopy(index, copy);
  if (inserted) {
    if (FewestModulesMode()) inserted->ChangeFlags(LED_MOD_FIXED_WIRE, true);
    inserted->inline_ordinal = nextModule->inline_ordinal;
    m_pCurModule = inserted;
    m_pCurRun = run;
    // Has to follow the insertion, since the predecessor is looked up in the run.
    OrientToPreviousOf(inserted);
    // Halfway between the neighbours: 10 and 30 degrees give 20. The geometry is updated only
    // after this last change of angle.
    inserted->rotation_angle = MidAngle(module->rotation_angle, nextModule->rotation_angle);
    inserted->InvalidateCaches();
    inserted->UpdateGeometry(m_pLetter->scale != 0 ? m_pLetter->scale : 1.0f);
  }
  action->Commit();
  OnSelectedModuleChanged(false);
  // The letter changed: its statistics follow.
  RefreshLetterStats();
  RedrawUnlessBusy();
}

// Looks at every module of the other runs, not just their ends, and returns the nearest one within
// maxDistance that lies in the cone ahead of the module. Null if there is none.
CLEDModule* CRudevUvedTool::NearestModuleInOtherRun(CLEDRun* run, CLEDModule* module,
                                                    float maxDistance, bool skipDontJoin) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs || !module) return nullptr;
  const double outward = OutwardAngle(module);
  const FPOINT at = module->GetCenter();
  double best = kNoDistance;
  CLEDModule* found = nullptr;
  for (int r = 0; r < runs->GetCount(); ++r) {
    CLEDRun* other = runs->GetAt(r);
    if (!other || other == run) continue;
    for (int i = 0; i < other->GetModuleCount(); ++i) {
      CLEDModule* p = other->GetModule(i);
      // The module itself is skipped separately, because the run test above can't exclude it when
      // the caller passes a null run.
      if (p == module || (skipDontJoin && p->HasFlags(LED_MOD_DONT_JOIN))) continue;
      const double d = at.DistanceTo(p->GetCenter());
      // Both comparisons are strict: a module exactly at maxDistance is out, and of two equally
      // near ones the first found stays.
      if (!(d < maxDistance) || !(d < best)) continue;
      const bool inCone =
          std::fabs(AngleDifference(at.AngleTo(p->GetCenter()), outward)) <= kCandidateCone;
      // A run of one module is accepted in any direction, even behind the end being joined.
      if (inCone || other->GetModuleCount() == 1) {
        best = d;
        found = p;
      }
    }
  }
  return found;
}

// Returns the first end within reach in list order, not the nearest: with a reach of 52, an end at
// 50 in an earlier run wins over one at 10 in a later run. No direction is tested, so callers
// check the angles themselves.
CLEDModule* CRudevUvedTool::RunEndInReach(CLEDRun* run, CLEDModule* module, float maxDistance,
                                          bool skipDontJoin, bool last) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs || !module) return nullptr;
  for (int r = 0; r < runs->GetCount(); ++r) {
    CLEDRun* other = runs->GetAt(r);
    if (!other || other == run) continue;
    CLEDModule* end = last ? other->GetLastModule() : other->GetFirstModule();
    if (!end || (skipDontJoin && end->HasFlags(LED_MOD_DONT_JOIN))) continue;
    if (module->GetCenter().DistanceTo(end->GetCenter()) < maxDistance) return end;
  }
  return nullptr;
}

CLEDModule* CRudevUvedTool::LastModuleInReach(CLEDRun* run, CLEDModule* module, float maxDistance,
                                              bool skipDontJoin) {
  return RunEndInReach(run, module, maxDistance, skipDontJoin, true);
}

CLEDModule* CRudevUvedTool::FirstModuleInReach(CLEDRun* run, CLEDModule* module, float maxDistance,
                                               bool skipDontJoin) {
  return RunEndInReach(run, module, maxDistance, skipDontJoin, false);
}

// With nearestAny the result may be a module in the middle of a run, which AutoJoinRuns would
// split. Otherwise a last module in reach wins over any first module, even a nearer one. Modules
// marked LED_MOD_DONT_JOIN are passed over either way.
CLEDModule* CRudevUvedTool::FindJoinCandidate(CLEDRun* run, CLEDModule* module, float maxDistance,
                                              bool nearestAny) {
  if (nearestAny) return NearestModuleInOtherRun(run, module, maxDistance, true);
  if (CLEDModule* last = LastModuleInReach(run, module, maxDistance, true)) return last;
  return FirstModuleInReach(run, module, maxDistance, true);
}

// Joins only the last module of one run to the first module of another, so neither run has to be
// reversed. Both must carry the stroke's inline_ordinal.
void CRudevUvedTool::JoinCloseRunEnds(int stroke) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (runs) {
    const float reach = kJoinReach * m_Module.GetMaxSpacing();
    const auto onStroke = [stroke](const CLEDModule* m) {
      return m && m->inline_ordinal == stroke;
    };
    const auto turnsEnough = [](const CLEDModule* a, const CLEDModule* b) {
      return std::fabs(AngleDifference(OutwardAngle(a), OutwardAngle(b))) > kJoinTurn;
    };
    // Every join removes a run, so the restarts end.
    bool restart = true;
    // A join and its renumbering change the run list, so the scan begins again at the first run
    // instead of going on with old indices and pointers.
    while (restart) {
      restart = false;
      for (int r = 0; r < runs->GetCount() && !restart; ++r) {
        CLEDRun* run = runs->GetAt(r);
        if (!run) continue;
        CLEDModule* f = run->GetFirstModule();
        if (onStroke(f)) {
          CLEDModule* p = LastModuleInReach(run, f, reach, true);
          if (onStroke(p) && turnsEnough(f, p)) {
            if (JoinRuns(p, f, false)) {
              runs->RenumberRuns();
              restart = true;
            }
            // Leaves before run is used again, since a successful join may have removed it. If the
            // join failed, the scan goes on with the next run.
            continue;
          }
        }
        CLEDModule* l = run->GetLastModule();
        // The mirror case: this run's end meets the start of another, so this run's module is
        // passed first.
        if (onStroke(l)) {
          CLEDModule* q = FirstModuleInReach(run, l, reach, true);
          if (onStroke(q) && turnsEnough(l, q) && JoinRuns(l, q, false)) {
            runs->RenumberRuns();
            restart = true;
          }
        }
      }
    }
  }
  ReleaseSelection(false);
  m_SelectionAux.clear();
}
