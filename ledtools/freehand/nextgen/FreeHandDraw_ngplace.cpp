// The radars of the freehand LED tool's next-generation placement and the
// radar walk that places the next module of a run.
#include <algorithm>
#include <cmath>

#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/logs/ActivityLog.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "graphics/host/UserInterrupt.h"
#include "led/freehand/AddModuleToRunAction.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/nextgen/NGPlaceState.h"
#include "ledtools/freehand/nextgen/NGPopDB.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr double kDegrees = 57.29577950560105;
constexpr double kStrokeJoin = 1.0471975513333334;     // 60 degrees
constexpr double kEdgeSector = 1.658062789611111;      // 95 degrees
constexpr double kOppositeStart = 2.7925268035555555;  // 160 degrees
constexpr double kOppositeStep = 2.0943951026666667;   // 120 degrees
constexpr float kFirstStep = 0.2f;
constexpr float kStepGrowth = 1.5f;
constexpr int kCentreNodes = 20000;
constexpr DWORD kInvert = 0x550009;
constexpr UINT kEscape = 27;

}  // namespace

// ---- The placement state and the radars.

NGPlaceState* CRudevUvedTool::GetNGPlaceState(CLEDModule* module) {
  if (!pNGPlaceState)
    pNGPlaceState =
        std::make_unique<NGPlaceState>(module ? module : &m_Module, m_pLetter, &m_Radar, this);
  NGPlaceState& state = *pNGPlaceState;
  // The state lives as long as the tool, the letter and its modules may
  // not: a new letter gets its own outline, and a module no longer among
  // the letter's (deleted, or replaced by an undo step) gives way to the
  // tool's module.
  if (state.pGraphic != m_pLetter) {
    state.pGraphic = m_pLetter;
    state.OutlineArray = VECARRAY();
    state.Radars.clear();
  }
  const CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (state.module && state.module != &m_Module && (!runs || !runs->ContainsModule(state.module)))
    state.module = &m_Module;
  return &state;
}

CRudevUvedTool::CNGPopDB* CRudevUvedTool::EnsureNGPopDB(NGPlaceState* state, CLEDModule* module) {
  if (!state) return nullptr;
  if (!state->pPopDB) state->pPopDB = new CNGPopDB(state, module);
  pNGPopDB = state->pPopDB;
  return pNGPopDB;
}

void CRudevUvedTool::ProbeRadarsAt(CLEDModule* module, const FPOINT& point) {
  NGPlaceState* state = GetNGPlaceState(module);
  EnsureNGPopDB(state, module);
  const float height = m_pLetter ? m_pLetter->GetBoundsHeight() : 0.0f;
  state->BuildRadars(CLEDModule::GetMaxCenterToCenter(module), 0.2f * height, point, m_pCurModule);
  Redraw();
}

void CRudevUvedTool::ToggleRadarProbe() {
  RadarProbe = RadarProbe ? 0 : 1;
  NGPlaceCount = 0;
  if (RadarProbe) {
    GetNGPlaceState(m_pCurModule)->AddWireObstacles(nullptr);
    ProbeRadarsAt(nullptr, m_CursorPoint);
  } else if (pNGPopDB) {
    // The state and its pop DB stay; only the radars go, so nothing more
    // is drawn.
    pNGPopDB->Clear();
    Redraw();
  }
}

// ---- The radar walk.

bool CRudevUvedTool::EscapeWaiting() {
  // Peek first: only an Escape is taken off the queue, any other key stays
  // queued for its window.
  if (!CheckUserInterrupt(kEscape, PM_NOREMOVE, WM_KEYDOWN, false)) return false;
  CheckUserInterrupt(kEscape, PM_REMOVE, WM_KEYDOWN, false);
  return true;
}

void CRudevUvedTool::CommitNGModule(CLEDModule* module, bool selectRun) {
  if (!module || !m_pLetter) return;
  CLEDRun* run = m_pCurRun ? m_pCurRun : CLEDModule::GetRun(m_pCurModule);
  if (!run) return;
  CLEDModule& copy = run->AddModuleCopy(*module);
  m_pCurRun = run;
  m_pCurModule = &copy;
  copy.UpdateGeometry(1.0f);
  // During a walk of several letters the action waits for its letter's
  // turn in the undo record.
  if (m_pNGWalk)
    m_pNGWalk->additions.push_back(NGAddition{m_pLetter, run, copy});
  else
    (new CAddModuleToRunAction(m_pLetter, run, copy))->Commit();
  if (selectRun) {
    run->SetModulesSelected(true);
    RebuildSelection();
    MakeUniformSelection(true);
    ClearSelection();
  }
  m_pCurModule = &copy;
  OnSelectedModuleChanged(false);
}

bool CRudevUvedTool::NGPlaceNextModule(CLEDModule* module, bool restart) {
  if (!module) {
    AppMessageBox(TranslateText("Select a module first."), nullptr, MB_ICONWARNING | MB_OK);
    return false;
  }
  NGPlaceState* state = GetNGPlaceState(module);
  EnsureNGPopDB(state, module);
  for (NGRadar& radar : state->Radars) radar.flags &= ~NGR_CHOSEN;
  if (restart) {
    NGPlaceCount = 0;
    state->PreviewReachable = false;
    NGLastPlace = FPOINT(0, 0);
    state->EdgeMode = 0;
    state->EdgeDistance = 0;
  }
  if (NGPlaceCount == 0) state->PreviewModule.Assign(m_Module);
  CLEDModule* last = NGPlaceCount == 0 ? module : &state->PreviewModule;
  const FPOINT lastAt = last->GetCenter();
  CRealWnd* view = m_pEditor;
  if (view) view->PatBltSquare(lastAt, 6, kInvert, false);
  m_CursorPoint = lastAt;
  if (FindCenterPathPoint(false, nullptr, true, kCentreNodes, true, kOppositeStart, 30.0)) {
    const double width =
        m_Radar.m_Hits.empty()
            ? 0.0
            : 2.0 * m_SnapPoint.DistanceTo(FPOINT(m_Radar.m_Hits[0].x, m_Radar.m_Hits[0].y));
    NGLog("NGPlaceNextModule: STROKE WIDTH: %f", width);
    state->EdgeMode = 0;
  }
  const float height = m_pLetter ? m_pLetter->GetBoundsHeight() : 0.0f;
  state->BuildRadars(last->GetMaxCenterToCenter(), 0.2f * height, lastAt, last);
  NGLog("--");

  std::stable_sort(state->Radars.begin(), state->Radars.end(),
                   [](const NGRadar& a, const NGRadar& b) { return a.distance < b.distance; });
  CLEDModule before;
  before.Assign(state->PreviewModule);
  // Only a preview of this walk that the wire reaches from the run's last
  // module may be placed: with none since the last module placed, the
  // preview holds the tool's module as it stood (the template, or a copy of
  // the module just placed), and placing it laid a module at the
  // template's place or on top of the last one, at every step.
  const bool beforePlaceable = NGPlaceCount > 0 && state->PreviewReachable;
  // The walk cannot go on from here: the placeable preview becomes the
  // run's last module, and the walk ends. A module whose centre is closer
  // to the one before it than a module's length lies on part of it, and
  // the walk's last module never does: a last preview that would is left
  // out, and where the walk ends with nothing to place, a last module this
  // walk placed so close to the one before is taken back (its undo action
  // is still waiting in the walk's list).
  const auto overlaps = [](const CLEDModule& a, const CLEDModule& b) {
    return a.GetCenter().DistanceTo(b.GetCenter()) < std::max(a.GetLength(), b.GetLength());
  };
  auto endWalk = [&](const char* why) {
    if (beforePlaceable && m_pCurModule && overlaps(*m_pCurModule, before)) {
      NGLog("NGPlaceNextModule: last preview left out: it would overlap the last module");
    } else if (beforePlaceable) {
      before.ClearFlags(LED_MOD_START);
      CommitNGModule(&before, false);
      NGLastPlace = before.GetCenter();
    } else if (m_pNGWalk && !m_pNGWalk->additions.empty() && m_pCurRun &&
               m_pCurRun->GetLastModule() == m_pCurModule) {
      const NGAddition& added = m_pNGWalk->additions.back();
      CLEDModule* previous = m_pCurRun->GetPrevModule(m_pCurModule);
      if (added.run == m_pCurRun && previous && overlaps(*previous, *m_pCurModule)) {
        NGLog("NGPlaceNextModule: last module taken back: it overlaps the one before");
        CAddModuleToRunAction takeBack(added.graphic, added.run, added.module);
        takeBack.Undo();
        m_pNGWalk->additions.pop_back();
        m_pCurModule = previous;
        OnSelectedModuleChanged(false);
      }
    }
    NGPlaceCount = 0;
    state->PreviewReachable = false;
    Redraw();
    NGLog("NGPlaceNextModule: ending: %s", why);
    return false;
  };
  const double lastAngle = last->GetForwardAngle();

  // The longest radar within a quarter turn of the last direction.
  NGRadar* chosen = nullptr;
  const int count = static_cast<int>(state->Radars.size());
  for (int i = count - 1; i >= 0; --i) {
    NGRadar& radar = state->Radars[static_cast<std::size_t>(i)];
    const double diff = std::fabs(AngleDifference(lastAngle, radar.angle));
    if (!(diff < kHalfPi)) continue;
    NGLog(
        "NGPlaceNextModule: longest radar: angle %f dist %f, diff %f i %d of %d, "
                   "lastToUseAngle %f",
                   radar.angle * kDegrees, radar.distance, diff * kDegrees, radar.index, count,
                   lastAngle * kDegrees);
    radar.flags |= NGR_CHOSEN;
    state->ChosenRadar = radar;
    if (view) {
      view->PatBltSquare(radar.origin, 8, kInvert, false);
      view->PatBltSquare(radar.end, 6, kInvert, false);
    }
    if (last->GetLength() > radar.distance) {
      // The stroke ends within the module's length: the last preview is
      // the run's last module.
      NGLog(
          "NGPlaceNextModule: ending at 'stroke end' : lt.distance %f  "
                     "pLastToUse->Length() = %f",
                     radar.distance, last->GetLength());
      return endWalk("stroke end");
    }
    chosen = &radar;
    break;
  }
  // No radar ahead: the next step would find none either.
  if (!chosen) return endWalk("no radar within a quarter turn");
  const NGRadar radar = *chosen;

  if (std::fabs(AngleDifference(lastAngle, radar.angle)) > kStrokeJoin) {
    state->EdgeMode = 1;
    state->EdgeDistance = 0;
    NGLog("NGPlaceNextModule: STROKE JOIN DETECT");
  }
  float step = kFirstStep;
  double wireLength = 0;
  double wireMiss = 0;
  // Whether the wire reaches the preview from the run's last module; a
  // preview on that module's own place would lie on top of it.
  auto previewReachable = [&]() {
    const bool wired =
        CanWireModules(m_pCurModule, &state->PreviewModule, 1.0f, &wireLength, &wireMiss);
    const bool onLast =
        m_pCurModule && m_pCurModule->GetCenter() == state->PreviewModule.GetCenter();
    return wired && !onLast;
  };

  // Commits the preview as it stood before this step: the next preview
  // would be out of the wire's reach. Where that preview was not placeable
  // (none yet, or one still too close to the last module), nothing is
  // committed and the walk goes on from the new preview.
  auto commitBefore = [&](const char* format) {
    if (!beforePlaceable) return false;
    NGLog(format, m_pCurModule ? m_pCurModule->DistanceTo(state->PreviewModule) : 0.0f,
                     wireLength, wireMiss);
    // The module the wire no longer reaches from, and the preview beyond it.
    for (CLEDModule* shown : {m_pCurModule, &state->PreviewModule}) {
      if (!shown) continue;
      shown->DrawBody(m_pLetter, 1.0f);
      shown->DrawDirectionLine(m_pLetter, 2.0f);
    }
    before.ClearFlags(LED_MOD_START);
    CommitNGModule(&before, false);
    NGPlaceCount = 0;
    NGLastPlace = before.GetCenter();
    m_Module.Assign(before);
    state->PreviewReachable = false;
    Redraw();
    return true;
  };

  if (state->EdgeMode) {
    NGLog("NGPlaceNextModule: EDGE MODE");
    const FPOINT p0 = lastAt + FPOLAR(lastAngle, step);
    const MagNode edge = state->FindEdgeNode(AddAngles(lastAngle, kEdgeSector), lastAngle, p0);
    NGLog(
        "NGPlaceNextModule: (edge) angle change: %f",
        std::fabs(AngleDifference(edge.oppAngle, AddAngles(lastAngle, kHalfPi))) * kDegrees);
    const FPOINT edgeAt(edge.x, edge.y);
    if (state->EdgeDistance == 0) state->EdgeDistance = p0.DistanceTo(edgeAt);
    const FPOINT p = edgeAt + FPOLAR(edge.oppAngle, static_cast<float>(-state->EdgeDistance));
    if (view) {
      view->PatBltSquare(p, 8, kInvert, false);
      view->PatBltSquare(edgeAt, 8, kInvert, false);
    }
    state->PreviewModule.x = p.x;
    state->PreviewModule.y = p.y;
    state->PreviewModule.forward_angle = AngleDifference(edge.oppAngle, kHalfPi);
    const bool reachable = previewReachable();
    if (reachable ||
        !commitBefore(
            "NGPlaceNextModule: (edge) adding new module: dist %f, wireLen %f  wireMiss %f")) {
      state->PreviewReachable = reachable;
      Redraw();
      NGLastPlace = state->PreviewModule.GetCenter();
      ++NGPlaceCount;
    }
    return true;
  }

  double newAngle = 0;
  for (;;) {
    newAngle = MidAngle(radar.angle, lastAngle);
    const FPOINT p = lastAt + FPOLAR(newAngle, step);
    if (NGWalkCancelled()) return false;
    state->LastRadarSegment[0] = radar.origin;
    state->LastRadarSegment[1] = radar.end;
    NGLog("NGPlaceNextModule: longest angle: %f, NGLastPlace %f,%f",
                     radar.angle * kDegrees, NGLastPlace.x, NGLastPlace.y);
    m_CursorPoint = p;
    // No centre point ahead: the next step would look from the same place
    // and find none either.
    if (!FindCenterPathPoint(false, nullptr, true, kCentreNodes, true, kOppositeStep, 30.0))
      return endWalk("no centre path point ahead");
    if (view) view->PatBltSquare(m_SnapPoint, 6, kInvert, false);
    NGLog("NGPlaceNextModule: FindCenterPathPoint(): angle %f  at %f,%f", m_StrokeAngle,
                     m_SnapPoint.x, m_SnapPoint.y);
    if (std::fabs(AngleDifference(m_StrokeAngle, newAngle)) > kHalfPi)
      m_StrokeAngle = AddAngles(m_StrokeAngle, kPi);
    state->PreviewModule.x = m_SnapPoint.x;
    state->PreviewModule.y = m_SnapPoint.y;
    state->PreviewModule.forward_angle = m_StrokeAngle;
    const double newToLast = radar.origin.AngleTo(m_SnapPoint);
    if (std::fabs(AngleDifference(newToLast, newAngle)) > kHalfPi) {
      step *= kStepGrowth;
      NGLog("NGPlaceNextModule: back step, newToLastAngle %f", step);
      continue;
    }
    if (NGLastPlace.x != 0 && NGLastPlace.y != 0) {
      const double fromLast = m_SnapPoint.DistanceTo(NGLastPlace);
      NGLog("NGPlaceNextModule: distFromLast %f", fromLast);
      const FPOINT selected = m_pCurModule ? m_pCurModule->GetCenter() : lastAt;
      const double lastDist = selected.DistanceTo(NGLastPlace);
      const double newDist = selected.DistanceTo(m_SnapPoint);
      if (step * 0.5 > fromLast || lastDist > newDist) {
        step *= kStepGrowth;
        NGLog("NGPlaceNextModule: trying larger step of %f - newDist %f, lastDist %f",
                         step, newDist, lastDist);
        continue;
      }
    }
    break;
  }

  const bool reachable = previewReachable();
  if (!reachable &&
      commitBefore("NGPlaceNextModule: adding new module: dist %f, wireLen %f  wireMiss %f"))
    return true;
  NGLog("NGPlaceNextModule: PreviewModule.ForwardAngle: %f",
                   state->PreviewModule.GetForwardAngle() * kDegrees);
  if (std::fabs(AngleDifference(m_StrokeAngle, newAngle)) > kHalfPi) {
    state->PreviewModule.Reverse();
    NGLog(
        "NGPlaceNextModule: flipped forward angle: %f based on diff2: %f, newAngle "
                   "%f, StrokeAngle %f",
                   state->PreviewModule.GetForwardAngle() * kDegrees,
                   std::fabs(AngleDifference(lastAngle, radar.angle)) * kDegrees,
                   newAngle * kDegrees, m_StrokeAngle * kDegrees);
  }
  m_Module.Assign(state->PreviewModule);
  NGLastPlace = state->PreviewModule.GetCenter();
  state->PreviewReachable = reachable;
  ++NGPlaceCount;
  Redraw();
  return true;
}
