// The edits typed into the Vector bar: the picked node's position, the
// picked element's length, an arc's radius and a line's direction, each
// one undo step.
#include <algorithm>
#include <cmath>

#include "editor/PartEditor.h"
#include "geometry/curves/fpolar.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecChangeAction.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

// Turns a typed position, length, radius or angle into a new end point or a reshaped copy of the
// picked element. The setters all end in MovePickedEnd, which changes the list and records the
// undo step. Typed values are in layout units while elements are held in the graphic's local
// coordinates, so lines are worked out in layout and converted back, and arcs divide by the
// graphic's scale. A refused value returns false before BeginChange, so it leaves no step.
constexpr const char* kStepName = "Move Vector";
// The largest radius an arc is given (layout units).
constexpr double kMaxTypedRadius = 10000000.0;

}  // namespace

bool CVecEditTool::MovePickedEnd(const FPOINT& local, const VEC* reshaped) {
  CGraphic* g = Graphic();
  if (!g || !m_pPick || m_pPick->IsSelection() || !m_pPick->element || m_pOp) return false;
  VEC* v = m_pPick->element;
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  // An unchanged position makes no undo step. A reshaped element skips this test because a new
  // radius leaves the end where it was.
  if (!reshaped && v->end == local) return false;
  CVecChangeAction* action = BeginChange(kStepName);
  VEC* previous = m_pPick->previous != v ? m_pPick->previous : nullptr;
  VEC* next = m_pPick->next;
  // The next arc starts at this element's end, so its shape is read before that end moves and is
  // fitted to the new start further down.
  const ARC nextArc = next && (next->flags & VT_ARC) ? next->ToArc(v->end) : ARC();
  if (reshaped) {
    *v = *reshaped;
  } else if (previous && !v->IsStart()) {
    const ARC arc = (v->flags & VT_ARC) ? v->ToArc(previous->end) : ARC();
    v->SetEndPointWithArc(local, previous->end, &arc);
  } else {
    v->end = local;
  }
  if (next && (next->flags & VT_ARC)) next->SetStartPointWithArc(v->end, nextArc);
  VEC* committed = v;
  if ((m_pPick->flags & kPickEndsClosed) && m_pVecs) {
    // The loop stays closed: its start takes the moved end.
    if (VEC* start = m_pVecs->FindLoopStart(v); start && start != v) {
      start->end = v->end;
      committed = start;
    }
  }
  if (previous && next) VEC_SetTangentFlag(v, previous, next);
  FinishElementEdit();
  CommitChange(action, committed);
  AfterVecEdit();
  return true;
}

bool CVecEditTool::MovePickedNodeTo(const FPOINT& layout) {
  CGraphic* g = Graphic();
  if (!g) return false;
  FPOINT local;
  g->LayoutToLocalInto(layout, local);
  return MovePickedEnd(local, nullptr);
}

bool CVecEditTool::SetPickedLength(double layoutLength) {
  CGraphic* g = Graphic();
  // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
  if (!g || !m_pPick || !m_pPick->element || !m_pPick->previous || !(layoutLength > 0)) return false;
  VEC* v = m_pPick->element;
  const FPOINT start = m_pPick->previous->end;
  if (v->flags & VT_LINE) {
    const FPOINT a = g->LocalToLayoutPoint(start.x, start.y);
    const FPOINT b = g->LocalToLayoutPoint(v->end.x, v->end.y);
    if (a == b) return false;
    FPOINT to = a;
    // The start and the direction are kept: from (0,0) through (3,4), a length of 10 puts the end
    // at (6,8).
    to += FPOLAR(a.AngleTo(b), static_cast<float>(layoutLength));
    return MovePickedNodeTo(to);
  }
  if (v->flags & VT_ARC) {
    const double scale = g->scale != 0 ? std::fabs(g->scale) : 1.0;
    VEC reshaped = *v;
    // The typed length is in layout units: 10 at a scale of 2 is 5 in local units.
    reshaped.SetLength(start, layoutLength / scale, false);
    return MovePickedEnd(reshaped.end, &reshaped);
  }
  return false;
}

bool CVecEditTool::SetPickedRadius(double layoutRadius) {
  CGraphic* g = Graphic();
  if (!g || !m_pPick || m_pPick->IsSelection() || !m_pPick->element || !m_pPick->previous ||
      !(m_pPick->element->flags & VT_ARC))
    return false;
  if (!(layoutRadius > 0) || layoutRadius > kMaxTypedRadius) return false;
  const VEC* v = m_pPick->element;
  const double scale = g->scale != 0 ? std::fabs(g->scale) : 1.0;
  const double radius = layoutRadius / scale;
  const FPOINT start = m_pPick->previous->end;
  const double dx = v->end.x - start.x, dy = v->end.y - start.y;
  const double chord = std::hypot(dx, dy);
  const double oldSweep = v->GetSweep();
  // The circle must reach both ends.
  if (!(chord > 0) || radius < chord / 2 || !std::isfinite(oldSweep) || oldSweep == 0) return false;
  const bool major = std::fabs(oldSweep) > kPi;
  // With a chord of 6 and a radius of 5, half is asin(0.6), about 0.644, so the sweep is 1.287 for
  // a minor arc and 4.996 for a major one, with the old sweep's sign. The min keeps rounding from
  // pushing asin past 1.
  const double half = std::asin(std::min(1.0, chord / (2 * radius)));
  const double sweep = std::copysign(major ? 2 * kPi - 2 * half : 2 * half, oldSweep);
  // The centre stays on its side of the chord: left of start to end for a
  // counter-clockwise minor arc, right for a major one, mirrored clockwise.
  const double side = (oldSweep > 0 ? 1.0 : -1.0) * (major ? -1.0 : 1.0);
  // Distance from the chord's middle to the centre, 4 in the same example. For a start at (0,0),
  // an end at (6,0) and a counter-clockwise minor arc the centre is (3,4).
  const double h = std::sqrt(std::max(0.0, radius * radius - chord * chord / 4));
  const FPOINT centre(static_cast<float>((start.x + v->end.x) / 2 - side * dy / chord * h),
                      static_cast<float>((start.y + v->end.y) / 2 + side * dx / chord * h));
  VEC reshaped = *v;
  reshaped.SetArc(v->end, centre, sweep, v->flags & ~VT_ARC);
  return MovePickedEnd(reshaped.end, &reshaped);
}

bool CVecEditTool::SetPickedAngle(double angle) {
  CGraphic* g = Graphic();
  if (!g || !m_pPick || !m_pPick->element || !m_pPick->previous ||
      !(m_pPick->element->flags & VT_LINE) || !std::isfinite(angle))
    return false;
  const FPOINT start = m_pPick->previous->end;
  const VEC* v = m_pPick->element;
  const FPOINT a = g->LocalToLayoutPoint(start.x, start.y);
  const FPOINT b = g->LocalToLayoutPoint(v->end.x, v->end.y);
  FPOINT to = a;
  to += FPOLAR(angle, static_cast<float>(a.DistanceTo(b)));
  return MovePickedNodeTo(to);
}
