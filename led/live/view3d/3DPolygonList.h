// C3DPolygonList: the polygons the 3D view draws for a graphic (a bevel's
// top face or its sides, a convex letter's surface, a 3D object's front face
// or its extruded sides): one ordered list of 3D vertices, the 2D bounds of
// the vertices, and the number of the OpenGL display list the view compiles
// them into.
//
// Two kinds of list, told apart only by how their flags are read: in a face
// list a vertex with a non-zero flag starts a new contour (outer loops and
// holes one after another); in a side list bit 0 of the flag starts a new
// side face (a quad: four vertices).
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Point3D.h"
#include "geometry/frect.h"

class LIST;

class C3DPolygonList {
 public:
  // The bounds of an empty list: inverted, so that the first vertex sets
  // them.
  static constexpr double kEmptyLow = 10000000;
  static constexpr double kEmptyHigh = -10000000;

  explicit C3DPolygonList(int listId = 0) : displayList(listId) {}

  void Clear() {
    vertices.clear();
    RecalcBounds();
  }
  void Add(double x, double y, double z, std::uint16_t flag) {
    vertices.push_back({x, y, z, flag});
  }
  bool IsEmpty() const { return vertices.empty(); }
  int GetCount() const { return static_cast<int>(vertices.size()); }
  const DPOINT3& operator[](int i) const { return vertices[static_cast<std::size_t>(i)]; }
  // The number of polygons: the vertices whose flag has bit 0.
  // Only the tests call it; defined in tests/support/probes.
  int CountPolygons() const;
  // The bounds of x and y over every vertex; an empty list keeps the
  // inverted start values.
  void RecalcBounds();
  // The bounds as left, top, right, bottom (top above bottom).
  FRECT GetBounds() const;

  // Every vertex moved, respectively scaled (z stays); the bounds follow.
  void Translate(double dx, double dy);
  // This list becomes a copy of the source (vertices and list id) with x
  // multiplied by scale x xscale and y by scale, then moved by the origin:
  // a graphic's own units to layout units, without its rotation or slant.
  void TransformedCopy(const C3DPolygonList& source, double scale, double xscale, double originX,
                       double originY);

  // The face of a flattened outline (a list of PLNODE records): one vertex
  // (x, y, 0) per node that starts a loop or ends a line, flagged 1 at a
  // loop's start. Answers the vertex count.
  int BuildFace(LIST& polyline);
  // The sides of the same outline extruded to the depth: one quad per line
  // (previous point at z 0 flagged 1, this point at z 0, this point at the
  // depth, previous point at the depth). Answers the vertex count.
  int BuildSides(LIST& polyline, double depth);

  std::vector<DPOINT3> vertices;
  double left = kEmptyLow;
  double bottom = kEmptyLow;
  double right = kEmptyHigh;
  double top = kEmptyHigh;
  int displayList = 0;
};
