// The curve fit of the vector edit tool.
#include "tools/BezierCurveFit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/WindowHelpers.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "editor/PartEditor.h"
#include "geometry/curves/fpolar.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "tools/vecedit/BufferedStep.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecChangeAction.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

constexpr int kHintCurveFit = 7946;
constexpr int kCursorCurveFit = 31019;
// The limit between a smooth joint and a corner in RecalcBezier, in radians.
constexpr double kTenDegrees = 0.17453292519943295;
constexpr int kRefineSteps = 200;
// Flattening into 200 steps gives 201 points, which is why the array in AverageFit has one element
// more.
constexpr int kFlattenSteps = 200;
constexpr double kArcStep = 0.0174532924;
constexpr int kBezChords = 32;

constexpr UINT kCmdMoveStartL = 123;
constexpr UINT kCmdMoveStartQ = 25439;
constexpr UINT kCmdInsert = 246;
constexpr UINT kCmdMakeBezierS = 275;
constexpr UINT kCmdEscape = 23026;

// Brings an angle into the range from 0 up to but not including a full turn. A tangent of 270
// degrees turned round by 180 gives 450, which comes back as 90. The loops take one pass per turn,
// which suits sums that are just a little out of range.
double Wrap(double a) {
  while (a < 0) a += 2 * kPi;
  while (a >= 2 * kPi) a -= 2 * kPi;
  return a;
}

}  // namespace

std::string BezierFitText(float average, float maxDeviation) {
  char text[128];
  std::snprintf(text, sizeof text, "BEZIER FIT: Average Fit: %.4f  Max Deviation: %.4f",
                static_cast<double>(average), static_cast<double>(maxDeviation));
  return text;
}

LRESULT BezierCurveFitProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam) {
  return VecEditOpProc<CBezierCurveFit>(op, message, wParam, lParam);
}

FPOINT CBezierCurveFit::Local(LPARAM point) const { return PointerLocal(point); }

float CBezierCurveFit::Tolerance() const { return graphic ? graphic->PixelsToLocal(0) : 0.0f; }

// Four equal points mean that there is no curve. A curve that returns to its start still counts,
// as long as one control point differs.
bool CBezierCurveFit::BezSet() const {
  return !(bez.p0 == bez.p3 && bez.p0 == bez.p1 && bez.p0 == bez.p2);
}

void CBezierCurveFit::ResetBez() { bez = BEZ(); }

// Returns the drawable node nearest to the point, or null when none lies within the distance.
VEC* CBezierCurveFit::HitNode(const FPOINT& local, float distance) const {
  if (!graphic || !graphic->Vecs) return nullptr;
  VEC* best = nullptr;
  // The permitted distance doubles as the best so far, so one test does both jobs. A node exactly
  // at the limit counts, and of two equally near nodes the later one wins: with limit 5 and
  // distances 4, 3 and 3, the third is returned.
  double nearest = distance;
  VECLIST* list = graphic->Vecs;
  for (VEC* v = list->GetFirst(); v; v = list->GetNext(v)) {
    if (!v->IsDrawable()) continue;
    const double d = v->end.DistanceTo(local);
    if (d <= nearest) {
      nearest = d;
      best = v;
    }
  }
  return best;
}

// The tool holds plain pointers into the vector list, and edits can delete the elements behind
// them. This drops the ones no longer in the list, so it has to run before they are followed, as
// RecalcBezier, RefineFit and MakeBezier do.
void CBezierCurveFit::ValidateEnds() {
  VECLIST* list = graphic ? graphic->Vecs : nullptr;
  auto valid = [list](VEC* v) { return v && list && list->ContainsPresent(v); };
  if (!valid(m_pStartVec)) m_pStartVec = nullptr;
  if (!valid(m_pEndVec)) m_pEndVec = nullptr;
  if (!valid(curNode)) curNode = nullptr;
  if (!valid(lastMoved)) lastMoved = nullptr;
}

// Forgets the chosen nodes and the drag state, but leaves bez and curNode as they are.
void CBezierCurveFit::ClearEnds() {
  m_pStartVec = m_pEndVec = nullptr;
  dragStartMode = dragEndMode = false;
  m_pDragPt = nullptr;
}

// Takes the start node from the tool's pick, or from the element under the pointer when nothing is
// picked yet, and shows a first arm there. Returns null, with nothing changed, when graphic,
// editor or vectors are lacking.
VECEDITOP* CBezierCurveFit::Begin(WPARAM, LPARAM point) {
  if (!graphic || !editor || !graphic->Vecs) return nullptr;
  CVecEditTool* vet = VecTool();
  if (vet && !vet->m_pPick) {
    const POINT at = OpPointOf(point);
    const FPOINT layout = editor->WindowToReal(at.x, at.y);
    CGraphic* slot = graphic;
    int index = 0;
    if (VEC* hit = editor->GetSelectedVector(
            &slot, layout, &index, nullptr, CPartEditor::kVecSlotOnly | CPartEditor::kVecLeaveSlot);
        hit && slot == graphic) {
      vet->m_pPick = CreateSELVEC(editor, graphic, kPickNode, hit, &hit->end, true, false);
      pick = vet->m_pPick;
      m_pStartVec = curNode = hit;
    }
  } else {
    m_pStartVec = curNode = pick ? pick->element : nullptr;
  }
  ResetBez();
  if (m_pStartVec) {
    // The curve leaves the start along the outline.
    m_pEndVec = nullptr;
    // Without an end node the distance between the nodes is 0, so this call places p0 and nothing
    // else. The other three points are set by hand below.
    RecalcBezier(kP1Direction);
    bez.p3 = bez.p0;
    bez.p2 = bez.p0;
    VECLIST* list = graphic->Vecs;
    VEC* following = list->GetNext(m_pStartVec);
    // An element marked as a start begins another outline and is no neighbour of this node,
    // although it comes next in the list.
    if (following && following->IsStart()) following = nullptr;
    VEC* before = m_pStartVec->IsStart() ? nullptr : list->GetPrev(m_pStartVec);
    if (following) {
      const float d = static_cast<float>(m_pStartVec->end.DistanceTo(following->end));
      bez.p1 = bez.p0.PlusPolar(FPOLAR(following->GetEndTangent(m_pStartVec), d));
    } else if (before) {
      // An open end: back along the element that ends at the start.
      const float d = static_cast<float>(m_pStartVec->end.DistanceTo(before->end));
      bez.p1 = bez.p0.PlusPolar(FPOLAR(Wrap(m_pStartVec->GetEndTangent(before) + kPi), d));
    }
  }
  m_pEndVec = nullptr;
  cursor = LoadResCursor(kCursorOpDrag);
  dragCursor = LoadResCursor(kCursorCurveFit);
  // The bit stays on while the tool runs; the escape command in OnCommand takes it off again.
  if (vet) vet->m_Mode |= VEM_MARKNODES;
  ReleaseCapture();
  if (pick) pick->ShowInfo();
  editor->ShowHintEx(-kHintCurveFit, 0);
  if (dragCursor) SetCursor(dragCursor);
  editor->DBUpdate(kRedrawAll, nullptr);
  DrawOverlay();
  return this;
}

// Fits bez to the chosen nodes. The end points p0 and p3 follow their nodes on every call, while
// the control points move only for the bits given in parts, so a caller can keep a direction that
// is already right.
void CBezierCurveFit::RecalcBezier(int parts) {
  VECLIST* list = graphic ? graphic->Vecs : nullptr;
  if (!list) return;
  ValidateEnds();
  // The straight distance between the nodes sets the scale: each arm gets a third, so nodes 90
  // apart give arms of 30. It is 0 when a node is missing or both are at one place, and the
  // control points then stay put.
  const double total = m_pStartVec && m_pEndVec ? m_pStartVec->end.DistanceTo(m_pEndVec->end) : 0.0;
  if (m_pStartVec) {
    VEC* start = m_pStartVec;
    bez.p0 = start->end;
    VEC* prev = start->IsStart() ? nullptr : list->GetPrev(start);
    VEC* next = list->GetNext(start);
    if (next && next->IsStart()) next = nullptr;
    double tangent = 0;
    // A joint turning by more than ten degrees is a corner, and the curve then takes its direction
    // from the element that follows. At 45 degrees the next element decides, at 5 degrees the
    // arriving one does, which keeps the joint smooth.
    if (next && (!prev || start->JointAngle(prev, next, 0) > kTenDegrees)) {
      tangent = next->GetEndTangent(start);
    } else if (prev && next) {
      // The curve leaves the node in the direction the outline arrives.
      tangent = start->GetEndTangent(prev);
    } else if (prev) {
      // An open end: back along the element that ends here.
      tangent = Wrap(start->GetEndTangent(prev) + kPi);
    }
    if ((parts & kP1Direction) && total != 0)
      bez.p1 = bez.p0.PlusPolar(FPOLAR(tangent, static_cast<float>(total / 3)));
    // Sets the length separately, for callers that leave out the direction bit.
    if ((parts & kArm1Length) && total != 0) bez.SetArm1Length(total / 3);
  }
  if (m_pEndVec) {
    VEC* end = m_pEndVec;
    bez.p3 = end->end;
    VEC* prev = end->IsStart() ? nullptr : list->GetPrev(end);
    VEC* next = list->GetNext(end);
    if (next && next->IsStart()) next = nullptr;
    double tangent = 0;
    bool known = true;
    // The rule is mirrored at the end node: at a corner the curve arrives like the element that
    // ends there, at a smooth joint it runs into the start of the next one.
    if (next && prev && end->JointAngle(prev, next, 0) > kTenDegrees) {
      tangent = end->GetEndTangent(prev);
    } else if (next) {
      tangent = end->GetStartTangentOfNext(next);
    } else if (prev) {
      // An open end: the element that ends here gives the tangent.
      tangent = end->GetEndTangent(prev);
    } else {
      // A node without neighbours has no tangent, so p2 is left where it is and not turned to
      // angle 0.
      known = false;
    }
    if (known && (parts & kP2Direction) && total != 0)
      bez.p2 = bez.p3.PlusPolar(FPOLAR(tangent, static_cast<float>(-total / 3)));
    if ((parts & kArm2Length) && total != 0) bez.SetArm2Length(total / 3);
  }
  if (parts & kTrace)
    TraceMsg("RecalcBezier cp1 %g,%g cp2 %g,%g cp3 %g,%g cp4 %g,%g", bez.p0.x, bez.p0.y, bez.p1.x,
             bez.p1.y, bez.p2.x, bez.p2.y, bez.p3.x, bez.p3.y);
}

float CBezierCurveFit::AverageFit(bool show) {
  if (scratch.empty()) return 0;
  FPOINT curve[kFlattenSteps + 1];
  bez.Flatten(kFlattenSteps, curve);
  double sum = 0;
  double largest = 0;
  for (const FPOINT& p : scratch) {
    double nearest = DBL_MAX;
    // The distance is taken to the 201 curve points, not to the lines between them, so even a
    // perfect fit can give slightly more than 0. The work is 201 distances for each outline point.
    for (const FPOINT& c : curve) nearest = std::min(nearest, p.DistanceTo(c));
    sum += nearest;
    largest = std::max(largest, nearest);
  }
  maxDeviation = static_cast<float>(largest);
  const float average = static_cast<float>(sum / static_cast<double>(scratch.size()));
  if (show) ShowFit(average);
  return average;
}

void CBezierCurveFit::ShowFit(float average) const {
  SetInfoBarField(nullptr, BezierFitText(average, maxDeviation).c_str());
}

// Collects the outline between the two nodes as points, then scales both arms together in small
// steps while the average distance falls. The directions stay as RecalcBezier set them, so that
// has to run first.
float CBezierCurveFit::RefineFit() {
  ValidateEnds();
  if (!m_pStartVec || !m_pEndVec) return 0;
  // The points of the elements after the start node through the end node.
  scratch.clear();
  VECLIST* list = graphic->Vecs;
  FPOINT from = m_pStartVec->end;
  scratch.push_back(from);
  std::vector<FPOINT> points;
  // The walk goes forwards, so the end node must come after the start in the list, which is what
  // ForceOrder arranges. In the wrong order it would run on to the end of the list.
  for (VEC* v = list->GetNext(m_pStartVec); v; v = list->GetNext(v)) {
    v->ToPoints(from, kArcStep, kBezChords, points);
    scratch.insert(scratch.end(), points.begin(), points.end());
    // An element is turned into points from where the one before it ended, so that end is carried
    // along.
    from = v->end;
    if (v == m_pEndVec) break;
  }
  float best = AverageFit(false);
  float average = best;
  const BEZ before = bez;
  int steps = 0;
  // Both searches share one step counter. Two hundred steps of 1.005 let the arms grow to about
  // 2.7 times their length, and steps of 0.995 let them shrink to about 0.37.
  auto search = [&](double factor) {
    bool improved = false;
    while (steps < kRefineSteps) {
      ++steps;
      const double a1 = bez.p0.DistanceTo(bez.p1), a2 = bez.p3.DistanceTo(bez.p2);
      bez.SetArm1Length(a1 * factor);
      bez.SetArm2Length(a2 * factor);
      average = AverageFit(false);
      // Written as a negated test so that an average that is not a number also ends the search.
      if (!(average < best)) break;
      best = average;
      improved = true;
    }
    return improved;
  };
  // Growing is tried first. If its very first step brings nothing, the arms go back to their old
  // lengths and shrinking is tried instead.
  if (!search(1.005)) {
    bez = before;
    search(0.995);
  }
  ShowFit(average);
  return average;
}

// Makes the start node the earlier one in the list, since fitting and replacing both run forwards.
// With start at 7 and end at 3, they become 3 and 7, or 3 and 8 with useNext. Returns true only
// after a swap; callers then change the drag mode, because the node being dragged has changed its
// role.
bool CBezierCurveFit::ForceOrder(bool useNext) {
  VECLIST* list = graphic ? graphic->Vecs : nullptr;
  if (!list || !m_pStartVec || !m_pEndVec || !list->ContainsPresent(m_pStartVec) ||
      !list->ContainsPresent(m_pEndVec))
    return false;
  const int s = list->GetIndex(m_pStartVec), e = list->GetIndex(m_pEndVec);
  if (e >= s) return false;
  VEC* oldStart = m_pStartVec;
  m_pStartVec = m_pEndVec;
  m_pEndVec = useNext ? list->GetNext(oldStart) : oldStart;
  // The old start was the last element, so there is no node after it to use.
  if (!m_pEndVec) m_pEndVec = oldStart;
  TraceMsg("[@Drag] SWAP: pStart %p (%d)  pEnd %p (%d)", static_cast<void*>(m_pStartVec), e,
           static_cast<void*>(m_pEndVec), s);
  TraceMsg("[@Drag] ForceOrder(%d) m_pEndVec = %p", useNext ? 1 : 0, static_cast<void*>(m_pEndVec));
  return true;
}

// Returns a pointer into bez itself, which OnMouseMove compares with the address of p1 to learn
// which arm is dragged.
FPOINT* CBezierCurveFit::HitControlPoint(float x, float y, float tolerance) {
  if (!BezSet()) return nullptr;
  const FPOINT at(x, y);
  const double d[4] = {at.DistanceTo(bez.p0), at.DistanceTo(bez.p1), at.DistanceTo(bez.p2),
                       at.DistanceTo(bez.p3)};
  // All four points compete, though just the two control points can be hit. With distances 2, 3, 9
  // and 9 and tolerance 5 the result is null, because p0 is nearest. On a tie the lower index
  // wins, so a p1 lying exactly on p0 can't be grabbed.
  const int nearest = static_cast<int>(std::min_element(d, d + 4) - d);
  FPOINT* hit = nullptr;
  if (nearest == 1 && d[1] < tolerance) {
    TraceMsg("Selected cp2");
    hit = &bez.p1;
  } else if (nearest == 2 && d[2] < tolerance) {
    TraceMsg("Selected cp3");
    hit = &bez.p2;
  }
  if (editor) editor->ShowHintEx(-kHintCurveFit, 0);
  return hit;
}

// The marks are inverted on the screen, so a second call with the same state removes them. The
// dragging branches of OnMouseMove therefore call it before and after they change bez or the
// nodes.
void CBezierCurveFit::DrawOverlay() const {
  if (!editor || !graphic) return;
  // The curve is kept in the graphic's own coordinates, while the editor draws in layout
  // coordinates.
  auto layout = [this](const FPOINT& p) { return graphic->LocalToLayoutPoint(p.x, p.y); };
  if (BezSet()) {
    BEZ shown(layout(bez.p0), layout(bez.p1), layout(bez.p2), layout(bez.p3));
    shown.DrawXOR(editor, 1, RGB(0, 0, 255));
    shown.DrawControlLines(editor, 3);
    editor->PatBltSquare(shown.p0, 8, DSTINVERT, false);
    editor->PatBltSquare(shown.p1, 8, DSTINVERT, false);
    editor->PatBltSquare(shown.p2, 8, DSTINVERT, false);
  }
  if (curNode) editor->PatBltSquare(layout(curNode->end), 10, DSTINVERT, false);
  if (cornerNode) editor->PatBltSquare(layout(cornerNode->end), 8, DSTINVERT, false);
}

LRESULT CBezierCurveFit::OnPaint() {
  // DrawOverlay follows curNode, so a deleted node has to be dropped first.
  ValidateEnds();
  DrawOverlay();
  return 0;
}

// Decides what the following moves will drag. Alt on a node starts rounding a corner, then a
// control point under the pointer has priority, and after that nodes are picked as start or end.
LRESULT CBezierCurveFit::OnLButtonDown(WPARAM keys, LPARAM point) {
  if (!graphic || !graphic->Vecs) return 0;
  // Capturing the mouse keeps moves and the release coming when the pointer leaves the window.
  if (editor && editor->GetWorkWindow()) SetCapture(editor->GetWorkWindow());
  const float tol = Tolerance();
  const FPOINT at = Local(point);
  ValidateEnds();
  m_pDragPt = HitControlPoint(at.x, at.y, tol);
  reversed = false;
  VECLIST* list = graphic->Vecs;
  if (IsAltKeyDown()) {
    // Corner rounding: the node and its two neighbours.
    cornerNode = HitNode(at, 2 * tol);
    // A start node has no element leading into it, so there is no corner to round.
    if (!cornerNode || cornerNode->IsStart()) {
      cornerNode = cornerPrev = cornerNext = nullptr;
    } else {
      cornerPrev = graphic->PrevVector(cornerNode);
      cornerNext = list->GetNext(cornerNode);
      if (cornerNext && cornerNext->IsStart()) cornerNext = nullptr;
    }
    return 0;
  }
  if (m_pDragPt) {
    dragEndMode = false;
    return 0;
  }
  BufferedStep step(editor);
  // Without a start node, or with Shift held, the press begins a new fit at the node it hits.
  if (!m_pStartVec || (keys & MK_SHIFT)) {
    VEC* hit = HitNode(at, 2 * tol);
    if (!hit) return 0;
    DrawOverlay();
    if (CVecEditTool* vet = VecTool()) {
      vet->m_pPick = DeleteSELVEC(vet->m_pPick, false);
      vet->m_pSecondPick = DeleteSELVEC(vet->m_pSecondPick, false);
    }
    // pick may be the very selection just deleted from the tool, so it must not be kept.
    pick = nullptr;
    element = nullptr;
    m_pStartVec = hit;
    dragEndMode = true;
    dragStartMode = false;
    VEC* prev = hit->IsStart() ? nullptr : list->GetPrev(hit);
    VEC* next = list->GetNext(hit);
    if (next && next->IsStart()) next = nullptr;
    if (!prev) {
      m_pEndVec = next;
    } else if (!next) {
      // Distances are compared with a factor of two in favour of running forwards. With the
      // previous node 10 away, a next node at 25 makes the fit run backwards (20 < 25), but one at
      // 15 does not.
      m_pEndVec = prev;
    } else if (2 * prev->end.DistanceTo(hit->end) < next->end.DistanceTo(hit->end)) {
      // The previous node lies much closer: the fit runs backwards to here.
      m_pStartVec = prev;
      m_pEndVec = hit;
      curNode = prev;
      reversed = true;
      dragEndMode = false;
      dragStartMode = true;
    } else {
      m_pEndVec = next;
    }
    if (!reversed) {
      // A hit on the last node took the previous one as its end, so the two are in the wrong order
      // here and get swapped.
      if (ForceOrder(m_pEndVec == next)) {
        dragStartMode = true;
        dragEndMode = false;
        curNode = m_pEndVec;
      } else {
        curNode = m_pStartVec;
      }
    }
    RecalcBezier(kP1Direction | kP2Direction | kArm1Length | kArm2Length | kTrace);
    RefineFit();
    DrawOverlay();
    editor->DBUpdate(kRedrawAll, nullptr);
    return 0;
  }
  DrawOverlay();
  const double dStart = at.DistanceTo(bez.p0), dEnd = at.DistanceTo(bez.p3);
  // The press moves whichever end of the curve is nearer. At 12 from p0 and 40 from p3 it picks a
  // new start; while there is no end node yet, it picks the end.
  if (dEnd > dStart && m_pEndVec) {
    m_pStartVec = HitNode(at, 2 * tol);
    if (m_pStartVec) {
      ForceOrder(false);
      dragStartMode = true;
      dragEndMode = false;
      RecalcBezier(kP1Direction | kArm1Length | kArm2Length | kTrace);
      RefineFit();
    }
  } else {
    const bool hadEnd = m_pEndVec != nullptr;
    m_pEndVec = HitNode(at, 2 * tol);
    if (m_pEndVec) {
      if (ForceOrder(false)) {
        dragStartMode = true;
        dragEndMode = false;
      } else {
        dragEndMode = true;
        dragStartMode = false;
      }
      // When an end was already set, the direction of p1 is left out, so that moving the end keeps
      // the arm at the start pointing the same way. The first end needs both directions.
      RecalcBezier(hadEnd ? (kP2Direction | kArm1Length | kArm2Length | kTrace)
                          : (kP1Direction | kP2Direction | kArm1Length | kArm2Length | kTrace));
      RefineFit();
    }
  }
  DrawOverlay();
  return 0;
}

LRESULT CBezierCurveFit::OnMouseMove(WPARAM keys, LPARAM point) {
  // Stored before the checks below, because commands carry no position and work at the last
  // pointer position instead.
  lastMouse = OpPointOf(point);
  if (!editor || !graphic || !graphic->Vecs) return 0;
  editor->ShowHintEx(-kHintCurveFit, 0);
  ValidateEnds();
  if (dragCursor) SetCursor(dragCursor);
  const FPOINT at = Local(point);
  const float tol = Tolerance();
  const bool left = (keys & MK_LBUTTON) != 0;
  VECLIST* list = graphic->Vecs;
  // Rounding needs no button test: cornerNode is set by a press and cleared by the release.
  if (cornerNode) {
    BufferedStep step(editor);
    DrawOverlay();
    // Clears the old curve first. If the corner has no following element, no new one is built and
    // the release then inserts nothing.
    ResetBez();
    if (cornerPrev) {
      const FPOINT corner = cornerNode->end;
      const double d = corner.DistanceTo(at);
      // Works on a copy, so the outline itself is untouched until the release. The pointer's
      // distance from the corner is cut off: an element 100 long with the pointer 20 away is shown
      // 80 long.
      VEC shortened = *cornerNode;
      shortened.SetLength(cornerPrev->end, shortened.Length(cornerPrev->end) - d, true);
      graphic->DrawVecXOR(&shortened, cornerPrev, nullptr);
      graphic->DrawVecXOR(&shortened, cornerPrev, nullptr);
      const FPOINT e1 = shortened.end;
      editor->PatBltSquare(graphic->LocalToLayoutPoint(e1.x, e1.y), 6, DSTINVERT, false);
      editor->PatBltSquare(graphic->LocalToLayoutPoint(e1.x, e1.y), 6, DSTINVERT, false);
      if (cornerNext) {
        const double s = at.DistanceTo(e1);
        bez.p0 = e1;
        // The following element taken from its far end towards the corner.
        VEC back = *cornerNext;
        back.ReverseTo(corner);
        const FPOINT far = cornerNext->end;
        back.SetLength(far, back.Length(far) - s, true);
        bez.p3 = back.end;
        // Both arms point at the old corner and are half of s long, 15 for s = 30, so the curve
        // leaves and enters in the direction of the corner.
        bez.p1 = bez.p0.PlusPolar(FPOLAR(bez.p0.AngleTo(corner), static_cast<float>(s * 0.5)));
        bez.p2 = bez.p3.PlusPolar(FPOLAR(bez.p3.AngleTo(corner), static_cast<float>(s * 0.5)));
      }
    }
    DrawOverlay();
    return 0;
  }
  if (m_pDragPt && left) {
    BufferedStep step(editor);
    DrawOverlay();
    if (m_pDragPt == &bez.p1) {
      // With Ctrl the arm keeps its direction and takes just the pointer's distance as its length.
      // With p0 at 0,0 and the pointer at 30,40 the arm becomes 50 long.
      if (keys & MK_CONTROL)
        bez.SetArm1Length(bez.p0.DistanceTo(at));
      else
        bez.p1 = at;
    } else {
      if (keys & MK_CONTROL)
        bez.SetArm2Length(at.DistanceTo(bez.p3));
      else
        bez.p2 = at;
    }
    // Only measured, not refined: RefineFit would change the arm lengths the user is setting. The
    // points still come from the last RefineFit.
    AverageFit(true);
    DrawOverlay();
    if (cursor) SetCursor(cursor);
    return 0;
  }
  if (dragStartMode && left) {
    BufferedStep step(editor);
    DrawOverlay();
    VEC* hit = HitNode(at, tol);
    if (hit) {
      m_pStartVec = hit;
      if (!reversed && ForceOrder(false)) dragStartMode = true;
      RecalcBezier(kP1Direction | kP2Direction | kArm1Length | kArm2Length | kTrace);
      // MakeBezier uses this to choose the node at which work goes on.
      lastMoved = hit;
      RefineFit();
    }
    DrawOverlay();
    return 0;
  }
  if (dragEndMode && left) {
    BufferedStep step(editor);
    DrawOverlay();
    VEC* hit = HitNode(at, tol);
    if (hit) {
      m_pEndVec = hit;
      lastMoved = hit;
      // The end was dragged back past the start. With start at 5 and the pointer now on 3, node 3
      // becomes the start and 5 the end, so the drag goes on as a start drag.
      if (ForceOrder(false)) {
        dragStartMode = true;
        dragEndMode = false;
      }
      RecalcBezier(kP1Direction | kP2Direction | kArm1Length | kArm2Length);
      RefineFit();
    }
    DrawOverlay();
    return 0;
  }
  (void)list;
  return 0;
}

// Ends the drag. If a corner was being rounded and a curve was built, the outline is changed here:
// the two elements at the corner are shortened and the curve is put between them.
LRESULT CBezierCurveFit::OnLButtonUp(WPARAM, LPARAM) {
  m_pDragPt = nullptr;
  dragStartMode = dragEndMode = false;
  if (cornerNode && cornerNext && cornerPrev && BezSet() && graphic && graphic->Vecs) {
    if (RecordsUndo()) {
      action = new CVecChangeAction(graphic, nullptr, "Bezier Curve Fit");
      if (CVecEditTool* vet = VecTool()) vet->m_pLastAction = action;
    }
    VEC curve;
    curve.flags = VT_BEZIER;
    // An element stores no start point; it begins where the one before it ends. That is why p0 is
    // not passed here and cornerNode has to be moved to end at p0 below.
    curve.SetBezier(bez.p1, bez.p2, bez.p3);
    VEC* made = graphic->InsertVectorBefore(cornerNext, curve);
    cornerNode->SetEndPoint(bez.p0, cornerPrev);
    // The inserted curve is now the element before this one, so it is the one passed along with
    // the new start.
    cornerNext->SetStartPoint(bez.p3, made, nullptr, true);
    curNode = made;
    CommitAction(made);
    if (CVecEditTool* vet = VecTool()) {
      vet->m_pPick = DeleteSELVEC(vet->m_pPick, false);
      pick = nullptr;
    }
    graphic->Regenerate(0, false, false);
    // The curve is now part of the outline and must not be drawn again as an overlay.
    ResetBez();
    editor->DBUpdate(kRedrawAll, nullptr);
  }
  // Cleared after every release, also when nothing was inserted, or the next move would still be
  // taken for rounding.
  cornerNode = cornerPrev = cornerNext = nullptr;
  ReleaseCapture();
  return 0;
}

// Turns the node under the last pointer position into the tool's pick. Without a hit the former
// pick stays, so the commands that call this then act on that one.
void CBezierCurveFit::PickStart() {
  CVecEditTool* vet = VecTool();
  if (!vet || !editor || !graphic) return;
  const FPOINT layout = editor->WindowToReal(lastMouse.x, lastMouse.y);
  VEC* hit = HitNode(graphic->LayoutToLocal(layout), Tolerance());
  if (!hit) return;
  element = hit;
  vet->m_pPick = DeleteSELVEC(vet->m_pPick, false);
  vet->m_pPick = CreateSELVEC(editor, graphic, kPickNode, hit, &hit->end, true, false);
  pick = vet->m_pPick;
}

// Replaces the elements after the start node through the end node by one curve. With start 3 and
// end 7, elements 4 to 7 go and a single one takes their place, beginning at node 3. Returns the
// node to continue from, or null when there is no usable pair of nodes.
VEC* CBezierCurveFit::MakeBezier() {
  ValidateEnds();
  if (!m_pStartVec || !m_pEndVec || m_pStartVec == m_pEndVec || !graphic || !graphic->Vecs)
    return nullptr;
  ForceOrder(false);
  VECLIST* list = graphic->Vecs;
  VEC* first = list->GetNext(m_pStartVec);
  if (!first) return nullptr;
  if (RecordsUndo()) {
    action = new CVecChangeAction(graphic, pick, "Bezier Curve Fit");
    if (CVecEditTool* vet = VecTool()) vet->m_pLastAction = action;
  }
  // Both values are read before DeleteRange, which takes the end node away.
  const bool endWasLast = lastMoved == m_pEndVec;
  const DWORD endBit = m_pEndVec->flags & VT_END;
  VEC* after = list->DeleteRange(first, m_pEndVec);
  VEC curve;
  // If the end node closed a run of elements, the curve has to carry that mark in its place.
  curve.flags = VT_BEZIER | endBit;
  curve.SetBezier(bez.p1, bez.p2, bez.p3);
  // Without an element after the range, the range reached the end of the list and the curve is
  // appended.
  VEC* made = after ? static_cast<VEC*>(list->InsertBefore(after, &curve)) : list->AddVec(curve);
  graphic->CalcAllLoopDirections();
  CommitAction(made);
  graphic->Regenerate(0, false, false);
  // Work goes on at the node that was moved last: the curve's end if that was the end node,
  // otherwise the node before the curve, which is the start node.
  curNode = endWasLast ? made : list->GetPrev(made);
  // The old end node no longer exists, so the held pointers are dropped before anything can follow
  // them.
  m_pStartVec = m_pEndVec = nullptr;
  lastMoved = nullptr;
  ResetBez();
  if (CVecEditTool* vet = VecTool()) {
    vet->m_pPick = DeleteSELVEC(vet->m_pPick, false);
    vet->m_pSecondPick = DeleteSELVEC(vet->m_pSecondPick, false);
  }
  pick = nullptr;
  element = nullptr;
  if (curNode)
    editor->PatBltSquare(graphic->LocalToLayoutPoint(curNode->end.x, curNode->end.y), 10, DSTINVERT,
                         true);
  editor->DBUpdate(kRedrawAll, nullptr);
  return curNode;
}

// Returns true for the tool's own commands even when there is nothing to act on, so they count as
// handled; false is left for other ids.
bool CBezierCurveFit::OnCommand(UINT id, int* finished) {
  CVecEditTool* vet = VecTool();
  switch (id) {
    case kCmdMoveStartL:
    case kCmdMoveStartQ: {
      if (!vet || !graphic) return true;
      PickStart();
      if (!vet->m_pPick) return true;
      vet->m_pVecs = graphic->Vecs;
      vet->MoveToStartEnd(true, nullptr);
      if (vet->m_pPick) vet->m_pPick->ShowInfo();
      // Read again after the move, since the tool may hold a different pick by then.
      pick = vet->m_pPick;
      ValidateEnds();
      graphic->Regenerate(0, false, false);
      editor->DBUpdate(kRedrawAll, nullptr);
      return true;
    }
    case kCmdInsert: {
      if (!vet || !graphic) return true;
      PickStart();
      if (!vet->m_pPick) return true;
      FPOINT at;
      graphic->LayoutToLocalInto(editor->WindowToReal(lastMouse.x, lastMouse.y), at);
      vet->AddVector(at, 1, nullptr, false);
      // The new element changes the run between the nodes, so both are forgotten and the next
      // press chooses a start again.
      ClearEnds();
      ValidateEnds();
      graphic->Regenerate(0, false, false);
      editor->DBUpdate(kRedrawAll, nullptr);
      return true;
    }
    case kCmdMakeBezierS: {
      BufferedStep step(editor);
      DrawOverlay();
      // Without two valid nodes nothing changes, the start included.
      if (VEC* next = MakeBezier()) {
        // The returned node becomes the next start, so an outline can be replaced piece by piece
        // with one command after another.
        m_pStartVec = next;
        m_pEndVec = nullptr;
        m_pDragPt = nullptr;
      }
      DrawOverlay();
      return true;
    }
    case kCmdEscape:
      // Tells the caller through finished that the tool is done; the pointer may be null.
      if (finished) *finished = 1;
      if (vet) vet->m_Mode &= ~VEM_MARKNODES;
      return true;
    default:
      return false;
  }
}
