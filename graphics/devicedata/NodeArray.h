// The node array of a graphic: its outlines as nodes in layout units, with
// the transform and bounds they were built for, kept for the raster engine.
#pragma once

#include <vector>

#include "geometry/dpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class VECLIST;

class CNodeArray {
 public:
  struct NODE {
    DPOINT Point;
    DWORD Flags = 0;
  };

  CNodeArray() = default;
  CNodeArray(const CNodeArray&) = delete;
  CNodeArray& operator=(const CNodeArray&) = delete;
  ~CNodeArray();

  // Takes the other array's nodes, transform and bounds; the cached vector
  // list and the render time are not copied.
  void CopyFrom(const CNodeArray& other);
  // Empties the array; with the flag also frees the cached vector list.
  void Reset(bool freeVectors);
  // The rectangle covering every node's point; all zero without nodes.
  FRECT& GetBounds(FRECT& out) const;

  std::vector<NODE> Nodes;
  double Transform[6] = {1, 0, 0, 1, 0, 0};
  FRECT Bounds;
  VECLIST* CachedVectors = nullptr;  // owned
  LONG RenderTime = 0;               // milliseconds of the last render
  BYTE Invalid = 0;                  // 1: rebuild before the next render
};
