/*
 * Maps path nodes from layout units to device pixels and passes device nodes to a cell outline in
 * 1/256 pixels, so that 1.5 becomes 384.
 */
#include "raster/paths/PathNode.h"

#include "raster/paths/SubpixelCoord.h"

PathNode MapPathNode(const EngineClipState& view, const PathNode& node) {
  PathNode out = node;
  view.ToDevice(node.x, node.y, out.x, out.y);
  return out;
}

void AddPathNode(CellOutline& outline, const PathNode& node) {
  const int x = TruncToSubpixel(node.x * 256.0);
  const int y = TruncToSubpixel(node.y * 256.0);
  if (node.flags & NODE_START) {
    outline.MoveTo(x, y);
  } else {
    outline.LineTo(x, y);
  }
}
