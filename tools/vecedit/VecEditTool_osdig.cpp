// On-screen digitizing with the vector edit tool: the press, move and
// release of digitize mode, the rubber bands they draw in XOR into the
// editor's buffered drawing context, guide snapping, Auto Square, the
// closing snap onto the loop start with Shift, the status hints, the popup
// menu "On-Screen Digitize" and the digitizing commands. The elements
// themselves are made in VecEditTool_digitize.cpp.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/NeonTubeEnds.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Menus.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPosition.h"
#include "render/ViewFlags.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceMenus.h"
#include "services/settings/SettingsStore2.h"
#include "tools/vecedit/BufferedStep.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

// Marks m_CurPoint as not yet set. A float holds ten million exactly, so OSDigLeftDown can test
// for it with a plain equality.
constexpr float kNoPoint = 10000000.0f;
constexpr int kCursorSnap = 39;
constexpr unsigned kMenuOSDig = 20;
constexpr unsigned kMenuLEDOSDig = 221;
constexpr int kSmCyMenu = 15;
constexpr double kFullTurn = 6.283185308;

// Hints of the bands and of the idle state.
constexpr int kHintLine = 7038;
constexpr int kHintMidArc = 7074;
constexpr int kHintTanArc = 7075;
constexpr int kHintBezier = 7212;
constexpr int kHintCircle = 7307;
constexpr int kHintRect = 7308;
constexpr int kHintIdleBezier = 7208;
constexpr int kHintIdleLine = 7209;
constexpr int kHintIdleTanArc = 7210;
constexpr int kHintIdleArc = 7211;
constexpr int kHintNoLEDBezier = 7560;

// The fallback is text because the store takes it that way; with no store it is parsed here, so
// "1" still yields 1.
int SettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

double SettingDouble(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, fallback)
                              : std::atof(fallback);
}

// Read anew at each call, and true when there is no store. In click mode a segment runs from press
// to release; otherwise a press opens the popup menu or finishes the band that is showing.
bool ClickMode() { return SettingInt("Globals.NewOSDigMode", "1") != 0; }

void RememberSegmentType(UINT id) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("Globals.OSDigMode", static_cast<int>(id));
}

// The full-circle band on the diameter from a to b, starting at a.
void CircleBand(const FPOINT& a, const FPOINT& b, VEC& start, VEC& circle) {
  start = VEC(VT_START, a.x, a.y);
  // With a at (0, 0) and b at (4, 0) the centre is (2, 0) and the radius 2; a full turn brings the
  // arc back to a, which is why the circle needs its own start element.
  const FPOINT c((a.x + b.x) / 2, (a.y + b.y) / 2);
  circle = VEC();
  circle.SetArc(a, c, kFullTurn, VT_ARC | VT_CW);
}

}  // namespace

// ---- Drawing of the bands: every figure drawn twice erases itself.

namespace {

// The Bezier element from the start point with its two control lines.
void DrawBezierCLXOR(CGraphic* g, const VEC& bezier, const FPOINT& from) {
  // An element holds its end but not its start, so a throwaway line ending at the start point
  // stands in as the predecessor.
  VEC previous(VT_LINE, from.x, from.y);
  g->DrawVecXOR(&bezier, &previous, nullptr);
  if (VEC::IsBezier(&bezier)) {
    g->DrawSegmentXOR(from, bezier.GetCP1());
    g->DrawSegmentXOR(bezier.GetCP2(), bezier.end);
  }
}

// Erasing needs the same two points as drawing, so callers erase with the old m_CurPoint before
// they store the new one.
void DrawCircleBandXOR(CGraphic* g, const FPOINT& a, const FPOINT& b) {
  VEC start, circle;
  CircleBand(a, b, start, circle);
  g->DrawVecXOR(&circle, &start, nullptr);
}

void DrawRectBandXOR(CGraphic* g, const FPOINT& a, const FPOINT& b) {
  // Sorting the coordinates lets the pointer lie on either side of the anchor: (4, 1) and (1, 3)
  // give left 1, right 4, low 1 and high 3.
  const float l = std::min(a.x, b.x), r = std::max(a.x, b.x);
  const float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
  const FPOINT corners[5] = {{l, lo}, {l, hi}, {r, hi}, {r, lo}, {l, lo}};
  for (int i = 0; i < 4; ++i) g->DrawSegmentXOR(corners[i], corners[i + 1]);
}

}  // namespace

// With absolute digitizing on, the pointer is ignored and m_AbsolutePoint is used. The result is
// in layout coordinates; TrackDigPoint turns it into the graphic's own.
FPOINT CVecEditTool::DigitizingPoint(POINT point) const {
  if (m_AbsoluteDig) return m_AbsolutePoint;
  return m_pParts ? m_pParts->WindowToReal(point.x, point.y) : FPOINT(0, 0);
}

int CVecEditTool::IdleDigitizeHint() const {
  switch (m_StickyCommand) {
    case kCmdDigBezier:
      return kHintIdleBezier;
    case kCmdDigLine:
      return kHintIdleLine;
    case kCmdDigArcMid:
      return kHintIdleArc;
    case kCmdDigTanArc:
      return kHintIdleTanArc;
    default:
      return kHintAddMode;
  }
}

// Builds the arc from the current element's end through m_AnchorPoint to endPoint. It depends only
// on stored state and its argument, so calling it again with the old end point rebuilds the band
// on screen for erasing.
VEC CVecEditTool::MidPointArc(const FPOINT& endPoint) {
  const FPOINT start = m_pCurVec ? m_pCurVec->end : m_AnchorPoint;
  VEC arc(VT_LINE, endPoint.x, endPoint.y);
  // A mid point on the chord (or on either end) gives a line: the circle
  // through three collinear points has no finite radius.
  const double chord = start.DistanceTo(endPoint);
  // Twice the area of the triangle of start, mid point and end. Measuring it against the squared
  // chord makes the test independent of scale: on a chord of 100 the limit is 0.01, so a mid point
  // up to 0.0001 off the chord still counts as straight.
  const double cross = (double(m_AnchorPoint.x) - start.x) * (double(endPoint.y) - start.y) -
                       (double(m_AnchorPoint.y) - start.y) * (double(endPoint.x) - start.x);
  if (chord <= 0 || std::fabs(cross) <= 1e-6 * chord * chord || m_AnchorPoint == start ||
      m_AnchorPoint == endPoint)
    return arc;
  arc.SetArcOrLine(start, m_AnchorPoint, endPoint, VT_ARC);
  return arc;
}

// Returns -1 for a missing graphic or list, so going from no graphic to an empty one also counts
// as a change in RedrawAfterDigitizing.
int CVecEditTool::DigitizedCount() const {
  const CGraphic* g = m_pPart;
  return g && g->Vecs ? g->Vecs->GetCount() : -1;
}

void CVecEditTool::RedrawAfterDigitizing(int countBefore) {
  // The band on screen stands for the finished element; the graphic is
  // told of its change (a full repaint would regenerate the layout and
  // mark the loop directions that closing with a Bezier leaves unmarked).
  CGraphic* g = Graphic();
  if (!g || !m_pParts || DigitizedCount() == countBefore) return;
  g->Update(0, 0);
}

// Tells whether a press with Shift at this pixel would close the loop. It changes no digitizing
// flags, but it does refresh the loop pointers before reading them.
bool CVecEditTool::ShiftClosesAt(WPARAM keys, POINT point) {
  CGraphic* g = Graphic();
  if (!IsDigitizing() || !(keys & MK_SHIFT) || !g || m_pOp || !m_pParts || IsNeonGraphic(g))
    return false;
  RefreshLoopState();
  // If the current element is the loop start itself, the loop has no segment yet and there is
  // nothing to close.
  if (!m_pLoopStart || !m_pCurVec || m_pCurVec == m_pLoopStart) return false;
  // The distance is taken in window pixels, so the catch radius looks the same at every zoom.
  const POINT s = g->LocalToWindow(m_pLoopStart->end, *m_pParts);
  return std::hypot(double(point.x - s.x), double(point.y - s.y)) < CPartEditor::GetPickTolerance();
}

// Returns 0 when the press was used for digitizing and 1 when it was not. In click mode the press
// begins a segment that OSDigLeftUp finishes, except that a pending circle or rectangle is
// completed here. In menu mode the press finishes a pending element or, with none, opens the popup
// menu.
int CVecEditTool::OSDigLeftDown(WPARAM keys, POINT point) {
  TraceMsg("OSDigLeftDown()");
  // Outside digitize mode a press on nothing makes no graphic.
  if (!IsDigitizing()) return 1;
  m_GuideSnapFlags = 0;
  m_RawPoint = DigitizingPoint(point);
  CGraphic* g = Graphic();
  if (!g) {
    g = CreateDigitizeGraphic();
    if (!g) return 1;
  } else {
    m_pVecs = g->Vecs;
  }
  // Replaces the "no point" mark before anything reads it, since the tracking below is skipped
  // while a band or shape is pending.
  if (m_CurPoint.x == kNoPoint) g->LayoutToLocalInto(m_RawPoint, m_CurPoint);
  RefreshLoopState();
  const bool pendingShape = (m_OSDFlags & (OSD_CIRCLE | OSD_RECT)) != 0;
  const bool pendingBand =
      (m_OSDFlags & (OSD_TANARC | OSD_MIDPTARC)) && (m_OSDFlags & OSD_BANDSHOWN);
  // A pending band was drawn to m_CurPoint, and in XOR only the same point erases it. The press
  // therefore leaves the point alone until the element is finished.
  if (!pendingShape && !pendingBand) {
    // The press point, snapped as a move would snap it, is where the next
    // element starts or ends.
    bool cursorSet = true;
    // Passing cursorSet as true keeps TrackDigPoint from loading the snap cursor during a press.
    m_CurPoint = TrackDigPoint(keys, cursorSet);
  }
  if (!ClickMode()) {
    if ((m_OSDFlags & OSD_TANARC) && (m_OSDFlags & OSD_BANDSHOWN)) {
      TraceMsg("[@OSD] dig finish tangent arc");
      FinishDigArc(m_Dig.tanArcBand, true);
    } else if ((m_OSDFlags & OSD_MIDPTARC) && (m_OSDFlags & OSD_BANDSHOWN)) {
      TraceMsg("[@OSD] dig finish mid point arc");
      FinishDigArc(MidPointArc(m_CurPoint), false);
    } else if (m_OSDFlags & OSD_CIRCLE) {
      TraceMsg("[@OSD] dig circle");
      DigitizeCircle();
    } else if (m_OSDFlags & OSD_RECT) {
      TraceMsg("[@OSD] dig rect");
      DigitizeRectangle();
    } else if (IsNormalKind() && (m_OSDFlags & OSD_BEZIER) && (m_OSDFlags & OSD_BEZIER_CP3)) {
      TraceMsg("[@OSD] dig finish bezier");
      FinishDigBezier();
    } else {
      ShowDigitizeMenu(point);
    }
    return 0;
  }
  if (m_OSDFlags & OSD_CIRCLE) {
    DigitizeCircle();
    return 0;
  }
  if (m_OSDFlags & OSD_RECT) {
    DigitizeRectangle();
    return 0;
  }
  // With no current element, or one in a closed loop, there is nothing to continue from, so the
  // press starts a new loop whatever segment type is chosen.
  const bool loopOpen = m_pCurVec && m_pVecs && !m_pVecs->IsLoopClosed(m_pCurVec);
  if (!loopOpen || m_StickyCommand == kCmdDigStartLoop) {
    TraceMsg("[@OSD] dig start loop");
    OnDigitizeCommand(kCmdDigStartLoop);
    if (m_StickyCommand == kCmdDigBezier && IsNormalKind()) {
      // The drag that follows sets the start handle of the first Bezier.
      Deselect();
      m_OSDFlags |= OSD_BEZIER | OSD_BEZIER_STARTHANDLE;
      m_Dig.pendingBezier = VEC();
      m_Dig.handleStart = m_Dig.handleBezier = VEC();
    }
  } else if (m_StickyCommand == kCmdDigLine) {
    TraceMsg("[@OSD] dig line");
    m_OSDFlags |= OSD_LINE;
    m_OSDFlags &= ~OSD_BANDSHOWN;
    bool cursorSet = false;
    // OSDigMove draws the line band only with the left button down, so MK_LBUTTON is forced in.
    // OSD_BANDSHOWN was cleared first because there is no old line to erase.
    OSDigMove(keys | MK_LBUTTON, point, cursorSet);
    m_OSDFlags |= OSD_BANDSHOWN;
  } else if (m_StickyCommand == kCmdDigArcMid) {
    // The press fixes the mid point and the pointer then leads the end. If the button comes up
    // before any move, OSDigLeftUp finds no band and the arc stays pending; the next press then
    // keeps this anchor and its release finishes the arc.
    if (!(m_OSDFlags & OSD_MIDPTARC)) {
      TraceMsg("[@OSD] dig arc");
      m_OSDFlags |= OSD_MIDPTARC;
      m_AnchorPoint = m_CurPoint;
    }
  } else if (m_StickyCommand == kCmdDigBezier && IsNormalKind()) {
    TraceMsg("[@OSD] dig bezier");
    m_OSDFlags |= OSD_BEZIER;
    // Cleared so that the first move places the curve without erasing; the moves after it erase
    // the old curve and pull the handle.
    m_OSDFlags &= ~OSD_BEZIER_CP3;
    m_Dig.pendingBezier = PendingBezier();
    m_Dig.handleStart = m_Dig.handleBezier = VEC();
    bool cursorSet = false;
    OSDigMove(keys, point, cursorSet);
  } else {
    // Reached for the tangent arc and for any choice not taken above, such as a Bezier when
    // IsNormalKind() is false.
    m_OSDFlags &= ~(OSD_LINE | OSD_BEZIER | OSD_BANDSHOWN);
    m_OSDFlags |= OSD_TANARC;
    bool cursorSet = false;
    OSDigMove(keys, point, cursorSet);
    m_OSDFlags |= OSD_BANDSHOWN;
  }
  return 0;
}

VEC CVecEditTool::PendingBezier() {
  VEC* before = nullptr;
  // The predecessor is looked up only when the current element is a Bezier flagged tangent.
  // InitialBezier needs it to find the direction in which that curve ends.
  if (m_pCurVec && VEC::IsBezier(m_pCurVec) && (m_pCurVec->flags & VT_TANGENT) && m_pVecs)
    before = m_pVecs->GetPrev(m_pCurVec);
  VEC bezier = InitialBezier(m_pCurVec, m_CurPoint, before);
  // The flag is handed on, so the Bezier after this one continues smoothly as well.
  if (before) bezier.flags |= VT_TANGENT;
  return bezier;
}

// Gives the curve its first shape, from the end of current to e. With no current element the start
// falls on e and all points coincide.
VEC CVecEditTool::InitialBezier(const VEC* current, const FPOINT& e, const VEC* predecessor) {
  const FPOINT s = current ? current->end : e;
  const double length = s.DistanceTo(e);
  FPOINT cp1;
  // After a bare start node the first control point lies a quarter of the way to e: from (0, 0) to
  // (8, 0) it is (2, 0).
  if (current && current->IsStart()) {
    cp1 = s.PlusPolar(FPOLAR(s.AngleTo(e), length / 4));
  } else if (predecessor) {
    // Here the handle follows the previous curve's end direction for 0.4 of the distance, 4 for a
    // length of 10. A predecessor must come with a current element, as PendingBezier ensures.
    cp1 = s.PlusPolar(FPOLAR(current->GetEndTangent(predecessor), 0.4 * length));
  } else {
    cp1 = FPOINT(static_cast<float>(s.x + 0.4 * (e.x - s.x)),
                 static_cast<float>(s.y + 0.4 * (e.y - s.y)));
  }
  VEC bezier;
  // The second control point starts on the end point, so the incoming handle has no length until a
  // drag pulls it out.
  bezier.SetBezier(cp1, e, e);
  // Non-zero flags also mark the curve as present: OSDigMove and CancelDigitizing test
  // pendingBezier.flags for that.
  bezier.flags = VT_BEZIER;
  return bezier;
}

// Turns m_RawPoint into the graphic's coordinates in a fixed order: guides in layout space,
// conversion, Auto Square, then the closing snap, which overrides the rest. A graphic must exist;
// the callers see to that.
FPOINT CVecEditTool::TrackDigPoint(WPARAM keys, bool& cursorSet) {
  CGraphic* g = Graphic();
  FPOINT raw = m_RawPoint;
  if (m_pParts) {
    FPOINT snapped;
    const DWORD hit = m_pParts->SnapToGuides(raw, FPOINT(0, 0), 0, nullptr, snapped);
    m_GuideSnapFlags = hit & 3;
    m_GuideSnapPoint = snapped;
    // Bit 2 takes x from a guide and bit 1 takes y, so a hit with both bits puts the point where
    // two guides cross.
    if (hit & 2) raw.x = snapped.x;
    if (hit & 1) raw.y = snapped.y;
    if (hit) cursorSet = true;
  }
  FPOINT p;
  g->LayoutToLocalInto(raw, p);
  // Auto Square needs a current element to measure its angle from. It is left out for the mid
  // point arc, whose end is set by three points rather than by a direction.
  if (m_pParts && (m_pParts->GetViewFlags() & kViewAutoSquare) && !(m_OSDFlags & OSD_MIDPTARC) &&
      m_pCurVec)
    SnapToAxis(p, m_pCurVec, SettingDouble("Globals.aSnapAngle", "5"), false);
  if (!(keys & MK_SHIFT)) {
    m_OSDFlags &= ~OSD_CLOSING;
  } else if (!IsNeonGraphic(g) && m_pLoopStart && m_pParts) {
    const POINT a = g->LocalToWindow(p, *m_pParts);
    const POINT b = g->LocalToWindow(m_pLoopStart->end, *m_pParts);
    if (std::hypot(double(a.x - b.x), double(a.y - b.y)) < CPartEditor::GetPickTolerance()) {
      if (!cursorSet) {
        if (HCURSOR snap = LoadResCursor(kCursorSnap)) SetCursor(snap);
        cursorSet = true;
      }
      // The beep sounds only as the snap is entered, because the flag is set right after it.
      if (!(m_OSDFlags & OSD_CLOSING)) MessageBeep(MB_OK);
      m_OSDFlags |= OSD_CLOSING;
      // The exact end of the loop start is taken, not a point near it, so the closing element
      // meets it without a gap.
      p = m_pLoopStart->end;
    }
  }
  return p;
}

// Refreshes the joint between the current element and the band that would follow it. A start node
// has no incoming direction, so it is passed over.
void CVecEditTool::JointUpdate(const VEC& band) {
  CGraphic* g = Graphic();
  if (!g || !m_pCurVec || !m_pVecs || m_pCurVec->IsStart()) return;
  VEC* prev = m_pVecs->GetPrev(m_pCurVec);
  if (!prev) return;
  // The old figure must be erased before the tangent flag changes: XOR removes only what was drawn
  // the same way. The second call then draws it with the new flag.
  g->DrawVecXOR(m_pCurVec, prev, nullptr);
  VEC_SetTangentFlag(m_pCurVec, prev, &band);
  g->DrawVecXOR(m_pCurVec, prev, nullptr);
}

// Each branch keeps one order: erase the old band from stored state, store the new point, update
// the joint, draw. Storing the point first would leave the old band on screen. Returns 0 when a
// pending element used the move.
int CVecEditTool::OSDigMove(WPARAM keys, POINT point, bool& cursorSet) {
  m_RawPoint = DigitizingPoint(point);
  CGraphic* g = Graphic();
  if (!g || !IsDigitizing() || !m_pParts) return 1;
  m_pVecs = g->Vecs;
  if (m_pVecs && m_pVecs->GetCount() > 0 && (!m_pLoopStart || !m_pCurVec)) RefreshLoopState();
  const bool left = (keys & MK_LBUTTON) != 0;
  FPOINT p = TrackDigPoint(keys, cursorSet);
  BufferedStep buffered(m_pParts);
  const FPOINT from = m_pCurVec ? m_pCurVec->end : m_AnchorPoint;
  if (m_OSDFlags & OSD_MIDPTARC) {
    RefreshCurrentVec();
    if (m_OSDFlags & OSD_BANDSHOWN) {
      g->DrawHandleAt(m_AnchorPoint, 0);
      TraceMsg("-------- ERASE OLD - MID ARC");
      // The old arc is not stored but rebuilt, so this has to come before m_CurPoint takes the new
      // point.
      const VEC old = MidPointArc(m_CurPoint);
      g->DrawVecXOR(&old, m_pCurVec, nullptr);
    }
    m_OSDFlags |= OSD_BANDSHOWN;
    m_CurPoint = p;
    const VEC band = MidPointArc(p);
    JointUpdate(band);
    m_pParts->ShowHint(kHintMidArc);
    g->DrawHandleAt(m_AnchorPoint, 0);
    g->DrawVecXOR(&band, m_pCurVec, nullptr);
    return 0;
  }
  // Without the button a line draws no band; the other elements follow the pointer either way.
  if (left && (m_OSDFlags & OSD_LINE)) {
    RefreshCurrentVec();
    if (m_OSDFlags & OSD_BANDSHOWN) g->DrawVecXOR(&m_Dig.lineBand, m_pCurVec, nullptr);
    m_CurPoint = p;
    m_Dig.lineBand = VEC(VT_LINE, p.x, p.y);
    JointUpdate(m_Dig.lineBand);
    m_pParts->ShowHint(kHintLine);
    g->DrawVecXOR(&m_Dig.lineBand, m_pCurVec, nullptr);
    m_OSDFlags |= OSD_BANDSHOWN;
    return 0;
  }
  if (m_OSDFlags & OSD_BEZIER) {
    TraceMsg("OSDigMove::OSD_BEZIER");
    RefreshCurrentVec();
    const bool startHandle = (m_OSDFlags & OSD_BEZIER_STARTHANDLE) != 0;
    if (startHandle) {
      // Zero flags mean no handle has been drawn yet, so the first move of the drag has nothing to
      // erase.
      if (m_Dig.handleStart.flags) {
        TraceMsg("[@VecDraw] DrawBezierCLXOR: erase: %f,%f -> %f,%f", m_Dig.handleStart.end.x,
                 m_Dig.handleStart.end.y, m_Dig.handleBezier.end.x, m_Dig.handleBezier.end.y);
        g->DrawDigitizeRubberBand(m_Dig.handleBezier, m_Dig.handleStart, true, true);
      }
      if (m_pLoopStart) {
        // A straight handle centred on the loop start: from the mirror of
        // the pointer through the start to the pointer.
        const FPOINT s = m_pLoopStart->end;
        // For a loop start at (5, 5) and the pointer at (7, 6) the mirror is (3, 4), and the
        // handle runs straight through the start.
        const FPOINT mirror(2 * s.x - p.x, 2 * s.y - p.y);
        m_Dig.handleStart = VEC(VT_START, mirror.x, mirror.y);
        m_Dig.handleBezier.SetBezier(mirror, p, p);
        m_Dig.handleBezier.flags = VT_BEZIER;
      }
    } else if (!m_Dig.pendingBezier.flags) {
      m_Dig.pendingBezier = PendingBezier();
    }
    // Read before the flag is set below, so the first move only draws and later ones erase first.
    const bool cp3 = (m_OSDFlags & OSD_BEZIER_CP3) != 0;
    if (!startHandle && cp3) {
      TraceMsg("[@VecDraw] DrawBezierCLXOR: CP3 draw");
      DrawBezierCLXOR(g, m_Dig.pendingBezier, from);
    }
    m_OSDFlags |= OSD_BEZIER_CP3;
    const FPOINT end = m_Dig.pendingBezier.end;
    // Ctrl holds the handle to the axis it leans towards: with the end at (10, 10) and the pointer
    // at (14, 11) it becomes horizontal at y 10. Equal distances give a vertical one.
    if (keys & MK_CONTROL) {
      const double dx = p.x - end.x, dy = p.y - end.y;
      if (std::fabs(dy) < std::fabs(dx))
        p.y = end.y;
      else
        p.x = end.x;
    }
    m_CurPoint = p;
    if (cp3 && !startHandle) {
      // The drag pulls the outgoing handle; the incoming one mirrors it.
      m_Dig.pendingBezier.SetCP2(FPOINT(2 * end.x - p.x, 2 * end.y - p.y));
      // For the first Bezier of a loop the outgoing handle is the one dragged at the loop start,
      // so it replaces the guess made by InitialBezier.
      if (m_pCurVec && m_pCurVec->IsStart() && m_Dig.handleStart.flags)
        m_Dig.pendingBezier.SetCP1(m_Dig.handleBezier.end);
    }
    if (!startHandle) JointUpdate(m_Dig.pendingBezier);
    m_pParts->ShowHint(kHintBezier);
    if (startHandle) {
      TraceMsg("[@VecDraw] DrawBezierCLXOR: CP2 draw: %f,%f -> %f,%f", m_Dig.handleStart.end.x,
               m_Dig.handleStart.end.y, m_Dig.handleBezier.end.x, m_Dig.handleBezier.end.y);
      if (m_Dig.handleStart.flags)
        g->DrawDigitizeRubberBand(m_Dig.handleBezier, m_Dig.handleStart, true, true);
    } else {
      TraceMsg("[@VecDraw] DrawBezierCLXOR: draw regular");
      DrawBezierCLXOR(g, m_Dig.pendingBezier, from);
    }
    return 0;
  }
  if (m_OSDFlags & OSD_TANARC) {
    TraceMsg("OSDigMove::OSD_TANARC");
    RefreshCurrentVec();
    VEC* prev =
        m_pCurVec && m_pVecs && !m_pCurVec->IsStart() ? m_pVecs->GetPrev(m_pCurVec) : nullptr;
    // kNoDirection stands for a missing angle; it is what remains when there is no element before
    // the current one.
    const double t = m_pCurVec && prev ? m_pCurVec->GetEndTangent(prev) : VEC::kNoDirection;
    if (t >= VEC::kNoDirection) {
      // No direction to leave in (a bare start node): the arc is given up.
      m_OSDFlags &= ~(OSD_TANARC | OSD_BANDSHOWN);
      return 0;
    }
    if (m_OSDFlags & OSD_BANDSHOWN) g->DrawVecXOR(&m_Dig.tanArcBand, m_pCurVec, nullptr);
    m_OSDFlags |= OSD_BANDSHOWN;
    m_CurPoint = p;
    VEC band;
    band.MakeTangentArc(t, from, p, false);
    if (band.flags & VT_ARC) {
      const double u = m_pCurVec->GetStartTangentOfNext(&band);
      // An arc that leaves more than 1 away from the wanted direction runs the wrong way round its
      // circle. The complementary sweep keeps both ends and the circle: 1.5 becomes about -4.783.
      if (std::fabs(AngleDifference(u, t)) > 1) {
        const double s = band.GetSweep();
        band.SetSweep(s > 0 ? s - kFullTurn : s + kFullTurn);
      }
    }
    m_Dig.tanArcBand = band;
    JointUpdate(band);
    m_pParts->ShowHint(kHintTanArc);
    g->DrawVecXOR(&m_Dig.tanArcBand, m_pCurVec, nullptr);
    return 0;
  }
  if (m_OSDFlags & OSD_CIRCLE) {
    // OSD_SHAPESHOWN plays the part for circles and rectangles that OSD_BANDSHOWN plays for
    // segments: the first move has no old shape to erase.
    if (m_OSDFlags & OSD_SHAPESHOWN) DrawCircleBandXOR(g, m_AnchorPoint, m_CurPoint);
    m_OSDFlags |= OSD_SHAPESHOWN;
    m_CurPoint = p;
    m_pParts->ShowHint(kHintCircle);
    DrawCircleBandXOR(g, m_AnchorPoint, p);
    return 0;
  }
  if (m_OSDFlags & OSD_RECT) {
    if (m_OSDFlags & OSD_SHAPESHOWN) DrawRectBandXOR(g, m_AnchorPoint, m_CurPoint);
    m_OSDFlags |= OSD_SHAPESHOWN;
    m_CurPoint = p;
    m_pParts->ShowHint(kHintRect);
    DrawRectBandXOR(g, m_AnchorPoint, p);
    return 0;
  }
  // With nothing pending the move still records the snapped point, which menu commands later use
  // as their anchor, and returns 1.
  m_pParts->ShowHint(IdleDigitizeHint());
  m_CurPoint = p;
  return 1;
}

// Finishes in click mode the segment that the press began. In menu mode the release ends only a
// Bezier, because the other elements are finished by a second press.
int CVecEditTool::OSDigLeftUp(WPARAM keys, POINT point) {
  CGraphic* g = Graphic();
  if (!ClickMode() || !g) {
    if (g && IsNormalKind() && (m_OSDFlags & OSD_BEZIER)) {
      FinishDigBezier();
      return 0;
    }
    return 1;
  }
  m_RawPoint = DigitizingPoint(point);
  // The release point, the closing snap of the last move kept: a closing
  // element ends on the loop start whatever the pointer's last pixel.
  bool cursorSet = true;
  // A set OSD_CLOSING adds Shift to the keys, so letting go of Shift just before the button does
  // not by itself drop the snap.
  m_CurPoint = TrackDigPoint(keys | (m_OSDFlags & OSD_CLOSING ? MK_SHIFT : 0), cursorSet);
  if ((m_OSDFlags & OSD_TANARC) && (m_OSDFlags & OSD_BANDSHOWN)) {
    FinishDigArc(m_Dig.tanArcBand, true);
  } else if ((m_OSDFlags & OSD_MIDPTARC) && (m_OSDFlags & OSD_BANDSHOWN)) {
    FinishDigArc(MidPointArc(m_CurPoint), false);
  } else if (m_OSDFlags & OSD_LINE) {
    DigitizeLine(false);
  } else if (IsNormalKind() && (m_OSDFlags & OSD_BEZIER)) {
    FinishDigBezier();
  } else {
    // Reached when no segment is ready, for example after a press that only started a loop or
    // placed a mid point.
    return 1;
  }
  return 0;
}

void CVecEditTool::ShowDigitizeMenu(POINT point) {
  // Both menus are loaded on the first call and kept for later ones; the second is for LED
  // digitizing.
  static HMENU menus[2] = {LoadResMenu(kMenuOSDig), LoadResMenu(kMenuLEDOSDig)};
  HMENU menu = menus[IsLEDDigitizing() ? 1 : 0];
  HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
  if (!popup || !m_pParts) return;
  for (UINT id : {kCmdDigStartLoop, kCmdDigLine, kCmdDigTanArc, kCmdDigArcMid, kCmdDigBezier,
                  kCmdDigCircle, kCmdDigRect})
    EnableMenuItem(popup, id, DigitizeCommandApplies(id) ? MF_ENABLED : MF_GRAYED);
  // Counts the rows above the last used item, taking the menu to be in id order. With index 2 and
  // rows 20 pixels high the menu opens 46 pixels above the pointer.
  int index = 0;
  if (m_MenuMode >= kCmdDigLine && m_MenuMode <= kCmdDigRect)
    index = static_cast<int>(m_MenuMode - kCmdDigStartLoop);
  // The current item lies under the pointer.
  POINT at{point.x - 6, point.y - (index * GetSystemMetrics(kSmCyMenu) + 6)};
  // The point so far is relative to the work window, while TrackPopupMenu expects screen
  // coordinates.
  if (HWND work = m_pParts->GetWorkWindow()) ClientToScreen(work, &at);
  // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed, so the
  // command is passed on directly below.
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      popup, TPM_LEFTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, m_pParts->GetWorkWindow(), nullptr));
  if (chosen && (chosen == kCmdDigCancel || DigitizeCommandApplies(chosen))) OnCommand(chosen, 0);
}

bool CVecEditTool::IsDigitizeCommand(UINT id) const {
  // The range test relies on the ids from start loop to rectangle being consecutive.
  return (id >= kCmdDigStartLoop && id <= kCmdDigRect) || id == kCmdDigCloseWithLine ||
         id == kCmdOSDigAbsolute || id == kCmdDigCancel;
}

bool CVecEditTool::DigitizeCommandApplies(UINT id) const {
  // True while there is a loop to continue. Segments need one, whereas a circle or rectangle is
  // offered only without one.
  const bool open = m_pCurVec && m_pLoopStart;
  switch (id) {
    case kCmdDigStartLoop:
    case kCmdOSDigAbsolute:
    case kCmdDigCancel:
      return true;
    case kCmdDigLine:
    case kCmdDigArcMid:
    case kCmdDigBezier:
      return open;
    case kCmdDigTanArc:
      // A tangent arc takes its direction from a finished segment, which a bare start node cannot
      // give.
      return open && m_pCurVec != m_pLoopStart && !m_pCurVec->IsStart();
    case kCmdDigCircle:
    case kCmdDigRect:
      return !open;
    case kCmdDigCloseWithLine:
      return open && m_pPart && !IsNeonOrLEDDigitizing();
    default:
      return false;
  }
}

// Drops whatever is pending without adding an element. Without a valid graphic or a device context
// the erasing is skipped, but the state is still cleared.
void CVecEditTool::CancelDigitizing() {
  CGraphic* g = Graphic();
  if (g && CGraphic::IsValidGraphic(g) && m_pParts && m_pParts->GetDeviceContext()) {
    BufferedStep buffered(m_pParts);
    const FPOINT from = m_pCurVec ? m_pCurVec->end : m_AnchorPoint;
    // Drawing the band once more removes it, so each test must match the conditions under which
    // OSDigMove drew it, and must run before the flags are cleared.
    if ((m_OSDFlags & OSD_LINE) && (m_OSDFlags & OSD_BANDSHOWN))
      g->DrawVecXOR(&m_Dig.lineBand, m_pCurVec, nullptr);
    if ((m_OSDFlags & OSD_TANARC) && (m_OSDFlags & OSD_BANDSHOWN))
      g->DrawVecXOR(&m_Dig.tanArcBand, m_pCurVec, nullptr);
    if ((m_OSDFlags & OSD_MIDPTARC) && (m_OSDFlags & OSD_BANDSHOWN)) {
      g->DrawHandleAt(m_AnchorPoint, 0);
      const VEC old = MidPointArc(m_CurPoint);
      g->DrawVecXOR(&old, m_pCurVec, nullptr);
    }
    if ((m_OSDFlags & OSD_BEZIER) && (m_OSDFlags & OSD_BEZIER_CP3) &&
        !(m_OSDFlags & OSD_BEZIER_STARTHANDLE) && m_Dig.pendingBezier.flags)
      DrawBezierCLXOR(g, m_Dig.pendingBezier, from);
    if (m_OSDFlags & OSD_SHAPESHOWN) {
      if (m_OSDFlags & OSD_CIRCLE) DrawCircleBandXOR(g, m_AnchorPoint, m_CurPoint);
      if (m_OSDFlags & OSD_RECT) DrawRectBandXOR(g, m_AnchorPoint, m_CurPoint);
    }
  }
  // Worked out before the flags go, since they are the only record here of which element was
  // pending.
  const bool captured = (m_OSDFlags & (OSD_CIRCLE | OSD_RECT | OSD_TANARC | OSD_MIDPTARC)) != 0;
  m_OSDFlags &= ~OSD_PENDING;
  m_Dig.pendingBezier = VEC();
  m_DigPressTaken = false;
  if (captured) ReleaseCapture();
}

// Draws the loop start's handle in XOR, so one call puts it back after a repaint and a second
// would remove it. Nothing happens until a handle has been dragged.
void CVecEditTool::OSDigRedrawControlLine(CGraphic* graphic) const {
  if (!graphic || !m_Dig.handleBezier.flags) return;
  graphic->DrawDigitizeRubberBand(m_Dig.handleBezier, m_Dig.handleStart, true, true);
}

// Returns true for every id it knows, even when the command can do nothing, and false for the
// rest. In click mode choosing a segment type only sets what later presses draw; in menu mode it
// acts at once from m_CurPoint.
bool CVecEditTool::OnDigitizeCommand(UINT id) {
  CGraphic* g = Graphic();
  const bool click = ClickMode();
  // The pending element bits, cleared without erasing what was drawn.
  constexpr DWORD kElementBits =
      OSD_BEZIER | OSD_BANDSHOWN | OSD_MIDPTARC | OSD_TANARC | OSD_LINE | OSD_BEZIER_CP3;
  auto afterStep = [&] {
    UpdateHints();
    DigitizeFollowUp();
    // The graphic is fetched again because g is still null when the start loop command has just
    // created one.
    if (CGraphic* now = Graphic()) now->FlagRegen(0, 0, 0, 0);
  };
  auto capture = [&] {
    if (HWND work = m_pParts ? m_pParts->GetWorkWindow() : nullptr) SetCapture(work);
  };
  switch (id) {
    case kCmdDigStartLoop:
      if (!g && !CreateDigitizeGraphic()) return true;
      DigitizeStartLoop();
      afterStep();
      return true;
    case kCmdOSDigAbsolute:
      m_AbsoluteDig = !m_AbsoluteDig;
      return true;
    case kCmdDigCancel:
      CancelDigitizing();
      return true;
    default:
      break;
  }
  // The commands below need a graphic; without one they count as handled and do nothing.
  if (!g) return true;
  switch (id) {
    case kCmdDigLine:
      if (click) {
        m_MenuMode = m_StickyCommand = kCmdDigLine;
        RememberSegmentType(kCmdDigLine);
        m_OSDFlags &= ~kElementBits;
        m_pParts->ShowHint(kHintLine);
      } else {
        DigitizeLine(true);
        afterStep();
      }
      return true;
    case kCmdDigTanArc:
      if (click) {
        m_OSDFlags &= ~kElementBits;
        m_MenuMode = m_StickyCommand = kCmdDigTanArc;
        RememberSegmentType(kCmdDigTanArc);
        m_pParts->ShowHint(kHintTanArc);
      } else {
        m_AnchorPoint = m_CurPoint;
        m_OSDFlags |= OSD_TANARC;
        m_MenuMode = kCmdDigTanArc;
        m_pParts->ShowHint(kHintTanArc);
        capture();
        AfterVecEdit();
        g->FlagRegen(0, 0, 0, 0);
      }
      return true;
    case kCmdDigArcMid:
      // In click mode this anchor is provisional, as the press that begins the arc sets it again.
      m_AnchorPoint = m_CurPoint;
      if (click) {
        m_OSDFlags &= ~kElementBits;
        m_pParts->ShowHint(kHintMidArc);
        m_MenuMode = m_StickyCommand = kCmdDigArcMid;
        RememberSegmentType(kCmdDigArcMid);
      } else {
        m_OSDFlags |= OSD_MIDPTARC;
        m_MenuMode = kCmdDigArcMid;
        m_pParts->ShowHint(kHintMidArc);
        capture();
        m_Mode |= VEM_CHANGED;
        g->FlagRegen(0, 0, 0, 0);
      }
      return true;
    case kCmdDigBezier:
      // LED digitizing refuses Beziers before any flag or setting changes, so the earlier segment
      // type stays chosen.
      if (IsLEDDigitizing()) {
        MessageBeep(MB_OK);
        m_pParts->ShowHint(kHintNoLEDBezier);
        return true;
      }
      if (click) {
        m_OSDFlags &= ~kElementBits;
        m_MenuMode = m_StickyCommand = kCmdDigBezier;
        RememberSegmentType(kCmdDigBezier);
        m_pParts->ShowHint(kHintBezier);
      } else {
        m_AnchorPoint = m_CurPoint;
        m_OSDFlags |= OSD_BEZIER;
        m_MenuMode = kCmdDigBezier;
        m_pParts->ShowHint(kHintBezier);
        capture();
        AfterVecEdit();
        g->FlagRegen(0, 0, 0, 0);
      }
      return true;
    case kCmdDigCircle:
    case kCmdDigRect:
      m_AnchorPoint = m_CurPoint;
      m_OSDFlags |= id == kCmdDigCircle ? OSD_CIRCLE : OSD_RECT;
      // Cleared so that the first move does not try to erase a shape that was never drawn.
      m_OSDFlags &= ~OSD_SHAPESHOWN;
      // Only m_MenuMode changes, not m_StickyCommand, so after the shape click mode goes back to
      // the segment type chosen before.
      m_MenuMode = id;
      m_pParts->ShowHint(id == kCmdDigCircle ? kHintCircle : kHintRect);
      capture();
      m_Mode |= VEM_CHANGED;
      g->FlagRegen(0, 0, 0, 0);
      return true;
    case kCmdDigCloseWithLine:
      // Repeats the neon and LED exclusion here because the command can arrive without passing
      // through the menu's check.
      if (IsNeonGraphic(g) || CBaseGraphic::HasPF3Flags(g, PF3_LED)) return true;
      DigitizeCloseLoop();
      UpdateHints();
      g->FlagRegen(0, 0, 0, 0);
      return true;
    default:
      return false;
  }
}
