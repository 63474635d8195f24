// A list of points with its bounds and an id: the handle points of a
// graphic and the profile paths of its 3D settings. A plain value: copying
// it copies the points, the bounds and the id.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CPointList {
 public:
  explicit CPointList(LONG id = 0) : Id(id) {}

  int GetCount() const { return static_cast<int>(Points.size()); }
  // Empties the list; the id stays.
  void Clear() {
    Points.clear();
    Bounds = FRECT();
  }

  std::vector<FPOINT> Points;
  FRECT Bounds;
  LONG Id;
};
