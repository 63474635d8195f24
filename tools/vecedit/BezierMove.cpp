// The control point drag of the vector edit tool.
#include "tools/vecedit/BezierMove.h"

#include <cmath>

#include "editor/PartEditor.h"
#include "geometry/curves/fpolar.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "platform/windows/WinMessages.h"
#include "tools/vecedit/BufferedStep.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

// Both flags are needed: a tangent line or arc has no control point that could turn with the
// dragged one.
bool IsSmoothBezier(const VEC* v) {
  return v && (v->flags & VT_BEZIER) && (v->flags & VT_TANGENT);
}

// The point across the node from the dragged one, at its own distance.
FPOINT Opposite(const FPOINT& node, const FPOINT& dragged, const FPOINT& other) {
  const double length = node.DistanceTo(other);
  // A point dragged onto its node gives no direction, so the other control point stays where it
  // is.
  if (dragged == node) return other;
  // The negative length points away from the dragged side: with the node at (0,0), the dragged
  // point at (3,4) and the other at (-10,0), the result is (-6,-8), still 10 from the node.
  const double angle = node.AngleTo(dragged);
  FPOINT out = node;
  out += FPOLAR(angle, static_cast<float>(-length));
  return out;
}

}  // namespace

LRESULT BezierMoveProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam) {
  return VecEditOpProc<CBezierMove>(op, message, wParam, lParam);
}

VECEDITOP* CBezierMove::Begin(WPARAM argument, LPARAM) {
  // Set before anything else because IsFirstControlPoint reads it.
  handle = static_cast<int>(argument);
  if (!element || !graphic || !editor || !(element->flags & VT_BEZIER) || handle < 1 ||
      handle > 4 || !previous)
    return nullptr;
  draggedPoint = IsFirstControlPoint() ? nullptr : &element->aux;
  // Smoothness is taken once, at the start. The steps update the tangent flags as they go, and
  // reading them anew could make the neighbour stop or begin following in the middle of a drag.
  previousSmooth = IsSmoothBezier(previous) ? 1 : 0;
  elementSmooth = IsSmoothBezier(element) && next ? 1 : 0;
  MakeAction("Move Bezier");
  cursor = nullptr;
  editor->ShowHint(-kHintMoveVector);
  return this;
}

void CBezierMove::MoveTo(WPARAM keys, LPARAM lParam) {
  FPOINT p = PointerLocal(lParam);
  const FPOINT anchor = IsFirstControlPoint() ? previous->end : element->end;
  if (keys & MK_CONTROL) {
    const double dx = p.x - anchor.x, dy = p.y - anchor.y;
    // The smaller offset is dropped: 8 across and 3 up becomes 8 across and level with the node.
    // Equal offsets keep the vertical one.
    if (std::fabs(dy) < std::fabs(dx))
      p.y = anchor.y;
    else
      p.x = anchor.x;
  }
  // The neighbour across a smooth node follows; erased and drawn round it.
  VEC* across = nullptr;
  const VEC* acrossBefore = nullptr;
  // A first control point shares its node with the previous element, a second one with the next.
  // The element before the follower is kept as well, since drawing a segment needs the point it
  // starts from.
  if (IsFirstControlPoint() && previousSmooth && (previous->flags & VT_BEZIER)) {
    across = previous;
    acrossBefore = beforePrevious;
  } else if (!IsFirstControlPoint() && elementSmooth && next && (next->flags & VT_BEZIER)) {
    across = next;
    acrossBefore = element;
  }
  // The handles the pick shows move with their points.
  const SELVEC* shown = VecTool() ? VecTool()->m_pPick : nullptr;
  // Run once before the points change, to erase, and once after, to draw; both runs must cover the
  // same elements and handles or traces remain.
  const auto toggle = [&] {
    DrawXOR(element, previous, nullptr);
    if (PickShowsHandlesOf(shown, element)) DrawBezierHandles(graphic, element, previous);
    if (!across) return;
    DrawXOR(across, acrossBefore, nullptr);
    if (PickShowsHandlesOf(shown, across)) DrawBezierHandles(graphic, across, acrossBefore);
  };
  toggle();
  if (IsFirstControlPoint()) {
    element->SetCP1(p);
    // The follower's control point beside the shared node is its second one, aux, when it lies
    // before the element, and its first one when it lies after.
    if (across) across->aux = Opposite(anchor, p, across->aux);
  } else {
    element->aux = p;
    if (across) across->SetCP1(Opposite(anchor, p, across->GetCP1()));
  }
  if (previous && next && beforePrevious) {
    VEC_SetTangentFlag(element, previous, next);
    UpdateTangent(beforePrevious, previous, element);
  }
  toggle();
}

LRESULT CBezierMove::OnMouseMove(WPARAM keys, LPARAM lParam) {
  BufferedStep step(editor);
  MoveTo(keys, lParam);
  AfterStep();
  return 0;
}

LRESULT CBezierMove::OnLButtonUp(WPARAM keys, LPARAM lParam) {
  BufferedStep step(editor);
  MoveTo(keys, lParam);
  VEC* start = CloseLoopFixUp();
  AddBounds(element, previous);
  if (next) UpdateTangent(previous, element, next);
  // The action is committed with the element CloseLoopFixUp answers, or with the dragged one when
  // it answers null.
  CommitAction(start ? start : element);
  return 1;
}
