// The stroke record of the symmetrical population.
#include "led/freehand/PopStroke.h"

#include <algorithm>

// Leaves bounds at zeros; PointBounds computes the box but does not store it.
PopStroke PopStroke::FromPoints(const std::vector<FPOINT>& points, int number, BYTE serif,
                                DWORD nodeFlags) {
  PopStroke s;
  s.points = points;
  s.number = number;
  s.serif = serif;
  s.nodeFlags = nodeFlags;
  return s;
}

// Only the positions are taken: the nodes' own flags are not gathered, so nodeFlags stays 0.
PopStroke PopStroke::FromNodes(const CMagNodeArray& nodes, int number, bool top) {
  PopStroke s;
  s.points.reserve(nodes.size());
  for (const MagNode& n : nodes) s.points.emplace_back(n.x, n.y);
  s.number = number;
  s.serif = 1;
  s.runFlags = top ? kSerifRunFlagsTop : kSerifRunFlags;
  s.moduleFlags = kSerifModuleFlags;
  return s;
}

FRECT PopStroke::PointBounds() const {
  FRECT box;
  if (points.empty()) return box;
  // Starting from the first point rather than from zero keeps the origin out of the box: the
  // single point (5, 7) gives 5, 7, 5, 7.
  float left = points[0].x, right = left, bottom = points[0].y, top = bottom;
  for (const FPOINT& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  box.InitLBRT(left, bottom, right, top);
  return box;
}
