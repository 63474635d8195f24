#include "led/freehand/MagNode.h"

#include <algorithm>

#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "led/freehand/FreeHandDraw.h"

namespace {

// The smallest height (or width) the guide-node resolution is taken from.
constexpr float kMinGuideExtent = 2.0f;

}  // namespace

void CMagNodeArray::PushWithNormal(MagNode node) {
  if (!empty() && !(node.flags & VT_START)) {
    MagNode& last = back();
    if (!(node.flags & VT_MODULE_NODE)) {
      node.n = AddAngles(FPOINT(last.x, last.y).AngleTo(FPOINT(node.x, node.y)), -kHalfPi);
      if (last.flags & VT_START) last.n = node.n;
    }
  }
  push_back(node);
}

void CMagNodeArray::InitNodes(FRECT* bounds, VECLIST& list, float factor, bool clear) {
  const FRECT box = list.GetBounds();
  const float height = box.Height();
  float extent = height != 0 ? height : box.Width();
  if (extent <= kMinGuideExtent) extent = kMinGuideExtent;
  const double resolution = static_cast<double>(factor) * extent;
  if (clear) this->clear();
  std::int32_t loops = 0;
  std::uint8_t rings = 1;
  const VEC* prev = nullptr;
  for (VEC* e = list.GetFirst(); e; prev = e, e = list.GetNext(e)) {
    if (e->flags & VT_START) ++loops;
    if (e->flags & VT_NEW_INLINE) ++rings;
    MagNode node(e->end.x, e->end.y);
    node.inlineOrd = rings;
    node.loopOrd = loops;
    if (e->flags & VT_START) {
      node.flags = VT_START;
      if (prev) node.a = prev->end.AngleTo(e->end);
      PushWithNormal(node);
      continue;
    }
    if (!prev) {
      PushWithNormal(node);
      continue;
    }
    const FPOINT q = prev->end;
    double d = q.DistanceTo(e->end);
    const double bearing = q.AngleTo(e->end);
    node.flags = VT_LINE | (e->flags & VT_END);
    node.a = bearing;
    if (resolution != 0 && resolution < d) {
      FPOINT at = q;
      while (d - resolution >= 0) {
        at += FPOLAR(bearing, static_cast<float>(resolution));
        MagNode step(at.x, at.y);
        step.flags = VT_LINE;
        step.inlineOrd = rings;
        step.loopOrd = loops;
        step.a = bearing;
        PushWithNormal(step);
        d -= resolution;
      }
      node.a = at.AngleTo(e->end);
    }
    PushWithNormal(node);
  }
  // A diagnostic log: written in the diagnostic mode only.
  CRudevUvedTool::WriteLog(
      "Radar.log",
      FormatTemp("CMagNodeArray.InitNodes(VECLIST*).size = %d, vlHeight %f, lineRes %f",
                 static_cast<int>(size()), static_cast<double>(height), resolution));
  if (bounds) GetBounds(bounds);
}

void CMagNodeArray::GetBounds(FRECT* bounds) const {
  FRECT r;
  bool first = true;
  for (const MagNode& node : *this) {
    if (first) {
      r.left = r.right = node.x;
      r.top = r.bottom = node.y;
      first = false;
      continue;
    }
    r.left = std::min(r.left, node.x);
    r.right = std::max(r.right, node.x);
    r.bottom = std::min(r.bottom, node.y);
    r.top = std::max(r.top, node.y);
  }
  *bounds = r;
}
