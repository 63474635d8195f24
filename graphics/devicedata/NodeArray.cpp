#include "graphics/devicedata/NodeArray.h"

#include "geometry/veclist.h"

CNodeArray::~CNodeArray() { Reset(true); }

void CNodeArray::CopyFrom(const CNodeArray& other) {
  if (&other == this) return;
  Nodes = other.Nodes;
  for (int i = 0; i < 6; ++i) Transform[i] = other.Transform[i];
  Bounds = other.Bounds;
}

void CNodeArray::Reset(bool freeVectors) {
  Nodes.clear();
  if (freeVectors) CachedVectors = VECLIST::Destroy(CachedVectors);
}

FRECT& CNodeArray::GetBounds(FRECT& out) const {
  out = FRECT();
  for (const NODE& node : Nodes) out.AddPoint(node.Point.ToFPOINT());
  return out;
}
