/*
 * Steps through a node vector by pointer, with null as the end of the walk.
 */
#include "graphics/devicedata/PathNodeWalk.h"

const NODE* NextPathNode(const std::vector<NODE>& nodes, const NODE* node) {
  if (!node) return &nodes.at(0);
  const auto index = node - nodes.data();
  if (index < 0 || index + 1 >= static_cast<std::ptrdiff_t>(nodes.size())) return nullptr;
  return node + 1;
}

const NODE* PrevPathNode(const std::vector<NODE>& nodes, const NODE* node) {
  if (!node || nodes.empty()) return nullptr;
  const auto index = node - nodes.data();
  // An index equal to the size passes, so the end pointer steps back to the last node.
  if (index <= 0 || index > static_cast<std::ptrdiff_t>(nodes.size())) return nullptr;
  return node - 1;
}
