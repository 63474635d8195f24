// CBevLoop: one closed loop of bevel nodes in path order (the last node is
// followed by the first), with its bounds. Loops are copied by value.
#pragma once

#include <list>

#include "geometry/frect.h"
#include "tools/bevel/BevNode.h"

class C3DPolygonList;

class CBevLoop {
 public:
  // How WritePolygon flags the vertices.
  enum WriteMode { kLoopMode = 0, kFaceMode = 1 };

  int GetCount() const { return static_cast<int>(nodes.size()); }
  // The bounds over both ends of every node (y up); inverted for no nodes.
  void RecalcBounds();
  // The start point of every node, in path order, appended to the list: in
  // loop mode as one polygon, in face mode each vertex flagged by its
  // node's start flag. The list's bounds are recomputed.
  void WritePolygon(C3DPolygonList& list, WriteMode mode) const;

  std::list<BEVNODE> nodes;
  FRECT bounds;
};
