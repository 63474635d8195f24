// Placing a node array: applying, undoing and changing the placement of its
// nodes, stroke outline and stroke path.
#include "core/logs/FunctionTimer.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/NodeArrayInternals.h"
#include "platform/windows/Timers.h"
#include "raster/PlacementParams.h"
#include "render/DrawFlags.h"

namespace {

constexpr DWORD kQuickBit = 0x800;

bool IsQuick(DWORD flags) { return (flags & DE_RUBBER) && (flags & kQuickBit); }

// The bounds' four corners through the placement (all steps always), and
// the bounds become the rectangle around them.
template <class Step>
void MoveBoundsCorners(FRECT& bounds, Step step) {
  const double xs[4] = {bounds.left, bounds.left, bounds.right, bounds.right};
  const double ys[4] = {bounds.bottom, bounds.top, bounds.top, bounds.bottom};
  NodeBoundsBuilder grown;
  for (int i = 0; i < 4; ++i) {
    double x = xs[i], y = ys[i];
    step(x, y);
    grown.Add(x, y);
  }
  bounds = grown.Rect();
}

}  // namespace

bool CNodeArray::TransformNodes(std::vector<NODE>& nodes, const PLACEMENT& p, FRECT& bounds,
                                bool computeBounds) const {
  const bool angled = p.slant != 0 || p.shear != 0 || p.rotation != 0;
  if (!angled) {
    NodeBoundsBuilder grown;
    for (NODE& n : nodes) {
      n.x = n.x * p.sx + p.tx;
      n.y = n.y * p.sy + p.ty;
      if (computeBounds) grown.Add(n.x, n.y);
    }
    if (computeBounds) bounds = grown.Rect();
    return computeBounds;
  }
  for (NODE& n : nodes) p.TransformNode(n);
  return false;
}

void CNodeArray::UnTransformNodes(std::vector<NODE>& nodes, const PLACEMENT& q) const {
  for (NODE& n : nodes) q.InverseTransformNode(n);
}

void CNodeArray::ApplyTransform(PLACEMENT& p, bool store, bool computeBounds, DWORD flags) {
  CFunctionTimer timer("CNodeArray::ApplyTransform", nullptr);
  const DWORD start = CounterTicks();
  p.Prepare();
  TransformTime = 0;
  bool boundsDone = false;
  if (IsQuick(flags)) {
    MoveBoundsCorners(Bounds, [&p](double& x, double& y) { p.TransformPointAllSteps(x, y); });
    boundsDone = true;
  } else {
    if (!Nodes.empty()) boundsDone = TransformNodes(Nodes, p, Bounds, computeBounds);
    if (!StrokeNodes.empty()) {
      FRECT scratch;
      TransformNodes(StrokeNodes, p, scratch, false);
    }
    MovePathVertices(StrokePath, [&p](double& x, double& y) { p.TransformPoint(x, y); });
  }
  if (store) Placement = p;
  if (computeBounds && !boundsDone) CalcBounds();
  g_NodeArrayCounters.applyMs += static_cast<long>(CounterTicks() - start);
}

void CNodeArray::DeApplyTransform(PLACEMENT p, DWORD flags) {
  CFunctionTimer timer("CNodeArray::DeApplyTransform", nullptr);
  const DWORD start = CounterTicks();
  TransformTime = 0;
  p.Invert();
  if (IsQuick(flags)) {
    MoveBoundsCorners(Bounds,
                      [&p](double& x, double& y) { p.InverseTransformPointAllSteps(x, y); });
  } else {
    if (!Nodes.empty()) UnTransformNodes(Nodes, p);
    if (!StrokeNodes.empty()) UnTransformNodes(StrokeNodes, p);
    MovePathVertices(StrokePath, [&p](double& x, double& y) { p.InverseTransformPoint(x, y); });
  }
  g_NodeArrayCounters.deApplyMs += static_cast<long>(CounterTicks() - start);
}

bool CNodeArray::ReTransform(PLACEMENT& p, DWORD flags) {
  if (Nodes.empty()) return false;
  const DWORD start = CounterTicks();
  TransformTime = 0;
  // The stored placement is prepared; so must the new one be before the
  // two are compared, or a change only in the derived values would count.
  p.Prepare();
  if (Placement.Compare(p) != 0) {
    // The time of the undo and re-apply, which the array keeps.
    const DWORD moveStart = GetTickCount();
    DeApplyTransform(Placement, flags);
    ApplyTransform(p, true, true, flags);
    if (!(flags & DE_RUBBER)) TransformTime = static_cast<int>(GetTickCount() - moveStart);
  }
  g_NodeArrayCounters.reTransformMs += static_cast<long>(CounterTicks() - start);
  return false;
}

bool CNodeArray::SetTransformFromGraphic(const CBaseGraphic& graphic, DWORD flags) {
  PLACEMENT p;
  MakePlacementParams(p, graphic);
  TransformTime = 0;
  return ReTransform(p, flags);
}
