// The freehand tool's mouse move: without the button it keeps the preview
// module under the cursor, snapped to the editor's guides, to a guide
// node or to the stroke measured at the cursor, and shows the Shift join
// and range targets; with the button down it carries on the drag that the
// press started (modules moved or turned, a run drawn, a power supply,
// knife-line ends and parallel lines moved, the rubber bands).
#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "editor/PartEditor.h"
#include "editor/guides/Guideline.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/fpolar.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/tool/HandToolHelpers.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"

using handtool::Step;

namespace {

// Turns each mouse move into a step of the drag in progress or a new place for the preview module
// m_Module. MouseMoveStep tests the modes in a fixed order: measuring, selection drag, parallel
// lines, knife lines, power supplies and box selection, most of which return at once. In the
// common part guides are tried before guide nodes and nodes before the stroke measurement; each
// leaves its result in m_SnapPoint and m_StrokeAngle, which PlacePreview or DragModules then
// apply. The cursor is in layout coordinates, module positions are in letter coordinates.
constexpr double kDegree = kPi / 180.0;
constexpr int kNearestGuideNodes = 100;
// A drag starts once the cursor left the press point by more than this.
constexpr float kDragStartPixels = 2.0f;
// The free trail takes a point every this many pixels.
constexpr float kTrailStepPixels = 15.0f;
constexpr std::size_t kTrailLimit = 50;
// The oldest points are dropped in one block: when the trail reaches 51 points, 26 remain, so the
// erase does not run at every move.
constexpr std::size_t kTrailDrop = 25;
// A drawn run after the stroke measurement placed the preview far away.
constexpr double kMaxDrawTurn = 55.0 * kDegree;
constexpr float kMaxDrawSegmentPixels = 80.0f;
constexpr float kDrawStepPixels = 3.0f;
constexpr float kKnifeEndPixels = 5.0f;
// Used in place of the editor's snap distance while the preview is already held by a guide.
constexpr float kSnapTolerancePixels = 50.0f;
// A single module turned by its end goes in steps of this many degrees.
constexpr int kTurnStepDegrees = 10;
// The cursors of turning a module, of a click that inserts a module and of
// measuring.
constexpr unsigned kTurningCursor = 31021;
constexpr unsigned kInsertCursor = 31022;
constexpr unsigned kMeasuringCursor = 31024;

void ShowCursorResource(unsigned id) {
  // When the resource cannot be loaded, the cursor stays as it is.
  if (HCURSOR cursor = LoadResCursor(id)) SetCursor(cursor);
}

// Brings an angle into the range from 0 up to, but not including, a full turn: -90 degrees becomes
// 270 and 360 becomes 0. It goes one turn at a time, which suits angles that are a few turns off
// at most.
double Wrap(double a) {
  while (a < 0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  return a;
}

// Whichever of the two angles lies nearer to the reference.
double Nearer(double a, double b, double reference) {
  // The differences are taken as angles, so the jump at a full turn does not matter; on a tie the
  // first angle wins.
  return std::fabs(AngleDifference(a, reference)) <= std::fabs(AngleDifference(b, reference)) ? a
                                                                                              : b;
}

}  // namespace

// ---- Keys.

bool CRudevUvedTool::IsFreePlacementKey(WPARAM flags) const {
  // Ctrl must be held without Shift and Alt. When CtrlSnaps() is true the sense is reversed, so
  // free placement is the normal state and Ctrl alone turns it off; Ctrl with Shift then counts as
  // free again.
  const bool free = (flags & kKeyCtrl) && !(flags & kKeyShift) && !IsAltDown();
  return CtrlSnaps() ? !free : free;
}

bool CRudevUvedTool::IsAltOnly(WPARAM flags) const {
  // Alt is asked from the keyboard, since the flags of a mouse message carry Ctrl and Shift but
  // not Alt.
  return IsAltDown() && !(flags & (kKeyShift | kKeyCtrl));
}

// ---- Queries.

CLEDRun* CRudevUvedTool::FindNearestRun(float x, float y, float maxDistance) const {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return nullptr;
  CLEDRun* best = nullptr;
  // Compares squares to match GetNearestModuleDistanceSq: a limit of 3 becomes 9. A limit of 0 or
  // less means no limit. A module exactly at the limit does not count, and on a tie the earlier
  // run stays.
  double bestSq = maxDistance > 0 ? static_cast<double>(maxDistance) * maxDistance : 1e300;
  for (int i = 0; i < runs->GetCount(); ++i) {
    CLEDRun* run = runs->GetAt(i);
    if (!run || run->GetModuleCount() == 0) continue;
    const double d = run->GetNearestModuleDistanceSq(FPOINT(x, y));
    if (d < bestSq) {
      bestSq = d;
      best = run;
    }
  }
  return best;
}

CMagNodeArray CRudevUvedTool::NearestGuideNodes(const FPOINT& point, int count, int stroke,
                                                int notStroke) const {
  // Sorts a copy, because the order of OrigClearanceInline is the order of the path and
  // DrawHandles joins neighbouring nodes with lines.
  CMagNodeArray sorted = OrigClearanceInline;
  for (MagNode& n : sorted) {
    const double dx = static_cast<double>(n.x) - point.x;
    const double dy = static_cast<double>(n.y) - point.y;
    // dist holds the squared distance, which is enough for sorting.
    n.dist = dx * dx + dy * dy;
  }
  // A stable sort keeps nodes at equal distance in their path order, so the choice does not
  // flicker between them.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const MagNode& a, const MagNode& b) { return a.dist < b.dist; });
  CMagNodeArray out;
  // The count limits the nodes looked at, not those returned. With a count of 100, of which 30 lie
  // on the wanted stroke, at most 30 come back; a stroke whose nodes are all farther away gives an
  // empty list. A stroke argument of 0 switches that filter off.
  const std::size_t limit = std::min(sorted.size(), static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < limit; ++i) {
    const MagNode& n = sorted[i];
    if (stroke != 0 && n.strokeOrd != stroke) continue;
    if (notStroke != 0 && n.strokeOrd == notStroke) continue;
    // Drops a node equal to the one just taken; equal nodes that are not neighbours in the result
    // stay.
    if (!out.empty() && out.back() == n) continue;
    out.push_back(n);
  }
  return out;
}

void CRudevUvedTool::UpdatePSBox(float x, float y) {
  m_PSBox = handtool::Spanned(m_PSBoxStart, FPOINT(x, y));
}

// Selects the modules inside the power-supply box across the listed graphics and reports whether
// this pass switched a module on. The caller updates the power supplies on true.
bool CRudevUvedTool::SelectInPSBox(WPARAM flags) {
  bool changed = false;
  for (int i = 0; i < m_PSGraphics.GetSize(); ++i) {
    CGraphic* g = CBaseGraphic::GetAsPartSafe(m_PSGraphics.GetAt(i));
    CLEDRuns* runs = g ? g->LEDParams.Runs : nullptr;
    if (!runs) continue;
    FPOINT a, b;
    g->LayoutToLocalInto(FPOINT(m_PSBox.left, m_PSBox.bottom), a);
    g->LayoutToLocalInto(FPOINT(m_PSBox.right, m_PSBox.top), b);
    // Module centres are in each graphic's own coordinates, so the box is converted per graphic.
    // Spanned puts the two converted corners in order again, as the conversion can swap the sides.
    const FRECT box = handtool::Spanned(a, b);
    // Without Shift the old selection goes first, so a module that was selected before and is
    // caught again counts as changed.
    if (!(flags & kKeyShift)) runs->SetModulesSelected(false);
    for (CLEDModule* m : runs->GetModuleList()) {
      if (!handtool::InRect(box, m->GetCenter())) continue;
      // With Ctrl the box takes single modules; otherwise one caught module selects its whole run,
      // and a module without a run is left alone.
      if (m_PSBoxWithCtrl) {
        changed = changed || !m->IsSelected();
        m->SetSelected(true);
      } else if (CLEDRun* run = m->GetRun()) {
        for (int k = 0; k < run->GetModuleCount(); ++k) {
          changed = changed || !run->GetModule(k)->IsSelected();
          run->GetModule(k)->SetSelected(true);
        }
      }
    }
  }
  return changed;
}

void CRudevUvedTool::RedrawPreview() {
  // m_NoRedraw holds back the repaint; the preview's new position is kept and appears with the
  // next paint.
  if (m_NoRedraw) return;
  if (m_pEditor) m_pEditor->InvalidateAll();
}

// Moves the preview module to a layout point. The heading is a proposal: when the current run has
// a last module, OrientModule may still turn the preview to fit it.
void CRudevUvedTool::PlacePreview(const FPOINT& point, double heading) {
  const FPOINT local = LayoutToLetter(point);
  m_Module.x = local.x;
  m_Module.y = local.y;
  m_Module.SetAngle(Wrap(heading));
  // The stroke number travels with the preview, because SnapToGuideNode filters by
  // m_Module.inline_ordinal while the button is down.
  m_Module.inline_ordinal = m_CurrentStroke;
  m_Module.UpdateGeometry(LetterScale());
  // The preview turns to continue the current run's wire.
  if (m_pCurRun && m_pCurRun->GetLastModule()) {
    CLEDRun::OrientModule(&m_Module, m_pCurRun->GetLastModule());
    // The geometry is computed a second time, since the turn made by OrientModule would otherwise
    // leave corners and end points at the old angle.
    m_Module.UpdateGeometry(LetterScale());
  }
}

// ---- The guide-node snap.

bool CRudevUvedTool::SnapToGuideNode(const FPOINT& point, bool drawing, bool dragging) {
  // Tells drawing a run from dragging an existing module; both come with the drawing argument set,
  // but drawing a run is bound more tightly to its stroke.
  const bool drawingRun = m_ClickAddArmed && drawing && !dragging;
  // At least ten pixels whatever the zoom, or a little more than one step when that is longer.
  const float reach = std::max(PixelsToLayout(10.0f), 1.1f * m_StepLength);
  const CMagNodeArray nodes =
      NearestGuideNodes(point, kNearestGuideNodes, drawing ? m_Module.inline_ordinal : 0, 0);
  if (nodes.empty()) return false;
  // From here on a refusal leaves no valid current node; the new one is stored after the last test
  // has passed.
  m_CurrentNodeValid = 0;
  m_PreviewOnNode = 0;
  MagNode candidate = nodes.front();
  bool onStroke = false;
  if (drawing) {
    // The nodes come nearest first, so the first match is the nearest on the current stroke. The
    // limit of 120 degrees keeps the run from jumping to a part of the same path that heads back
    // the other way.
    for (const MagNode& n : nodes) {
      if (n.strokeOrd == m_CurrentStroke &&
          std::fabs(AngleDifference(n.a, m_CurrentNode.a)) < 120.0 * kDegree) {
        candidate = n;
        onStroke = true;
        break;
      }
    }
  }
  if (drawingRun && m_CurrentStroke != 0 && !onStroke) return false;
  const FPOINT at(candidate.x, candidate.y);
  // A node also counts when the cursor lies across the path from it: with candidate.n at 90
  // degrees, bearings between 70 and 110 or between 250 and 290 pass.
  const double toPoint = at.AngleTo(point);
  const bool alongCross =
      std::fabs(AngleDifference(toPoint, candidate.n)) < 20.0 * kDegree ||
      std::fabs(AngleDifference(toPoint, Wrap(candidate.n + kPi))) < 20.0 * kDegree;
  const double size = std::max(m_LetterBounds.Width(), m_LetterBounds.Height());
  // Closeness, the same stroke or a position across the path is enough by itself. Unless a run is
  // being drawn, the node must also lie within half the letter's larger side: for bounds of 200 by
  // 100 a node 100 away is refused.
  const bool accepted = (at.DistanceTo(point) < reach || onStroke || alongCross) &&
                        (drawingRun || at.DistanceTo(point) < size * 0.5);
  if (!accepted) return false;
  // Drawing continues a stroke that was picked up before. Without one the caller falls back to the
  // stroke measurement.
  if (drawingRun && m_CurrentStroke == 0) return false;
  m_SnapPoint = at;
  const CLEDModule* from = nullptr;
  if (m_pCurModule) {
    from = m_pCurModule;
    if (drawing && m_pCurRun) {
      // A dragged module is oriented from its predecessor in the run, since its own position
      // changes with the drag and gives no stable direction.
      if (CLEDModule* before = m_pCurRun->GetPrevModule(m_pCurModule)) from = before;
    }
  }
  if (from) {
    const double toward = LetterToLayout(from->GetCenter()).AngleTo(point);
    // A path can be followed both ways. The way that leads on from the reference module is taken,
    // which keeps the run's direction.
    m_StrokeAngle = Nearer(candidate.a, Wrap(candidate.a + kPi), toward);
  } else {
    m_StrokeAngle = candidate.a;
  }
  m_CurrentStroke = candidate.strokeOrd;
  m_CurrentNode = candidate;
  m_CurrentNodeValid = 1;
  return true;
}

// ---- The selection drag.

void CRudevUvedTool::DragModules(WPARAM flags, const FPOINT& point) {
  if (!m_pLetter) return;
  // The distance is measured from the press point at each call, so a cursor that comes back to
  // within two pixels on both axes causes no step.
  const float start = PixelsToLayout(kDragStartPixels);
  if (!(std::fabs(point.x - m_PressPoint.x) > start || std::fabs(point.y - m_PressPoint.y) > start))
    return;
  const float scale = LetterScale();
  const FPOINT local = LayoutToLetter(point);
  const bool ctrl = (flags & kKeyCtrl) != 0;
  if (HasSelection()) {
    // The shift since the last step. m_DragOrigin is moved on at the end of each step, so the
    // shifts add up to the whole drag.
    const FPOINT delta(local.x - m_DragOrigin.x, local.y - m_DragOrigin.y);
    if (m_Rotating && m_pRotationPivot) {
      // The pivot's grabbed end follows the cursor; the others turn alike.
      const FPOINT c = m_pRotationPivot->GetCenter();
      double target = c.AngleTo(local);
      // The cursor holds the back end, so the module's forward direction points the opposite way.
      if (m_RotationHitCode == kHitBackEnd) target = Wrap(target + kPi);
      target = SnapAngle(target, 1);
      const double turn = AngleDifference(target, m_pRotationPivot->GetAngle());
      for (CLEDModule* m : m_Selection) {
        // Each module turns about its own centre by the same amount. With the pivot at 30 degrees
        // and a target of 50, every selected module gains 20 degrees and the positions stay.
        m->rotation_angle = Wrap(m->rotation_angle + turn);
        m->InvalidateCaches();
        m->UpdateGeometry(scale);
      }
    } else if (ctrl || !m_ModuleClipboard.empty()) {
      // The first Ctrl step makes the copies and leaves the originals in place. Once the clipboard
      // is filled, the branch is taken even with Ctrl released.
      if (m_ModuleClipboard.empty()) {
        m_CopyOffset = FPOINT(m_CopyOffset.x + delta.x, m_CopyOffset.y + delta.y);
        for (CLEDModule* m : m_Selection) {
          auto copy = std::make_unique<CLEDModule>(*m);
          // The copy takes over the original's run pointer but is not in that run's list, so the
          // link must be cut.
          copy->Run = nullptr;
          copy->x += delta.x;
          copy->y += delta.y;
          copy->UpdateGeometry(scale);
          m_ModuleClipboard.push_back(std::move(copy));
        }
        // Must follow the loop, which still reads the selection.
        DeselectAll(false);
      } else {
        for (auto& copy : m_ModuleClipboard) {
          FPOINT d = delta;
          if (ctrl && m_CopyPending) {
            if (m_CopyOffset.y > m_CopyOffset.x) {
              d.x = -m_CopyOffset.x;
              m_CopyOffset.x = 0;
            } else {
              d.y = -m_CopyOffset.y;
              m_CopyOffset.y = 0;
            }
          } else {
            m_CopyOffset = FPOINT(m_CopyOffset.x + d.x, m_CopyOffset.y + d.y);
          }
          copy->x += d.x;
          copy->y += d.y;
          copy->UpdateGeometry(scale);
        }
      }
      // This return uses RedrawPreview because the letter's own modules have not changed, just the
      // copies.
      m_DragOrigin = local;
      RedrawPreview();
      return;
    } else {
      for (CLEDModule* m : m_Selection) {
        m->x += delta.x;
        m->y += delta.y;
        m->InvalidateCaches();
        m->UpdateGeometry(scale);
      }
    }
    m_DragOrigin = local;
    Redraw();
    return;
  }
  CLEDModule* module = m_pCurModule;
  if (!module) return;
  const bool free = IsFreePlacementKey(flags);
  FPOINT target = point;
  bool snapped = false;
  bool onNode = false;
  double heading = module->GetAngle();
  // Ctrl switches the guides off for a single module.
  if (!ctrl && m_pEditor) {
    if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
        parts && (parts->GetLayoutFlags() & kLayoutSnapToGuides)) {
      FPOINT out;
      const DWORD hit =
          parts->SnapToGuides(point, FPOINT(0, 0), 1.5f * parts->GetSnapDistance(), nullptr, out);
      if (hit & kGuideVertical) {
        target.x = out.x;
        // A vertical guide allows 90 or 270 degrees and takes the nearer one, so a module at 80
        // degrees goes to 90 and is not turned round. Where a horizontal guide is hit too, its
        // heading replaces this one.
        heading = Nearer(kHalfPi, 3 * kHalfPi, heading);
        snapped = true;
      }
      if (hit & kGuideHorizontal) {
        target.y = out.y;
        heading = Nearer(0.0, kPi, heading);
        snapped = true;
      }
    }
  }
  if (!snapped && !free && !module->HasFlags(LED_MOD_CENTERED) && !m_Rotating &&
      SnapToGuideNode(point, true, true)) {
    target = m_SnapPoint;
    heading = m_StrokeAngle;
    onNode = true;
  }
  if (!m_Rotating && !snapped && !onNode) {
    // FindCenterPathPoint measures at m_CursorPoint and may move it in its retry, so the point is
    // set before the call and restored after it.
    m_CursorPoint = point;
    if (FindCenterPathPoint(true, nullptr, true, 20000, false, 2.0943951026666667, 30.0) && !free) {
      target = m_SnapPoint;
      heading = m_StrokeAngle;
      onNode = true;
    }
    m_CursorPoint = point;
  }
  FPOINT at = LayoutToLetter(target);
  // Free placement keeps the distance between the cursor and the module's centre from the press;
  // in the other cases the centre goes to the target itself.
  if (free) at = FPOINT(at.x - m_GrabOffset.x, at.y - m_GrabOffset.y);
  bool changed = false;
  if (m_Rotating) {
    // The grabbed end follows the cursor in steps; the module changes only
    // when the step does.
    const FPOINT c = module->GetCenter();
    double direction = c.AngleTo(local);
    if (m_RotationHitCode == kHitBackEnd) direction = Wrap(direction + kPi);
    const double stepped = SnapAngle(direction, kTurnStepDegrees);
    const double now = SnapAngle(module->GetAngle(), kTurnStepDegrees);
    // Both angles are brought to the same steps before the comparison, so small cursor movements
    // within one step cause no update of the letter.
    if (std::fabs(AngleDifference(stepped, now)) > 1e-6) {
      module->SetAngle(stepped);
      changed = true;
    }
  } else if (module->x != at.x || module->y != at.y) {
    module->x = at.x;
    module->y = at.y;
    // Without a snap the module is moved but keeps its angle.
    if (onNode || snapped) module->SetAngle(heading);
    changed = true;
  }
  m_DragOrigin = at;
  if (!free && !m_Rotating && m_pCurRun && m_pCurRun->GetPrevModule(module))
    OrientToPreviousOf(module);
  if (changed) {
    // The caches are cleared before the geometry is rebuilt, and the letter is updated last so
    // that it sees the final position.
    module->InvalidateCaches();
    module->UpdateGeometry(scale);
    m_pLetter->Update(0, 0);
    Redraw();
  }
}

// ---- The move.

LRESULT CRudevUvedTool::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  try {
    // An exception derived from std::exception ends here, so it does not pass into the window's
    // message handling; the move is then reported as handled.
    return MouseMoveStep(wParam, lParam);
  } catch (const std::exception&) {
    CActivityLog::Global().LogCommand("Exception handled");
    return 0;
  }
}

LRESULT CRudevUvedTool::MouseMoveStep(WPARAM flags, LPARAM lParam) {
  // A tick count of 0 is replaced by 1.
  m_IntervalStart = m_LastMouseTick = GetTickCount() ? GetTickCount() : 1;
  CEditTool::OnMouseMove(flags, lParam);
  if (m_BusyCount > 0) return 0;
  if (m_pLetter && CBaseGraphic::IsLocked(m_pLetter)) return 0;
  const POINT pixel{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const bool alt = IsAltDown();
  // Windows can send a mouse move although the cursor has not moved; with Alt down such a message
  // is dropped.
  if (alt && pixel.x == m_LastMovePixel.x && pixel.y == m_LastMovePixel.y) return 0;
  const POINT previous = m_LastMovePixel;
  m_LastMoveFlags = flags;
  m_LastMovePixel = pixel;
  ShowHint(static_cast<int>(kHintCreateEditLED));
  if (m_pEditor) m_CursorPoint = m_pEditor->WindowToReal(pixel.x, pixel.y);
  // The true cursor position. The stroke measurement may shift m_CursorPoint, and later steps
  // restore it from here.
  m_CursorCopy = m_CursorPoint;
  if (m_pCurModule) m_pCurRun = m_pCurModule->GetRun();
  // The radar probe follows the cursor.
  if (RadarProbe) ProbeRadarsAt(nullptr, m_CursorPoint);
  ++m_MoveCount;
  const bool button = (flags & kKeyLeftButton) != 0;
  const bool shift = (flags & kKeyShift) != 0;
  const bool ctrl = (flags & kKeyCtrl) != 0;
  const bool multi = HasSelection();
  const bool multiDrag = m_DraggingSelection && multi && button;
  const float pixelLength = PixelsToLayout(1.0f);

  // Drags started by the press.
  bool common = false;
  if (m_MeasureState != 0) {
    if (m_MeasureState == 2) m_MeasureEnd = m_CursorCopy;
    ShowCursorResource(kMeasuringCursor);
    Redraw();
    return 0;
  }
  if (multiDrag) {
    DragModules(flags, m_CursorPoint);
    return 0;
  }
  if (m_ParallelGrabPending || m_ShiftingParallel) {
    const float dx = m_CursorPoint.x - m_ParallelGrabPoint.x;
    const float dy = m_CursorPoint.y - m_ParallelGrabPoint.y;
    // Within two pixels on both axes the press still counts as a click: the line stays and the
    // move goes on to the common part.
    if (m_ParallelGrabPending && std::fabs(dx) < 2 * pixelLength &&
        std::fabs(dy) < 2 * pixelLength) {
      common = true;
    } else {
      if (m_ParallelGrabPending) {
        m_ParallelGrabPending = 0;
        m_ShiftingParallel = 1;
        // Dragging an unselected line makes it the sole selection; dragging a selected one keeps
        // the others, so they can move together.
        if (!IsParallelSelected(m_GrabbedParallelIndex)) {
          DeselectParallelLines();
          SetParallelSelected(m_GrabbedParallelIndex, true);
        }
      }
      MoveParallelLines(dx, dy, ctrl);
      // dx and dy are steps since the last move, so the grab point has to follow the cursor.
      m_ParallelGrabPoint = m_CursorPoint;
      Redraw();
      common = true;
    }
  }
  if (!common && (m_KnifeLineGrab == 3 || m_KnifeLineGrab == 4)) {
    std::vector<KNIFELINE>* lines = KnifeLinesOfLetter();
    if (!lines || m_GrabbedKnifeLine < 0 || m_GrabbedKnifeLine >= static_cast<int>(lines->size()))
      return 0;
    KNIFELINE& line = (*lines)[static_cast<std::size_t>(m_GrabbedKnifeLine)];
    const FPOINT other = m_KnifeLineGrab == 3 ? line.End : line.Start;
    // The stroke is measured halfway between the fixed end and the cursor, a place likely to lie
    // inside the stroke. Both ends are then set to the edges found there, so the other end can
    // move as well. When no two edges are found the line stays unchanged.
    const FPOINT mid = handtool::Midpoint(other, m_CursorPoint);
    FPOINT a, b;
    if (FindStrokeNodes(a, b, mid.x, mid.y, -2.2)) {
      // The edge nearer to the cursor becomes the grabbed end, so the ends do not change places
      // during the drag.
      const bool aNearer = a.DistanceTo(m_CursorPoint) <= b.DistanceTo(m_CursorPoint);
      const FPOINT nearer = aNearer ? a : b;
      const FPOINT farther = aNearer ? b : a;
      if (m_KnifeLineGrab == 3) {
        line.Start = nearer;
        line.End = farther;
      } else {
        line.End = nearer;
        line.Start = farther;
      }
      line.Length = line.Start.DistanceTo(line.End);
    }
    Redraw();
    return 0;
  }
  if (!common && m_DraggingPS && m_pPSDragGraphic) {
    // A shift of up to 1 pixel across and 2 pixels down from the press does not move the supply
    // yet.
    if (std::abs(pixel.x - m_PSDragPixel.x) <= 1 && std::abs(pixel.y - m_PSDragPixel.y) <= 2) {
      common = true;
    } else {
      m_pPSDragGraphic->MoveCenterTo(m_CursorPoint);
      Redraw();
      return 0;
    }
  }
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (!common && bar && bar->GetPowerSupplyMode()) {
    if (pixel.x == previous.x && pixel.y == previous.y) return 0;
    if (m_PSBoxSelecting) {
      UpdatePSBox(m_CursorPoint.x, m_CursorPoint.y);
      // The power supplies are updated when the box has switched on a module, not at every move.
      if (SelectInPSBox(flags))
        if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor))
          UpdateAllPowerSupplies(*parts, true);
    } else if (button && shift) {
      if (CLEDModule* hit = HitTestModule(m_pLetter, m_CursorPoint, flags)) SelectModuleRange(hit);
    }
    Redraw();
    return 0;
  }
  if (!common && m_BoxSelecting) {
    if (button && m_pLetter && m_pLetter->LEDParams.Runs) {
      m_SelectionBox = handtool::Spanned(m_BoxStart, m_CursorPoint);
      CLEDRuns* runs = m_pLetter->LEDParams.Runs;
      // The selection is rebuilt from the whole box at each move, so runs are released again when
      // the box shrinks.
      runs->SetModulesSelected(false);
      for (int i = 0; i < runs->GetCount(); ++i) {
        CLEDRun* run = runs->GetAt(i);
        for (int k = 0; k < run->GetModuleCount(); ++k) {
          if (handtool::InRect(m_SelectionBox, LetterToLayout(run->GetModule(k)->GetCenter()))) {
            // One module inside the box selects its entire run, so the remaining modules need no
            // test.
            run->SetModulesSelected(true);
            break;
          }
        }
      }
    }
    Redraw();
    return 0;
  }

  // The common part: hover, the single drag and drawing.
  const bool free = IsFreePlacementKey(flags);
  if (free && !multi && !button) {
    if (m_MouseTrail.empty() ||
        m_MouseTrail.back().DistanceTo(m_CursorPoint) > kTrailStepPixels * pixelLength)
      m_MouseTrail.push_back(m_CursorPoint);
  } else if (!free) {
    m_MouseTrail.clear();
  }
  m_pGreenModule = nullptr;
  m_pHoverModule = HitTestModule(m_pLetter, m_CursorPoint, flags);
  const bool singleDrag = m_DraggingSelection && m_pCurModule && button;
  const bool shiftJoin = shift && !button && m_pCurModule && m_pHoverModule;
  const bool shiftRange = shift && !button && multi && m_pHoverModule;
  if (singleDrag && !free) m_SnapPoint = m_CursorPoint;
  if (m_ClickAddArmed && !IsAltOnly(flags) && free && !multi) {
    m_SnapPoint = m_CursorPoint;
    m_DrawDragStarted = 1;
  }
  m_PreviewOnNode = 0;
  bool snapped = false;
  if (!IsAltOnly(flags) && !free) {
    if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
        parts && (parts->GetLayoutFlags() & kLayoutSnapToGuides)) {
      // m_SnapFlags still holds the result of the last move. After a snap the tolerance is 50
      // pixels, so the preview holds on to the guide; it must be read before it is cleared below.
      const float tolerance =
          m_SnapFlags ? kSnapTolerancePixels * pixelLength : 1.5f * parts->GetSnapDistance();
      FPOINT out;
      const DWORD hit = parts->SnapToGuides(m_CursorPoint, FPOINT(0, 0), tolerance, nullptr, out);
      m_SnapFlags = 0;
      if (hit & kGuideVertical) {
        m_SnapFlags |= 0x2;
        m_SnapPoint = FPOINT(out.x, m_CursorPoint.y);
        m_StrokeAngle = Nearer(kHalfPi, 3 * kHalfPi, m_Module.GetForwardAngle());
        snapped = true;
      }
      if (hit & kGuideHorizontal) {
        m_SnapFlags |= 0x1;
        // When a vertical guide was hit as well, the point lands on the crossing. With a cursor at
        // (12, 31) and guides at x 10 and y 30, the point is first (10, 31) and then (10, 30).
        m_SnapPoint = FPOINT(snapped ? out.x : m_CursorPoint.x, out.y);
        m_StrokeAngle = Nearer(0.0, kPi, m_Module.GetForwardAngle());
        snapped = true;
      }
    } else {
      m_SnapFlags = 0;
    }
  }
  m_FarFromMeasure = 0;
  if (!snapped && !singleDrag && !shiftJoin && !free && !IsAltOnly(flags) &&
      !(button && m_pCurModule && m_pCurModule->HasFlags(LED_MOD_CENTERED) && !m_ClickAddArmed)) {
    bool nodeSnapped = false;
    if (m_ClickAddArmed && button) {
      nodeSnapped = SnapToGuideNode(m_CursorPoint, true, false);
      // A run being drawn on a stroke ignores a move that has no node there, so it cannot slip to
      // the measurement of another stroke.
      if (!nodeSnapped && m_CurrentStroke != 0) return 0;
    } else {
      nodeSnapped = SnapToGuideNode(m_CursorPoint, button, false);
      // While hovering, a node farther away than the bar's clearance is refused and the
      // measurement gets its turn.
      if (nodeSnapped && bar && m_SnapPoint.DistanceTo(m_CursorPoint) > bar->GetClearance())
        nodeSnapped = false;
    }
    if (!nodeSnapped) {
      if (FindCenterPathPoint(button, nullptr, true, 30000, false, 2.0943951026666667, 30.0)) {
        m_CurrentStroke = 0;
        // With a maximum spacing of 6, a centre more than 3 from the cursor counts as far. The
        // preview then stays at the cursor and points away from the current module's front.
        if (!button && m_CursorPoint.DistanceTo(m_SnapPoint) > m_Module.GetMaxSpacing() * 0.5f) {
          if (m_pCurModule) {
            m_SnapPoint = m_CursorCopy;
            double angle = LetterToLayout(m_pCurModule->GetFrontPoint()).AngleTo(m_CursorCopy);
            // A preview that would face back is turned round: for a module at 0 degrees a bearing
            // of 170 becomes 350.
            if (std::fabs(AngleDifference(angle, m_pCurModule->GetAngle())) > 100 * kDegree)
              angle = Wrap(angle + kPi);
            m_StrokeAngle = angle;
            PlacePreview(m_SnapPoint, m_StrokeAngle);
          } else {
            m_FarFromMeasure = 1;
          }
        }
        nodeSnapped = true;
      } else if (m_pCurModule) {
        // The measurement failed, so the preview follows the cursor itself and continues from the
        // current module's front.
        m_SnapPoint = m_CursorCopy;
        m_StrokeAngle = LetterToLayout(m_pCurModule->GetFrontPoint()).AngleTo(m_CursorCopy);
        PlacePreview(m_SnapPoint, m_StrokeAngle);
        m_AppliedHeading = m_StrokeAngle;
        nodeSnapped = true;
      }
      // Undoes a shift of the cursor by the measurement's retry, before the hover and drawing
      // steps use it.
      m_CursorPoint = m_CursorCopy;
    }
    snapped = nodeSnapped;
  }
  const bool turning =
      m_Rotating || (m_pCurModule && (m_HitCode == kHitBackEnd || m_HitCode == kHitFrontEnd));
  if (turning) {
    ShowCursorResource(kTurningCursor);
    m_pGreenModule = nullptr;
  }
  m_pRangeTarget = nullptr;
  // Target and range are built anew at each move, so they vanish as soon as Shift is released or
  // the cursor leaves the module.
  m_RangePreview.clear();
  if (shiftJoin) {
    CLEDRun* run = m_pCurModule->GetRun();
    // A module of another run becomes the target of a join and DrawHandles shows the wire to it.
    // Within one run the modules between the two are marked instead, both ends included: indices 5
    // and 2 give 2 to 5.
    if (m_pHoverModule->GetRun() != run) {
      m_pRangeTarget = m_pHoverModule;
    } else if (run) {
      const int a = run->IndexOfModule(m_pCurModule);
      const int b = run->IndexOfModule(m_pHoverModule);
      for (int i = std::min(a, b); i <= std::max(a, b); ++i)
        m_RangePreview.push_back(run->GetModule(i));
    }
    Redraw();
  } else if (shiftRange) {
    CLEDRun* run = m_pHoverModule->GetRun();
    if (!m_Selection.empty() && run && m_Selection.front()->GetRun() == run) {
      const int h = run->IndexOfModule(m_pHoverModule);
      const int first = run->IndexOfModule(m_Selection.front());
      const int last = run->IndexOfModule(m_Selection.back());
      // The range grows from the end farther from the hovered module. With a selection from 4 to
      // 7, hovering over 2 gives 2 to 7 and over 9 gives 4 to 9.
      const bool nearFirst = std::abs(h - first) < std::abs(h - last);
      const int from = nearFirst ? h : first;
      const int to = nearFirst ? last : h;
      for (int i = std::min(from, to); i <= std::max(from, to); ++i) {
        run->GetModule(i)->SetSelected(true);
        m_RangePreview.push_back(run->GetModule(i));
      }
      RefreshLetterStats();
    } else if (m_Selection.empty() && !m_ModuleClipboard.empty()) {
      m_pRangeTarget = m_pHoverModule;
    }
    Redraw();
  } else if (singleDrag) {
    DragModules(flags, m_CursorPoint);
  } else if (m_CopyPending || m_Rotating) {
    DragModules(flags, m_CursorPoint);
  } else if (button && m_ClickAddArmed) {
    if (!free && snapped) {
      PlacePreview(m_SnapPoint, m_StrokeAngle);
      // FindNearestRun compares with module positions, so the cursor is converted to letter
      // coordinates first.
      const FPOINT local = LayoutToLetter(m_CursorPoint);
      if (CLEDRun* near = FindNearestRun(local.x, local.y, m_Module.GetMaxSpacing()))
        if (near->GetLastModule()) CLEDRun::OrientModule(&m_Module, near->GetLastModule());
    }
    const FPOINT p = m_SnapPoint;
    if (m_CenterPoints.empty() || m_CenterPoints.back().x != p.x ||
        m_CenterPoints.back().y != p.y) {
      bool take = false;
      if (m_CenterPoints.size() < 2 || !m_FarFromMeasure) {
        // A snapped point is taken when it differs from the last one; a free point must also be
        // more than three pixels away once two points exist.
        take = !free || m_CenterPoints.size() < 2 ||
               m_CenterPoints.back().DistanceTo(p) > kDrawStepPixels * pixelLength;
      } else {
        const FPOINT& a = m_CenterPoints[m_CenterPoints.size() - 2];
        const FPOINT& b = m_CenterPoints.back();
        const double turn = std::fabs(AngleDifference(a.AngleTo(b), b.AngleTo(p)));
        take = turn < kMaxDrawTurn && b.DistanceTo(p) < kMaxDrawSegmentPixels * pixelLength;
      }
      if (take) m_CenterPoints.push_back(p);
    }
    if (free && m_CenterPoints.size() > 4) {
      // The heading runs from the fifth point from the end to the last one. Four segments even out
      // the jitter that a single short one would show.
      const FPOINT& a = m_CenterPoints[m_CenterPoints.size() - 5];
      m_Module.rotation_angle = 0;
      m_Module.forward_angle = a.AngleTo(m_CenterPoints.back());
    }
    RedrawPreview();
  } else if (m_pHoverModule && m_pCurModule) {
    // Over an existing module no new one is offered, so the preview loses its position and the
    // measurement's marks are cleared.
    m_Module.x = kNoPosition;
    m_SnapPoint.x = 0;
    m_StrokeHits.clear();
    m_StrokeEdgeHits.clear();
  } else {
    // Hovering: over a module a click inserts beside, over the letter's
    // name label a click names the letter.
    RECT label;
    if (m_pGreenModule) {
      ShowCursorResource(kInsertCursor);
    } else if (!button && m_pLetter && m_pLetter->NameLabelHolds(pixel, label)) {
      SetCursor(LoadCursor(nullptr, IDC_IBEAM));
    }
    if (free) {
      // Until five trail points exist the preview keeps its present angle; after that the trail
      // gives the heading, in steps of 15 degrees.
      double heading = m_Module.GetAngle();
      if (m_MouseTrail.size() > 4) {
        const FPOINT& a = m_MouseTrail[m_MouseTrail.size() - 5];
        heading = a.AngleTo(m_MouseTrail.back());
        const double stepped = SnapAngle(heading, 15);
        if (std::fabs(AngleDifference(stepped, heading)) > 1e-9) m_Module.rotation_angle = 0;
        m_AppliedHeading = heading = stepped;
      }
      if (m_MouseTrail.size() > kTrailLimit)
        m_MouseTrail.erase(m_MouseTrail.begin(),
                           m_MouseTrail.begin() + static_cast<std::ptrdiff_t>(kTrailDrop));
      PlacePreview(m_CursorPoint, heading);
    } else if (snapped) {
      // When an end of a knife line takes the cursor, the move ends before a preview is placed.
      if (GrabKnifeLineEnd(m_CursorPoint)) return 0;
      PlacePreview(m_SnapPoint, m_StrokeAngle);
      m_AppliedHeading = m_StrokeAngle;
      // Collects the guide nodes hovered over with a current module. A node joins the trail when
      // it is unused and new, lies on the same stroke as the last one and heads within 120 degrees
      // of it; the first node needs no predecessor.
      if (m_CurrentNodeValid && m_pCurModule && !button && !(m_CurrentNode.flags & VT_NODE_USED)) {
        const bool known =
            std::find(m_NodeTrail.begin(), m_NodeTrail.end(), m_CurrentNode) != m_NodeTrail.end();
        if (!known &&
            (m_NodeTrail.empty() ||
             (m_NodeTrail.back().strokeOrd == m_CurrentNode.strokeOrd &&
              std::fabs(AngleDifference(m_NodeTrail.back().a, m_CurrentNode.a)) < 120 * kDegree)))
          m_NodeTrail.push_back(m_CurrentNode);
      }
    }
    RedrawPreview();
  }
  return 0;
}
