// The freehand tool's button release: it ends the drag that the press
// began and the moves carried on, and records what changed as one undo
// step (a moved or turned module, a moved or turned selection, dragged
// copies made a run, a knife line); a plain click adds a module at the
// preview, a drawn path a run along it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/FormatText.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/actions/ModifyLEDModuleAction.h"
#include "led/actions/MoveLEDModuleAction.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "ledtools/freehand/SetSelectedModuleAction.h"
#include "ledtools/freehand/tool/HandToolHelpers.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"

using handtool::Step;

namespace {

constexpr const char* kSourceFile = "FreeHandDraw_release.cpp";
// Screen pixels, turned into layout units by PixelsToLayout before use, so the drag threshold
// feels the same at every zoom.
constexpr float kMovedPixels = 2.0f;
// A stroke of at most this many points can still be a click; with one more it is laid out as a run
// even when it ends where it began.
constexpr std::size_t kClickPoints = 10;
// The placement flags of a drawn run: undo recorded, plus rotatable
// modules in the fewest-modules mode.
constexpr DWORD kDrawnRunOptions = 0x8100;
// Added to kDrawnRunOptions for a drawn path, giving 0xA100. The run flag below is a different bit
// and goes on the modules themselves.
constexpr DWORD kFewestModulesOption = 0x2000;
constexpr DWORD kFewestModulesRunFlag = 0x20000;

}  // namespace

// Call this after the module has taken its new state: the action gets the live module as the new
// state and the given copy as the old one. It names the module by run index and position, so a
// module outside any run records nothing.
void CRudevUvedTool::RecordModuleChange(CLEDModule* module, const CLEDModule& before) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  CLEDRun* run = CLEDModule::GetRun(module);
  if (!runs || !run) return;
  AddAction(new CModifyLEDModuleAction(m_pLetter, runs->IndexOf(run), run->IndexOfModule(module),
                                       *module, before, "Move LED Module"),
            __LINE__, kSourceFile);
}

namespace {

// Squared distances: the same order as the distances without a root.
double SquaredDistance(const FPOINT& p, const FPOINT& reference) {
  // Widening before the subtraction keeps large coordinates from overflowing when squared. An
  // offset of 3 and 4 gives 25.
  const double dx = static_cast<double>(p.x) - reference.x;
  const double dy = static_cast<double>(p.y) - reference.y;
  return dx * dx + dy * dy;
}

// The chain by measuring every point left at each step.
void OrderByNearestEveryPoint(std::vector<FPOINT>& points) {
  // The list must not be empty, since its first point is taken as the fixed start of the chain.
  std::vector<FPOINT> rest(points.begin() + 1, points.end());
  std::vector<FPOINT> out{points.front()};
  while (!rest.empty()) {
    const FPOINT reference = out.back();
    // min_element returns the first of equal minima, and erase keeps the remaining order, so ties
    // go to the point listed earliest.
    auto nearest =
        std::min_element(rest.begin(), rest.end(), [&](const FPOINT& a, const FPOINT& b) {
          return SquaredDistance(a, reference) < SquaredDistance(b, reference);
        });
    out.push_back(*nearest);
    rest.erase(nearest);
  }
  points.swap(out);
}

}  // namespace

// Each step takes the nearest point left, the earliest in the list among
// equally near ones. The points left are kept in order of x, linked so
// that a taken one leaves in constant time, and each step looks outward
// from the last point taken only while the difference in x alone can
// still be as near as the nearest found.
void CRudevUvedTool::OrderPointsByNearest(std::vector<FPOINT>& points) {
  const std::size_t n = points.size();
  // The first point never moves, so two points have only one possible order.
  if (n < 3) return;
  // NaN would break the ordering the sort relies on, and an infinite distance is never below the
  // starting best, which would leave bestSlot at -1. Such lists go to the plain search.
  for (const FPOINT& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return OrderByNearestEveryPoint(points);
  // A slot is a position in byX, and byX holds indices into points, starting at 1 because the
  // first point is already placed. With x values 5, 9, 2, 6 the sorted byX is 2, 3, 1.
  std::vector<std::size_t> byX(n - 1);
  for (std::size_t i = 0; i < byX.size(); ++i) byX[i] = i + 1;
  std::stable_sort(byX.begin(), byX.end(),
                   [&](std::size_t a, std::size_t b) { return points[a].x < points[b].x; });
  const long m = static_cast<long>(byX.size());
  // The links form a doubly linked list over the slots, with -1 as the end on both sides.
  std::vector<long> before(byX.size()), after(byX.size());
  for (long k = 0; k < m; ++k) {
    before[k] = k - 1;
    after[k] = k + 1 < m ? k + 1 : -1;
  }
  const FPOINT first = points.front();
  long right = std::lower_bound(byX.begin(), byX.end(), first.x,
                                [&](std::size_t a, float x) { return points[a].x < x; }) -
               byX.begin();
  // Taken before right is turned into -1: when every x lies below the start, right is m and left
  // must be the last slot, m - 1.
  long left = right - 1;
  if (right >= m) right = -1;
  std::vector<FPOINT> out{first};
  out.reserve(n);
  FPOINT reference = first;
  for (long taken = 0; taken < m; ++taken) {
    double best = std::numeric_limits<double>::infinity();
    long bestSlot = -1;
    // Returns false to end the walk in that direction. Slots further out have an equal or larger x
    // difference, so none of them can do better.
    auto consider = [&](long slot) {
      const double dx = static_cast<double>(points[byX[slot]].x) - reference.x;
      // Strictly greater, so a point that could merely tie is still measured and the tie rule
      // below can apply.
      if (dx * dx > best) return false;
      const double d = SquaredDistance(points[byX[slot]], reference);
      // Comparing byX values, not slots, settles ties by original list position, the same result
      // as the search over every point.
      if (d < best || (d == best && bestSlot >= 0 && byX[slot] < byX[bestSlot]))
        best = d, bestSlot = slot;
      return true;
    };
    // With x values 5, 9, 2, 6 on one line, the start at 5 finds 6 at squared distance 1; 9 gives
    // 16 and 2 gives 9, so both walks stop. The final order is 5, 6, 9, 2.
    for (long k = right; k >= 0 && consider(k); k = after[k]) {
    }
    for (long k = left; k >= 0 && consider(k); k = before[k]) {
    }
    // bestSlot is valid here: a point is left in each round, and its finite distance beats the
    // initial infinity.
    reference = points[byX[bestSlot]];
    out.push_back(reference);
    // The neighbours of the taken slot are where the next search starts, because the new reference
    // has that slot's x. Joining them to each other then removes the slot from later walks.
    left = before[bestSlot];
    right = after[bestSlot];
    if (left >= 0) after[left] = right;
    if (right >= 0) before[right] = left;
  }
  points.swap(out);
}

void CRudevUvedTool::CommitSelectionCopy() {
  if (!m_pLetter || m_ModuleClipboard.empty()) return;
  if (!m_pLetter->LEDParams.Runs) m_pLetter->LEDParams.Runs = new CLEDRuns();
  CActionGroupScope group("Copying Module Selection", __LINE__, kSourceFile);
  // Created before the run is added and committed only after the letter is updated, so the whole
  // edit lies between the two.
  auto* action = new CReplaceModulesActionPF_DiskBased(this, m_pLetter, "Duplicate Modules", 0);
  CLEDRun& run = m_pLetter->LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
  run.Graphic = m_pLetter;
  m_pCurRun = &run;
  DeselectAll(false);
  bool first = true;
  for (auto& copy : m_ModuleClipboard) {
    // The flag is set on the first copy and cleared on the rest, since a copied module may carry
    // it from its old run. This comes before the move, after which copy can no longer be used.
    copy->ChangeFlags(LED_MOD_START, first);
    copy->SetSelected(true);
    first = false;
    CLEDModule& placed = run.AddModule(std::move(copy));
    placed.UpdateGeometry(LetterScale());
    m_Selection.push_back(&placed);
  }
  m_ModuleClipboard.clear();
  m_pLetter->Update(0, 0);
  action->Commit();
}

// Extends the given run only if the letter still holds it and either forceRun is set or a wire
// preview exists; otherwise it starts a new run and makes it m_pCurRun. Returns the run used, or
// null without a letter, in which case outModule is left untouched.
CLEDRun* CRudevUvedTool::AddModuleAtPoint(const CLEDModule& module, float x, float y, CLEDRun* run,
                                          bool orient, bool forceRun, bool log,
                                          CLEDModule** outModule) {
  if (!m_pLetter) return nullptr;
  if (!m_pLetter->LEDParams.Runs) m_pLetter->LEDParams.Runs = new CLEDRuns();
  CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  FreeRunClipboard();
  CActionGroupScope group("Add LED Module", __LINE__, kSourceFile);
  new CSetSelectedModuleAction("Add LED Module", this);
  auto* action = new CReplaceModulesActionPF_DiskBased(this, m_pLetter, "Add Module", 0);
  const float scale = LetterScale();
  CLEDModule copy(module);
  copy.x = x;
  copy.y = y;
  copy.Run = nullptr;
  CLEDModule* added = nullptr;
  if (run && runs->ContainsRun(run) && (forceRun || m_pWirePreviewModule)) {
    // Must precede AddModule: afterwards GetLastModule would no longer be the neighbour to align
    // with.
    if (orient && run->GetLastModule()) CLEDRun::OrientModule(&copy, run->GetLastModule());
    copy.ClearFlags(LED_MOD_START);
    if (log)
      WriteLog("pop.log", FormatTemp("Adding module to existing run at %f,%f", copy.x, copy.y));
    added = &run->AddModule(copy);
  } else {
    CLEDRun& fresh = runs->AddRun(std::make_unique<CLEDRun>());
    fresh.Graphic = m_pLetter;
    run = &fresh;
    m_pCurRun = run;
    copy.ChangeFlags(LED_MOD_START, true);
    if (log) WriteLog("pop.log", FormatTemp("Adding module to new run at %f,%f", copy.x, copy.y));
    added = &run->AddModule(copy);
  }
  added->InvalidateCaches();
  added->UpdateGeometry(scale);
  if (outModule) *outModule = added;
  m_pCurModule = added;
  OnSelectedModuleChanged(false);
  m_pLetter->Update(0, 0);
  action->Commit();
  return run;
}

void CRudevUvedTool::AddDragRun() {
  if (!m_pLetter) return;
  const float dx = m_CursorPoint.x - m_PressPoint.x;
  const float dy = m_CursorPoint.y - m_PressPoint.y;
  // With a module length of 30, eight points ending 12 across and 5 down are a click; the same
  // eight points ending 40 across are a drawn path.
  if (m_CenterPoints.size() <= kClickPoints && std::fabs(dx) <= m_Module.Length &&
      std::fabs(dy) <= m_Module.Length) {
    if (handtool::InRect(m_LetterBounds, m_CursorPoint) && HasPreviewPosition()) {
      if (m_PreviewOnNode) m_Module.ChangeFlags(LED_MOD_CENTERED, true);
      CLEDModule* added = nullptr;
      AddModuleAtPoint(m_Module, m_Module.x, m_Module.y, m_pCurRun, false, false, false, &added);
      // m_pCurRun is read again after the add, which may have pointed it at a new run. The flag
      // goes on every module of that run, not just the added one.
      if (IsSettingOn("Globals.FewestModulesMode", "0") && m_pCurRun) {
        for (int i = 0; i < m_pCurRun->GetModuleCount(); ++i)
          m_pCurRun->GetModule(i)->flags |= kFewestModulesRunFlag;
      }
      MarkCoveredGuideNodes();
      RefreshLetterStats();
    }
    Redraw();
    return;
  }
  OrderPointsByNearest(m_CenterPoints);
  if (!m_pLetter->LEDParams.Runs) m_pLetter->LEDParams.Runs = new CLEDRuns();
  CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  double rotation = 0;
  CLEDModule* previous = m_pCurModule;
  CActionGroupScope group("Add Modules", __LINE__, kSourceFile);
  const auto newRun = [&] {
    CLEDRun& fresh = runs->AddRun(std::make_unique<CLEDRun>());
    fresh.Graphic = m_pLetter;
    m_pCurRun = &fresh;
  };
  // Chooses the run to extend. Without a usable current module and run a new one starts; Shift
  // held at the press continues the current run regardless of distance; otherwise the stroke
  // continues it only when its first point is within wire reach.
  if (!m_pCurModule || !m_pCurRun || !runs->ContainsRun(m_pCurRun)) {
    newRun();
    previous = nullptr;
  } else if (m_ShiftAtPress) {
    rotation = m_pCurModule->rotation_angle;
  } else {
    // A trial module at the start of the stroke, used only for the reach test. Its point is
    // converted separately because m_CenterPoints is still in layout units here.
    CLEDModule next(m_ModuleTemplate);
    const FPOINT first = LayoutToLetter(m_CenterPoints.front());
    next.x = first.x;
    next.y = first.y;
    next.UpdateGeometry(LetterScale());
    if (ModulesWithinReach(m_pCurModule, &next, m_WireReachFactor, true, 3)) {
      rotation = m_pCurModule->rotation_angle;
    } else {
      newRun();
      m_pCurModule = nullptr;
      previous = nullptr;
    }
  }
  // The drawn points are in layout units; the run's path in the letter's.
  for (FPOINT& p : m_CenterPoints) p = LayoutToLetter(p);
  const DWORD moduleFlags = m_PreviewOnNode ? LED_MOD_CENTERED : 0;
  DWORD options = kDrawnRunOptions;
  const bool fewest = IsSettingOn("Globals.FewestModulesMode", "0");
  if (fewest) options |= kFewestModulesOption;
  // The starting rotation is lent to m_Module for the layout call and put back afterwards, so the
  // tool's own module keeps its angle.
  const double savedRotation = m_Module.rotation_angle;
  m_Module.rotation_angle = rotation;
  // Read before modules are added. The joining module is selected with the new ones: if it is at
  // index 4 and the run grows to 9 modules, 4 to 8 are selected. A new run is selected from 0.
  const int from = previous && m_pCurRun ? m_pCurRun->IndexOfModule(previous) : 0;
  CLEDRun* run = AddModulesFromPoints(false, m_CurrentStroke, 0, moduleFlags, options, nullptr);
  m_Module.rotation_angle = savedRotation;
  if (!run) run = m_pCurRun;
  DeselectAll(false);
  if (run) {
    for (int i = std::max(0, from); i < run->GetModuleCount(); ++i) {
      run->GetModule(i)->SetSelected(true);
      m_Selection.push_back(run->GetModule(i));
    }
    // The end of the run becomes current, so the next stroke or click can continue from it.
    m_pCurModule = run->GetLastModule();
  }
  OnSelectedModuleChanged(false);
  RefreshLetterStats();
}

LRESULT CRudevUvedTool::OnLButtonUp(WPARAM wParam, LPARAM lParam) {
  try {
    return ButtonUpStep(wParam, lParam);
  } catch (const std::exception&) {
    CActivityLog::Global().LogCommand("Exception handled");
    return 0;
  }
}

// Returns 0 when the letter is locked or work is in progress, leaving the drag states as they are,
// and 1 once the release is handled. The states are tested in order and only the first match runs,
// so the order of the branches sets their priority.
LRESULT CRudevUvedTool::ButtonUpStep(WPARAM flags, LPARAM lParam) {
  (void)flags;
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (runs) runs->MarkStartModules(false);
  m_IntervalStart = m_LastMouseTick = GetTickCount() ? GetTickCount() : 1;
  RegisterFreehandIdleHandler();
  if (m_pLetter && CBaseGraphic::IsLocked(m_pLetter)) return 0;
  Step("Button up");
  if (m_BusyCount > 0) {
    Step("Long processing - ignore button up");
    return 0;
  }
  if (m_pEditor) {
    m_CursorPoint = m_pEditor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    m_CursorCopy = m_CursorPoint;
  }
  m_MoveCount = 0;
  ReleaseCapture();
  const float moved = PixelsToLayout(kMovedPixels);
  // Each axis is tested alone: 1.9 pixels both across and down is not a move, though the diagonal
  // is longer than 2.
  const bool hasMoved = std::fabs(m_CursorPoint.x - m_PressPoint.x) >= moved ||
                        std::fabs(m_CursorPoint.y - m_PressPoint.y) >= moved;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const bool psMode = bar && bar->GetPowerSupplyMode();
  // The drag's pending step of a reversed run, when the drag changed
  // nothing: the run back as it was.
  const auto dropDragAction = [this] {
    // Reversing a second time restores the run's direction; the action is then destroyed without a
    // commit, so no undo step remains.
    if (m_DragReversed && m_pCurModule && m_pCurModule->GetRun()) m_pCurModule->GetRun()->Reverse();
    m_pDragAction.reset();
    m_DragReversed = 0;
  };
  if (m_MeasureState != 0) {
    m_MeasureState = 1;
  } else if (m_ParallelGrabPending) {
    Step("Button up - Clicked on parallel line");
    m_ParallelGrabPending = 0;
    if (m_GrabbedParallelIndex >= 0) PickParallelLine(m_CursorCopy, true, false, true);
  } else if (m_ShiftingParallel) {
    Step("Button up - Shifting parallel angle lines");
    m_ShiftingParallel = 0;
    if (IsGridActive()) ParallelLines.clear();
    CreateParallelGuidePaths(m_GuideLine.angle, false, false);
  } else if (m_KnifeLineGrab == 3 || m_KnifeLineGrab == 4) {
    Step(m_KnifeLineGrab == 3 ? "Button up - knife drag start" : "Button up - knife drag end");
    RecordKnifeLineMove();
    RebuildKnifeLines();
  } else if (m_SwallowRelease) {
    m_SwallowRelease = 0;
  } else if (m_BoxSelecting) {
    // Cleared first, so a box that caught nothing leaves no older runs on the clipboard.
    m_pRunClipboard.reset();
    if (runs) {
      std::unique_ptr<CLEDRuns> copied = runs->CloneSelectedRuns();
      if (copied && copied->GetCount() > 0) m_pRunClipboard = std::move(copied);
    }
  } else if (m_Rotating) {
    Step("Button up - rotating");
    if (m_pCurModule && !m_pRotationPivot) {
      Step("Button up - single rotating");
      CLEDModule* m = m_pCurModule;
      CLEDRun* run = m->GetRun();
      const CLEDModule* prev = run ? run->GetPrevModule(m) : nullptr;
      const CLEDModule* next = run ? run->GetNextModule(m) : nullptr;
      // When neither neighbour is turned, the whole angle is folded into forward_angle; a missing
      // neighbour counts as unturned. GetAngle must be read before rotation_angle is zeroed.
      if (!(prev && prev->rotation_angle != 0) && !(next && next->rotation_angle != 0)) {
        m->forward_angle = m->GetAngle();
        m->rotation_angle = 0;
      }
      const bool changed = m->forward_angle != m_RotationStartModule.forward_angle ||
                           m->rotation_angle != m_RotationStartModule.rotation_angle;
      if (m_pDragAction) {
        // A run reversed during the drag is a change even if the angles ended where they began.
        // After release the reset does nothing; otherwise it discards the action.
        if (changed || m_DragReversed) m_pDragAction.release()->Commit();
        m_pDragAction.reset();
        m_DragReversed = 0;
      } else if (changed) {
        RecordModuleChange(m, m_RotationStartModule);
      }
    } else if (!m_Selection.empty()) {
      Step("Button up - multiple rotating");
      CActionGroupScope group("Rotate Selection", __LINE__, kSourceFile);
      // Modules and their starting copies are paired by index, so the loop stops at the shorter
      // list. Modules whose rotation is unchanged add no action.
      for (std::size_t i = 0; i < m_Selection.size() && i < m_RotationCopies.size(); ++i)
        if (m_Selection[i]->rotation_angle != m_RotationCopies[i].rotation_angle)
          RecordModuleChange(m_Selection[i], m_RotationCopies[i]);
    }
  } else if (m_DraggingSelection) {
    Step("Button up - dragging");
    if (m_pCurModule && !HasSelection()) {
      Step("Button up - dragging - single");
      CLEDModule* m = m_pCurModule;
      if (hasMoved) {
        if (m_pDragAction) {
          m_pDragAction.release()->Commit();
          m_DragReversed = 0;
        } else {
          RecordModuleChange(m, m_DragStartModule);
        }
        RefreshLetterStats();
      } else {
        // Moves below the threshold may already have shifted the module slightly, so its starting
        // position and angles are put back before the geometry is rebuilt.
        m->x = m_DragStartModule.x;
        m->y = m_DragStartModule.y;
        m->forward_angle = m_DragStartModule.forward_angle;
        m->rotation_angle = m_DragStartModule.rotation_angle;
        m->InvalidateCaches();
        m->UpdateGeometry(LetterScale());
        dropDragAction();
      }
    } else {
      Step("Button up - dragging - multiple");
      if (hasMoved) {
        // A filled clipboard means copies were being dragged: they become a run of their own, and
        // no move is recorded for the originals.
        if (!m_ModuleClipboard.empty()) {
          CommitSelectionCopy();
        } else if (runs) {
          CActionGroupScope group("Move Module Selection", __LINE__, kSourceFile);
          for (std::size_t i = 0; i < m_Selection.size() && i < m_DragStartPositions.size(); ++i) {
            CLEDModule* m = m_Selection[i];
            CLEDRun* run = m->GetRun();
            if (!run) continue;
            // The module is already at its new place, so the old position comes from the list
            // saved at the start of the drag.
            AddAction(new CMoveLEDModuleAction(m_pLetter, runs->IndexOf(run), run->IndexOfModule(m),
                                               *m, m_DragStartPositions[i].x,
                                               m_DragStartPositions[i].y, "Move LED Module"),
                      __LINE__, kSourceFile);
          }
        }
        RefreshLetterStats();
      } else {
        Step("Button up - dragging - multiple - no move");
        m_ModuleClipboard.clear();
        m_pCurModule = nullptr;
        m_NodeTrail.clear();
      }
    }
    Refresh();
  } else if (psMode && m_PSBoxSelecting) {
    Step("Button up - PS mode - box selecting");
    m_PSBoxSelecting = 0;
  } else if (m_ClickAddArmed) {
    Step("Button up - add drag run");
    AddDragRun();
  } else if (m_ParallelMode != 0) {
    PickParallelLine(m_CursorCopy, true, false, false);
  }
  // An action still held here was not committed by any branch, so the reversal that came with it
  // is undone too.
  if (m_pDragAction) dropDragAction();
  // Every handled release ends all drag states.
  m_pPSDragGraphic = nullptr;
  // The resets wait until the branches are done, because those read these states: AddDragRun needs
  // m_ShiftAtPress and m_CenterPoints, and rotating needs the pivot.
  m_KnifeLineGrab = 0;
  m_ShiftAtPress = m_DraggingPS = m_Rotating = m_DraggingSelection = m_BoxSelecting = 0;
  m_ClickAddArmed = 0;
  m_CenterPoints.clear();
  m_RotationHitCode = kHitNone;
  m_pRotationPivot = nullptr;
  if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor)) UpdateAllPowerSupplies(*parts, psMode);
  m_StrokeHits.clear();
  m_StrokeEdgeHits.clear();
  Redraw();
  return 1;
}
