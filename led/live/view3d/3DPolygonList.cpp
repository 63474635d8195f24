/*
 * Turns a flattened outline into vertex lists for its face and extruded sides, and moves or scales
 * such lists. Add does not touch the bounds, so the methods that change vertices here end with
 * RecalcBounds.
 */
#include "led/live/view3d/3DPolygonList.h"

#include <algorithm>

#include "geometry/list.h"
#include "geometry/plnode.h"
#include "geometry/vec.h"

void C3DPolygonList::RecalcBounds() {
  left = bottom = kEmptyLow;
  right = top = kEmptyHigh;
  for (const DPOINT3& v : vertices) {
    left = std::min(left, v.x);
    right = std::max(right, v.x);
    bottom = std::min(bottom, v.y);
    top = std::max(top, v.y);
  }
}

FRECT C3DPolygonList::GetBounds() const {
  FRECT r;
  r.left = static_cast<float>(left);
  r.top = static_cast<float>(top);
  r.right = static_cast<float>(right);
  r.bottom = static_cast<float>(bottom);
  return r;
}

void C3DPolygonList::Translate(double dx, double dy) {
  for (DPOINT3& v : vertices) {
    v.x += dx;
    v.y += dy;
  }
  RecalcBounds();
}

void C3DPolygonList::TransformedCopy(const C3DPolygonList& source, double scale, double xscale,
                                     double originX, double originY) {
  vertices = source.vertices;
  displayList = source.displayList;
  for (DPOINT3& v : vertices) {
    // With scale 2, xscale 0.5 and originX 100, x 10 becomes 110; y ignores xscale.
    v.x = v.x * scale * xscale + originX;
    v.y = v.y * scale + originY;
  }
  RecalcBounds();
}

namespace {

// The polyline's nodes in order (the list's cursor moves).
template <typename Visit>
void ForEachNode(LIST& polyline, Visit visit) {
  for (void* item = polyline.GetFirst(); item; item = polyline.GetNext(item))
    visit(*static_cast<const PLNODE*>(item));
}

}  // namespace

int C3DPolygonList::BuildFace(LIST& polyline) {
  vertices.clear();
  ForEachNode(polyline, [this](const PLNODE& n) {
    // Nodes with neither flag give no vertex. A square stored as one start and four lines gives 5
    // vertices.
    if (n.flags & (VT_START | VT_LINE)) Add(n.pt.x, n.pt.y, 0, (n.flags & VT_START) ? 1 : 0);
  });
  RecalcBounds();
  return GetCount();
}

int C3DPolygonList::BuildSides(LIST& polyline, double depth) {
  vertices.clear();
  const PLNODE* previous = nullptr;
  ForEachNode(polyline, [&](const PLNODE& n) {
    // A start node only becomes the previous point, so no quad bridges two loops. The same square
    // gives four quads, 16 vertices.
    if ((n.flags & VT_LINE) && !(n.flags & VT_START) && previous) {
      Add(previous->pt.x, previous->pt.y, 0, 1);
      Add(n.pt.x, n.pt.y, 0, 0);
      Add(n.pt.x, n.pt.y, depth, 0);
      Add(previous->pt.x, previous->pt.y, depth, 0);
    }
    // Set for every node, drawn or not, so that a quad starts at its direct predecessor.
    previous = &n;
  });
  RecalcBounds();
  return GetCount();
}
