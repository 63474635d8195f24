// Run operations of the freehand LED tool on the current run: an
// out-and-back run turned into one centred leg, one module appended after
// the run's last module, and the run attached to the selected power
// supply. Each is one undo step.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/GeomConstants.h"
#include "core/undo/UndoGroups.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "led/actions/ChangeRunsPSAction.h"
#include "led/freehand/AddModuleToRunAction.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kSourceFile = "FreeHandDraw_runops.cpp";
constexpr double kCornerTurn = 1.4835298644;  // 85 degrees
constexpr double kAxisSnap = 0.2617993878;    // 15 degrees
// Multiplied by the module's maximum spacing to give the merge distance: with a spacing of 10,
// ends less than 11 apart are joined.
constexpr float kMergeReach = 1.1f;
constexpr int kSpacingMask = 3;

// Off when there is no settings store or the key is unset. The setting is read anew on each call,
// so AppendModuleToRun asks it twice for one module.
bool FewestModulesMode() {
  return CurrentSettingsStore &&
         CurrentSettingsStore->GetInt(nullptr, "Globals.FewestModulesMode", "0") != 0;
}

// Squared distance, to be compared with squared limits, which spares the square root. The
// coordinates are widened to double before they are subtracted.
double Distance2(const FPOINT& a, const FPOINT& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

// ---- Merging neighbour runs.

CLEDRun* CRudevUvedTool::FindRunStartingNear(CLEDRuns& runs, CLEDRun* run, const FPOINT& point,
                                             float distance) {
  CLEDRun* best = nullptr;
  // Starting from the squared limit lets one comparison do both jobs: a run has to be nearer than
  // the limit and nearer than the best so far. At equal distance the earlier run stays.
  double bestD = static_cast<double>(distance) * distance;
  for (int r = 0; r < runs.GetCount(); ++r) {
    CLEDRun* other = runs.GetAt(r);
    const CLEDModule* f = other ? other->GetFirstModule() : nullptr;
    // The run itself is passed over, or a short or closed run could be picked as its own
    // neighbour. Runs without modules have no start to measure.
    if (other == run || !f) continue;
    const double d = Distance2(point, f->GetCenter());
    if (d < bestD) {
      bestD = d;
      best = other;
    }
  }
  return best;
}

// Mirror of FindRunStartingNear: it measures to the other runs' last modules, with the same
// exclusive limit, and returns null when none is near enough.
CLEDRun* CRudevUvedTool::FindRunEndingNear(CLEDRuns& runs, CLEDRun* run, const FPOINT& point,
                                           float distance) {
  CLEDRun* best = nullptr;
  double bestD = static_cast<double>(distance) * distance;
  for (int r = 0; r < runs.GetCount(); ++r) {
    CLEDRun* other = runs.GetAt(r);
    const CLEDModule* l = other ? other->GetLastModule() : nullptr;
    if (other == run || !l) continue;
    const double d = Distance2(point, l->GetCenter());
    if (d < bestD) {
      bestD = d;
      best = other;
    }
  }
  return best;
}

// Absorbs at most one neighbour per call and returns whether it did, so a caller repeats it until
// it returns false. The run passed in survives with its pointer intact; the neighbour is deleted,
// and pointers to it are dead afterwards.
bool CRudevUvedTool::MergeNeighbourRun(CLEDRuns& runs, CLEDRun* run, float distance) {
  if (!run || run->GetModuleCount() == 0) return false;
  if (CLEDRun* next = FindRunStartingNear(runs, run, run->GetLastModule()->GetCenter(), distance)) {
    // The modules are taken out of the neighbour before it is deleted, so they live on in this
    // run. They keep their order, which continues the chain from this run's end.
    CLEDModuleOwners moved = next->SetModules(CLEDModuleOwners());
    for (auto& m : moved) run->AddModule(std::move(m));
    runs.DeleteRun(next);
    return true;
  }
  if (CLEDRun* before =
          FindRunEndingNear(runs, run, run->GetFirstModule()->GetCenter(), distance)) {
    // The run that ends at this run's start goes before it, so that the
    // merged run stays one chain.
    CLEDModuleOwners moved = before->SetModules(CLEDModuleOwners());
    // AddModule appends, so this run is emptied as well and refilled: a neighbour A B and a run C
    // D give A B C D.
    CLEDModuleOwners own = run->SetModules(CLEDModuleOwners());
    for (auto& m : own) moved.push_back(std::move(m));
    for (auto& m : moved) run->AddModule(std::move(m));
    runs.DeleteRun(before);
    return true;
  }
  return false;
}

// True when each module is within reach of the one before it. A null run and a run of one module
// or none count as true, since there is no pair to test.
bool CRudevUvedTool::RunHasNoTightJoins(CLEDRun* run) {
  if (!run) return true;
  for (int i = 1; i < run->GetModuleCount(); ++i)
    if (!ModulesWithinReach(run->GetModule(i - 1), run->GetModule(i), 1, false, kSpacingMask))
      return false;
  return true;
}

// ---- Converting an out-and-back run.

void CRudevUvedTool::ConvertCenteredDoubleRunToSingle(CLEDRun* run) {
  if (!run) return;
  // From here on each way out has to call StopActionGroup, or the group stays open. The null check
  // stands before it for that reason.
  StartActionGroup(GetResString(kStrConvertToSingleRun), __LINE__, kSourceFile);
  // Created ahead of the merges, which are the first step to change the letter's runs, and
  // committed on both ways out.
  COVDeepAction* snapshot = m_pLetter
                                ? new COVDeepAction(GetResString(kStrConvertToCenteredRun),
                                                    m_pLetter, false, 0, __LINE__, kSourceFile)
                                : nullptr;
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (runs) {
    // Each merge removes a run: no more passes than there are runs.
    const float reach = kMergeReach * m_Module.GetMaxSpacing();
    // The condition does the work. The run has new ends after each merge, so the next pass can
    // find a neighbour that was out of reach before.
    for (int pass = runs->GetCount(); pass > 0 && MergeNeighbourRun(*runs, run, reach); --pass) {
    }
  }
  std::vector<int> corners;
  for (int i = 1; i < run->GetModuleCount(); ++i) {
    // A corner is stored as the index of the module after the turn, so that module already belongs
    // to the next leg.
    const double turn = std::fabs(AngleDifference(run->GetModule(i)->GetForwardAngle(),
                                                  run->GetModule(i - 1)->GetForwardAngle()));
    if (turn > kCornerTurn) corners.push_back(i);
  }
  const int count = run->GetModuleCount();
  int from = 0, to = 0;  // the leg kept: modules from .. to - 1
  if (corners.size() == 1) {
    const int k = corners[0];
    // The corner index is also the length of the first leg. With 10 modules and a corner at 6, the
    // legs have 6 and 4 modules, and 0 to 5 are kept.
    if (k > count - k) {
      to = k;
    } else {
      from = k;
      to = count;
    }
  } else if (corners.size() == 2) {
    // Two corners make three legs. Corners at 3 and 9 in a run of 12 give lengths 3, 6 and 3, so
    // modules 3 to 8 are kept.
    const int k1 = corners[0], k2 = corners[1];
    const int head = k1, middle = k2 - k1, tail = count - k2;
    if (head > middle && head > tail) {
      to = k1;
    } else if (middle > head && middle > tail) {
      from = k1;
      to = k2;
    } else {
      from = k2;
      to = count;
    }
  }
  m_pCurModule = nullptr;
  // No corner, or more than two, leaves both bounds at 0, so there is no leg to keep. Merges
  // already made remain and are committed with the snapshot.
  if (to <= from) {
    if (snapshot) snapshot->Commit();
    AppMessageBox(GetResString(kStrNoCenterPath), nullptr, MB_OK | MB_ICONWARNING);
    StopActionGroup(__LINE__, kSourceFile, false);
    return;
  }
  // The run is emptied and refilled with the leg alone. The other modules stay behind in this
  // local list and no longer belong to the run.
  CLEDModuleOwners all = run->SetModules(CLEDModuleOwners());
  CLEDModuleOwners leg;
  for (int i = from; i < to; ++i) leg.push_back(std::move(all[static_cast<std::size_t>(i)]));
  for (auto& m : leg) run->AddModule(std::move(m));
  // Selections and hover pointers may still refer to modules that have just left the run, so they
  // are dropped before anything uses them.
  m_Selection.clear();
  m_SelectionAux.clear();
  ForgetHoverModules();
  if (snapshot) snapshot->Commit();
  m_pCurRun = run;
  m_pCurModule = run->GetFirstModule();
  SelectAll_In_CurrentRun(false);
  CenterModulesInStroke(false);
  // Tested after the centring, because moving modules can change their gaps. A pair out of reach
  // calls for the insertion, which needs the run still selected.
  if (!RunHasNoTightJoins(m_pCurRun)) InsertModuleIntoSelection(false);
  DeselectAll(true);
  Redraw();
  StopActionGroup(__LINE__, kSourceFile, false);
}

// ---- Appending a module.

double CRudevUvedTool::EstimateNodesPerModule(CLEDRun* run, CLEDModule* module, int count) {
  if (!run || !module || module->inline_ordinal == 0 || count < 2) return 0;
  const int end = run->IndexOfModule(module);
  if (end < 1) return 0;
  const int begin = std::max(0, end - count + 1);
  int first = -1, last = -1;
  const int ord = static_cast<int>(module->inline_ordinal);
  FindNearestNode(OrigClearanceInline, run->GetModule(begin)->GetCenter(), &first, nullptr, nullptr,
                  ord);
  FindNearestNode(OrigClearanceInline, module->GetCenter(), &last, nullptr, nullptr, ord);
  if (first < 0 || last < 0 || end == begin) return 0;
  return static_cast<double>(last - first) / (end - begin);
}

void CRudevUvedTool::AppendModuleToRun() {
  CLEDRun* run = m_pCurRun;
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  // The letter is asked whether it still holds the run before the run is dereferenced.
  if (!m_pCurModule || !run || !runs || !runs->ContainsRun(run)) return;
  CLEDModule* last = run->GetLastModule();
  if (!last) return;
  CLEDModule* prev = run->GetPrevModule(last);
  const int ord = static_cast<int>(last->inline_ordinal);

  double direction = 0, step = 0;
  FPOINT towards;
  // With two modules or more, the last gap is repeated: its direction and its length. A single
  // module has no gap, so it heads for the guide node nearest the cursor.
  if (prev) {
    direction = prev->GetCenter().AngleTo(last->GetCenter());
    step = prev->GetCenter().DistanceTo(last->GetCenter());
  } else {
    const MagNode a =
        FindNearestNode(OrigClearanceInline, m_CursorPoint, nullptr, nullptr, nullptr, ord);
    // No guide node to go towards: nothing to append to.
    if (!a.IsSet()) return;
    towards = FPOINT(a.x, a.y);
    direction = last->GetCenter().AngleTo(towards);
    step = last->GetCenter().DistanceTo(towards);
  }
  direction = SnapAngleToAxis(direction, kAxisSnap);
  const float scale = LetterScale();

  CLEDModule& added = run->AddModule(*last);
  CLEDModule* n = &added;
  // Pointers into the run may have moved with the append.
  last = run->GetPrevModule(n);
  prev = last ? run->GetPrevModule(last) : nullptr;
  // The new module is a copy of the last one, which in a run of one is also the first and may
  // carry the start flag.
  n->ChangeFlags(LED_MOD_START, false);
  const FPOINT straight = last->GetCenter() + FPOLAR(direction, static_cast<float>(step));
  n->x = straight.x;
  n->y = straight.y;
  n->UpdateGeometry(scale);

  if (ord != 0 && !OrigClearanceInline.empty()) {
    const double g = EstimateNodesPerModule(run, last, 4);
    int i1 = -1, i2 = -1;
    if (prev) {
      FindNearestNode(OrigClearanceInline, last->GetCenter(), &i1, nullptr, nullptr, ord);
      FindNearestNode(OrigClearanceInline, prev->GetCenter(), &i2, nullptr, nullptr, ord);
    } else {
      FindNearestNode(OrigClearanceInline, towards, &i1, nullptr, nullptr, ord);
      FindNearestNode(OrigClearanceInline, last->GetCenter(), &i2, nullptr, nullptr, ord);
    }
    const int nodes = static_cast<int>(OrigClearanceInline.size());
    bool onPath = i1 >= 0 && i2 >= 0;
    // Signed stride in nodes: the average if there is one, otherwise the last gap. An average of
    // 9.67 is cut to 9, so from node 70 the target is 79.
    const int h = g != 0 ? static_cast<int>(g) : i1 - i2;
    const int target = i1 + h;
    // If the last module lies half its width or more from its nearest guide node, the run is not
    // following the guide, and the nodes are not used.
    if (onPath && prev) {
      const MagNode& at = OrigClearanceInline[static_cast<std::size_t>(i1)];
      onPath = last->GetCenter().DistanceTo(FPOINT(at.x, at.y)) < last->Width / 2;
    }
    int j = i1;
    if (onPath) {
      // A start node on the way means the walk has come to a path boundary, so the guide is given
      // up. Running out of nodes merely ends the walk early.
      if (h < 1) {
        while (j > target && j > 0) {
          --j;
          if (OrigClearanceInline[static_cast<std::size_t>(j)].flags & VT_START) {
            onPath = false;
            break;
          }
        }
      } else {
        while (j < target && j + 1 < nodes) {
          ++j;
          if (OrigClearanceInline[static_cast<std::size_t>(j)].flags & VT_START) {
            onPath = false;
            break;
          }
        }
      }
    }
    if (!FewestModulesMode()) {
      if (onPath) {
        // From where the walk stopped back towards the last module: the
        // first guide node a wire from the last module reaches. None: the
        // module keeps its straight place.
        const CLEDModule before = *n;
        bool placed = false;
        // The search runs against the walk: from node 79 it tries 78, 77 and so on down to 71,
        // leaving out the last module's own node 70.
        const int dir = h < 0 ? 1 : -1;
        for (int k = j; k >= 0 && k < nodes && k != i1; k += dir) {
          const MagNode& node = OrigClearanceInline[static_cast<std::size_t>(k)];
          n->x = node.x;
          n->y = node.y;
          // A node's angle may point either way along the path. It is turned by half a circle when
          // it differs by more than 90 degrees from the module's, so the module does not flip
          // over.
          double forward = node.a;
          if (std::fabs(AngleDifference(forward, n->GetForwardAngle())) > kHalfPi)
            forward = AddAngles(forward, kPi);
          n->forward_angle = forward;
          n->UpdateGeometry(scale);
          double a = 0, b = 0;
          if (CanWireModulesFlipped(last, n, 1, false, kSpacingMask, &a, &b)) {
            placed = true;
            break;
          }
        }
        if (!placed) {
          n->x = before.x;
          n->y = before.y;
          n->forward_angle = before.forward_angle;
          n->UpdateGeometry(scale);
        }
      } else {
        // With ordinal 0, a later append from this module skips the guide and goes straight on.
        n->inline_ordinal = 0;
      }
    }
    ReleaseSelection(false);
  }
  m_pCurModule = n;
  // The module keeps the run's alternation; in fewest-modules mode it goes
  // as far as its wire reaches.
  AdjustAppendedRotation(n);
  if (FewestModulesMode()) ApplyFewestModules(n);
  // Built last, from the module's final place and rotation, since it is given the module as it
  // stands now.
  auto* action = new CAddModuleToRunAction(m_pLetter, run, *n);
  action->Commit();
  Redraw();
}

// ---- The run on the selected power supply.

void CRudevUvedTool::CreateNewPowerSupply() {
  if (CLEDPSList* list = GetLEDPSList()) list->CreatePowerSupply(m_pLetter);
}

void CRudevUvedTool::AddRunToSelectedPS(CLEDRun* run, CLEDModule* module) {
  (void)module;
  CGraphic* supply = CurrentPowerSupply();
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!supply || !run || !runs) return;
  runs->SetAllModulesSelected(false);
  m_Selection.clear();
  UpdateSupplies(true);
  if (!supply->LEDParams.PowerSupply.WouldOverload(run->GetTotalWatts())) {
    // Created before the run's supply changes and committed after, so the change lies between the
    // two. The overload branch creates no action.
    auto* action = new CChangeRunsPSAction(m_pLetter);
    run->ClearModulePowerSupplies();
    run->SetPowerSupply(supply, true, false);
    SelectCurrentPowerSupply();
    UpdateSupplies(true);
    action->Commit();
  } else if (AppMessageBox(GetResString(kStrOverloadAskNewPS), nullptr,
                           MB_YESNO | MB_ICONWARNING) == IDYES) {
    // Set before the creation starts, so it is already in place while the supply is being made.
    // The run itself is not attached in this branch.
    m_AddRunToPSPending = 1;
    CreateNewPowerSupply();
  }
  Repaint();
}
