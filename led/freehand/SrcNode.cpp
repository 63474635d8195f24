// The source nodes of the radar LED placement.
#include "led/freehand/SrcNode.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// fmod keeps the sign of its argument, so -pi/2 stays negative and needs the added turn to become
// 3pi/2.
double Wrap(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

}  // namespace

void AppendSrcNode(std::vector<SRCNODE>& nodes, SRCNODE node) {
  if (!(node.flags & SN_LOOPSTART) && !nodes.empty()) {
    SRCNODE& before = nodes.back();
    if (!(node.flags & SN_KEEPDIR))
      node.dir = Wrap(std::atan2(node.y - before.y, node.x - before.x) - kTwoPi / 4);
    // A loop start has no node before it, so it borrows its first segment's direction.
    if (before.flags & SN_LOOPSTART) before.dir = node.dir;
  }
  nodes.push_back(node);
}
