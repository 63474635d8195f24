// The arc body drag of the vector edit tool.
#include "tools/vecedit/ArcMove.h"

#include <cmath>

#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "services/resources/ResourceCursors.h"
#include "platform/windows/WinMessages.h"
#include "tools/vecedit/BufferedStep.h"
#include "tools/vecedit/SelVec.h"

namespace {

// Flatter arcs than this, in local units, are kept as lines.
constexpr double kMaxRadius = 10000000.0;

// The arc through the three points, or a line when they are collinear or
// the circle through them is degenerate: checked before any division, so
// that no infinite centre is ever made.
void ArcThrough(VEC& v, const FPOINT& start, const FPOINT& middle, const FPOINT& end) {
  const double ax = middle.x - start.x, ay = middle.y - start.y;
  const double bx = end.x - start.x, by = end.y - start.y;
  // The cross product is twice the area of the triangle of the three points, so it vanishes when
  // they are collinear.
  const double cross = ax * by - ay * bx;
  const double scale = std::max(std::hypot(ax, ay), std::hypot(bx, by));
  const DWORD kept = v.flags & ~(VT_LINE | VT_ARC | VT_BEZIER);
  // The limit grows with the square of the size, which makes the test independent of scale: for a
  // chord of 100 it is 1e-5, a middle point about 1e-7 off the line. A scale of 0 means that all
  // three points coincide.
  bool line = scale == 0 || std::fabs(cross) <= 1e-9 * scale * scale;
  if (!line) {
    // The circumradius |a| |b| |b - a| / (2 |cross|) bounded before the fit.
    const double radius = std::hypot(ax, ay) * std::hypot(bx, by) *
                          std::hypot(bx - ax, by - ay) / (2 * std::fabs(cross));
    // Written as a negation so that a radius that is not a number also ends as a line. For (0,0),
    // (5,5), (10,0) the cross product is -50 and the radius 5, so the arc is made.
    line = !(radius > 0 && radius < kMaxRadius);
  }
  if (line) {
    v = VEC(kept | VT_LINE, end.x, end.y);
    return;
  }
  v.SetArcOrLine(start, middle, end, kept);
}

}  // namespace

LRESULT ArcMoveProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam) {
  return VecEditOpProc<CArcMove>(op, message, wParam, lParam);
}

VECEDITOP* CArcMove::Begin(WPARAM, LPARAM) {
  if (!element || !graphic || !editor || !previous) return nullptr;
  // Outside this mode twin stays null and the release skips the twin altogether.
  if (graphic->Flags3 & PF3_CVEDITMODE) twin = FindTwin();
  MakeAction("Move Arc");
  cursor = LoadResCursor(kCursorOpDrag);
  editor->ShowHint(-kHintSizeArc);
  return this;
}

void CArcMove::MoveTo(LPARAM lParam) {
  const FPOINT through = PointerLocal(lParam);
  // Erases the old shape, so it must run before the element changes; the matching call at the end
  // draws the new one.
  DrawXOR(element, previous, next);
  // Both ends are fixed and only the pointer varies, so each step starts afresh and no error
  // builds up over a long drag.
  ArcThrough(*element, previous->end, through, element->end);
  if (next) UpdateTangent(previous, element, next);
  // The previous element gets its own erase and redraw because its tangent flag changes in
  // between. A loop start has no segment to draw and is passed over.
  if (beforePrevious && !previous->IsStart()) {
    DrawXOR(previous, beforePrevious, nullptr);
    VEC_SetTangentFlag(previous, beforePrevious, element);
    DrawXOR(previous, beforePrevious, nullptr);
  }
  DrawXOR(element, previous, next);
}

LRESULT CArcMove::OnMouseMove(WPARAM, LPARAM lParam) {
  BufferedStep step(editor);
  MoveTo(lParam);
  AfterStep();
  return 0;
}

void CArcMove::UpdateTwin() {
  if (!twin || !pick || !pick->list || !element) return;
  VEC* before = pick->list->GetPrev(twin);
  if (!before) return;
  const DWORD kept = twin->flags & ~(VT_LINE | VT_ARC | VT_BEZIER);
  if (!(element->flags & VT_ARC)) {
    *twin = VEC(kept | VT_LINE, twin->end.x, twin->end.y);
    return;
  }
  // The twin runs the same curve from the other end, so the centre is shared and the sweep changes
  // sign: a quarter turn one way becomes a quarter turn the other way. Its own end point is kept.
  twin->SetArc(twin->end, element->GetCentre(), -element->GetSweep(), kept);
}

LRESULT CArcMove::OnLButtonUp(WPARAM, LPARAM lParam) {
  BufferedStep step(editor);
  MoveTo(lParam);
  if (twin) {
    DrawXOR(twin, pick && pick->list ? pick->list->GetPrev(twin) : nullptr, nullptr);
    UpdateTwin();
    DrawXOR(twin, pick && pick->list ? pick->list->GetPrev(twin) : nullptr, nullptr);
  }
  AddBounds(element, previous);
  CommitAction(element);
  return 1;
}
