/*
 * Measures a loop's nodes and appends their start points to a polygon list. The two methods share
 * only the nodes: writing neither reads nor refreshes the loop's own bounds, so code that moves
 * nodes has to call RecalcBounds before using them. A point held only as a node's end counts
 * towards the bounds but is not written.
 */
#include "tools/bevel/BevLoop.h"

#include <algorithm>

#include "geometry/fpoint.h"
#include "geometry/savec/LineIntersections.h"
#include "led/live/view3d/3DPolygonList.h"

namespace {

}  // namespace

void CBevLoop::RecalcBounds() {
  // Starting inverted lets the first point replace all four limits, provided coordinates stay
  // within ten million of zero.
  float left = 10000000, top = -10000000, right = -10000000, bottom = 10000000;
  for (const BEVNODE& n : nodes) {
    for (const BEVPOINT* p : {&n.start, &n.end}) {
      left = std::min(left, static_cast<float>(p->x));
      right = std::max(right, static_cast<float>(p->x));
      bottom = std::min(bottom, static_cast<float>(p->y));
      top = std::max(top, static_cast<float>(p->y));
    }
  }
  bounds.left = left;
  bounds.top = top;
  bounds.right = right;
  bounds.bottom = bottom;
}

void CBevLoop::WritePolygon(C3DPolygonList& list, WriteMode mode) const {
  bool first = true;
  for (const BEVNODE& n : nodes) {
    const std::uint16_t flag =
        mode == kLoopMode ? (first ? 1 : 0) : static_cast<std::uint16_t>(n.start.flag & 1);
    list.Add(n.start.x, n.start.y, n.start.z, flag);
    // The bounds grow by the new vertices alone: a letter's hundreds of
    // side faces are written one after another into one list.
    list.left = std::min(list.left, n.start.x);
    list.right = std::max(list.right, n.start.x);
    list.bottom = std::min(list.bottom, n.start.y);
    list.top = std::max(list.top, n.start.y);
    first = false;
  }
}
