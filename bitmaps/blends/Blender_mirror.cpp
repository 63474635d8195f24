// Mirroring a blend's nodes when its graphic is flipped.
#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"

namespace {

void MirrorNodes(const CGraphic* owner, FPOINT* nodes, bool horizontally, bool vertically) {
  if (!owner) return;
  // The nodes are in the owner's units, as its bounds are.
  const float cx = (owner->Actual.left + owner->Actual.right) / 2;
  const float cy = (owner->Actual.top + owner->Actual.bottom) / 2;
  for (int i = 0; i < CBlender::kControlPoints; ++i) {
    if (horizontally) nodes[i].x = cx - (nodes[i].x - cx);
    if (vertically) nodes[i].y = cy - (nodes[i].y - cy);
  }
}

}  // namespace

void CBlender::MirrorColorNodes(bool horizontally, bool vertically) {
  MirrorNodes(Owner, ControlPoints[0], horizontally, vertically);
}

void CBlender::MirrorTransNodes(bool horizontally, bool vertically) {
  MirrorNodes(Owner, ControlPoints[1], horizontally, vertically);
}
