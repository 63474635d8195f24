// C3DPolyList: the polygons the 3D view draws for a graphic (a bevel's top
// face or its sides, a convex letter's loops): one ordered list of 3D
// vertices in which a vertex flagged 1 starts a new polygon, the 2D bounds
// of the vertices, and the number of the OpenGL display list the view
// compiles them into.
#pragma once

#include <cstdint>
#include <vector>

struct POLY3DVERTEX {
  double x = 0;
  double y = 0;
  double z = 0;
  std::uint16_t flag = 0;  // 1: the first vertex of a polygon
};

class C3DPolyList {
 public:
  // The bounds of an empty list: inverted, so that the first vertex sets
  // them.
  static constexpr double kEmptyLow = 10000000;
  static constexpr double kEmptyHigh = -10000000;

  void Clear() {
    vertices.clear();
    RecalcBounds();
  }
  void Add(double x, double y, double z, std::uint16_t flag) {
    vertices.push_back({x, y, z, flag});
  }
  // The number of polygons: the vertices flagged 1.
  int CountPolygons() const;
  // The bounds of x and y over every vertex.
  void RecalcBounds();

  std::vector<POLY3DVERTEX> vertices;
  double left = kEmptyLow;
  double bottom = kEmptyLow;
  double right = kEmptyHigh;
  double top = kEmptyHigh;
  int displayList = 0;
};
