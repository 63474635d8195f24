// Walking a node array node by node, for the corner search of the
// revectorize clean-up and the raster engine's path walks.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "graphics/devicedata/NODE.h"

// The node's point in single precision.
inline FPOINT NodePointToFPOINT(const NODE& node) {
  return FPOINT(static_cast<float>(node.x), static_cast<float>(node.y));
}
// Whether the node carries flag 0x1000 (NODE_KEEP, the corner mark): the
// corner search stops its walk there.
inline bool NodeHasFlag1000(const NODE& node) { return (node.flags & NODE_KEEP) != 0; }

// The node after the given one in the array; the first node for null; null
// after the last node (or for a node past the end). The first node of an
// empty array is asked for with the array's range check (std::out_of_range).
const NODE* NextPathNode(const std::vector<NODE>& nodes, const NODE* node);
// The node before the given one; null before the first node or for null.
const NODE* PrevPathNode(const std::vector<NODE>& nodes, const NODE* node);
// NextPathNode for callers that hold the array through a checked reference.
inline const NODE* NextPathNodeChecked(const std::vector<NODE>& nodes, const NODE* node) {
  return NextPathNode(nodes, node);
}
