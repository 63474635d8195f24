/*
 * Cuts a run's nodes into pieces by the run each node faces, walks node paths by length and
 * compares centre lines by direction. SamplePoints takes both ends straight from the node list and
 * gets the points between from NodePathPointAt. The pieces from SplitByFacing point back to the
 * run they were cut from, so that run must stay in place while they are used.
 */
#include "led/freehand/nextgen/EdgeRun.h"

#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"

bool EdgeRun::HasNodeAt(const FPOINT& p) const {
  for (const MagNode& n : Nodes)
    if (n.x == p.x && n.y == p.y) return true;
  return false;
}

std::vector<std::unique_ptr<EdgeRun>> EdgeRun::SplitByFacing() {
  std::vector<std::unique_ptr<EdgeRun>> out;
  EdgeRun* facing = nullptr;
  for (std::size_t i = 0; i < Nodes.size() && i < NodeFacing.size(); ++i) {
    EdgeRun* f = NodeFacing[i];
    // A node that faces nothing is dropped without ending the piece: facings A, null, A give one
    // piece of two nodes, while A, B, A give three pieces.
    if (!f) continue;
    if (out.empty() || f != facing) {
      out.push_back(std::make_unique<EdgeRun>());
      out.back()->Parent = this;
      out.back()->LastFacingNode = LastFacingNode;
      facing = f;
    }
    out.back()->Nodes.push_back(Nodes[i]);
    out.back()->NodeFacing.push_back(f);
  }
  return out;
}

FPOINT NodePathPointAt(const CMagNodeArray& path, double t) {
  if (path.empty()) return FPOINT();
  double total = 0;
  for (std::size_t i = 1; i < path.size(); ++i)
    total += FPOINT(path[i - 1].x, path[i - 1].y).DistanceTo(FPOINT(path[i].x, path[i].y));
  const double target = total * t;
  double before = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const FPOINT a(path[i - 1].x, path[i - 1].y);
    const FPOINT b(path[i].x, path[i].y);
    const double length = a.DistanceTo(b);
    // With segments 3 and 1 long, t = 0.5 makes the target 2, a point 2 along the first segment.
    if (before + length > target)
      return a + FPOLAR(a.AngleTo(b), static_cast<float>(target - before));
    before += length;
  }
  return FPOINT(path.back().x, path.back().y);
}

std::vector<FPOINT> EdgeRun::SamplePoints(int count) const {
  std::vector<FPOINT> out;
  if (Nodes.empty() || count <= 0) return out;
  out.push_back(FPOINT(Nodes.front().x, Nodes.front().y));
  // A count of 4 gives the fractions 0.25, 0.5 and 0.75, so five points with the ends.
  const float step = 1.0f / static_cast<float>(count);
  // The fraction accumulates in single precision, as the sample count
  // depends on it.
  for (float t = step; t <= 0.99f; t += step) out.push_back(NodePathPointAt(Nodes, t));
  out.push_back(FPOINT(Nodes.back().x, Nodes.back().y));
  return out;
}

void EdgeRun::MergeCenterPoints(EdgeRun& other) {
  CenterPoints.insert(CenterPoints.end(), other.CenterPoints.begin(), other.CenterPoints.end());
  other.CenterPoints.clear();
}

bool CenterLinesCollinear(const EdgeRun& a, const EdgeRun& b, double tolerance) {
  if (a.CenterPoints.empty() || b.CenterPoints.empty()) return false;
  const double da = a.CenterPoints.front().AngleTo(a.CenterPoints.back());
  const double db = b.CenterPoints.front().AngleTo(b.CenterPoints.back());
  return std::fabs(AngleDifference(da, db)) < tolerance ||
         std::fabs(AngleDifference(da, AddAngles(db, kPi))) < tolerance;
}
