/*
 * UniformNodes drives the walk: NextSet gathers the run behind a source index and reports where it
 * stopped, NextUniformPoint turns that run into one new point, and the stop index becomes the next
 * start. The two share set_, which NextSet refills with pointers into the source array, so a point
 * may only be asked for after a run was found. Each circle is centred on a source node and not on
 * the previous new node, so rounding to whole degrees does not add up along the loop.
 */
#include "effects/smoothing/UniformNodeSet.h"

#include <cmath>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "effects/smoothing/RevectorizeCleanup.h"
#include "graphics/devicedata/NodeArray.h"

UniformNodeSet::UniformNodeSet(const CNodeArray& source, float spacing)
    : source_(source), spacing_(spacing) {
  set_.reserve(100);
}

bool UniformNodeSet::NextSet(int start, int& stop) {
  set_.clear();
  const int count = static_cast<int>(source_.Nodes.size());
  if (start < 0 || start >= count - 2) return false;
  // With a spacing of 10 the limit is 12: nodes 5 apart give sums of 5, 10 and 15, so the run
  // holds three nodes and stop is start + 3.
  const double limit = spacing_ * factor_;
  double sum = 0;
  int i = start + 1;
  for (; i < count; ++i) {
    const NODE& node = source_.Nodes[static_cast<std::size_t>(i)];
    // Without the test of set_, a corner right after start would leave the run empty and end the
    // whole walk there.
    if ((node.flags & kNodeCorner) && !set_.empty()) break;
    const NODE& before = source_.Nodes[static_cast<std::size_t>(i - 1)];
    sum += std::hypot(node.x - before.x, node.y - before.y);
    set_.push_back(&node);
    if (sum > limit) break;
  }
  stop = i;
  return !set_.empty() && i < count;
}

DPOINT UniformNodeSet::NextUniformPoint(const DPOINT& from, double& angle) const {
  const NODE* target = set_.empty() ? nullptr : set_.back();
  DPOINT best = from;
  double bestDistance = 1e300;
  angle = 0;
  for (int degree = 0; degree < 360; ++degree) {
    const double a = degree / kRadToDeg;
    const DPOINT p =
        DPOINT::FromDoubles(from.x + spacing_ * std::cos(a), from.y + spacing_ * std::sin(a));
    const double d = target ? std::hypot(p.x - target->x, p.y - target->y) : 0;
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
      angle = a;
    }
  }
  return best;
}

std::unique_ptr<CNodeArray> UniformNodes(CRevectorizeCleanup& /*context*/, const CNodeArray& nodes,
                                         float spacing) {
  auto result = std::make_unique<CNodeArray>();
  if (nodes.Nodes.empty()) return result;
  result->Nodes.push_back(nodes.Nodes.front());
  UniformNodeSet set(nodes, spacing);
  int previous = 0;
  int stop = 0;
  while (set.NextSet(previous, stop)) {
    const NODE& p = nodes.Nodes[static_cast<std::size_t>(previous)];
    double angle = 0;
    const DPOINT u = set.NextUniformPoint(DPOINT::FromDoubles(p.x, p.y), angle);
    result->Nodes.emplace_back(u.x, u.y, NODE_LINE);
    TraceMsg("new uniform node (set len %d), angle = %f", set.Size(), angle * kRadToDeg);
    previous = stop;
  }
  NODE& first = result->Nodes.front();
  first.x = result->Nodes.back().x;
  first.y = result->Nodes.back().y;
  result->Nodes.back().flags |= NODE_END;
  return result;
}
