// The polygon cache of a graphic: its outline as integer polygons with a
// name, from which GDI regions are built and against which window points
// are hit-tested. It owns its polygons. A cleared cache keeps its polygons
// aside, their points' storage with them, for the next polygons it is given:
// a graphic's outline is captured again at every draw.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/devicedata/IntPolygon.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CPolyPolyCache {
 public:
  explicit CPolyPolyCache(const char* name = nullptr);
  // A new polygon for each polygon of the other cache, and its name.
  CPolyPolyCache(const CPolyPolyCache& other);
  CPolyPolyCache& operator=(const CPolyPolyCache&) = delete;
  ~CPolyPolyCache();

  // Empties the cache and keeps room for 500 polygons.
  void Clear();
  // A new polygon at the end: one kept aside by Clear, emptied, when there
  // is one. As a new polygon: no points, value 0, not prepared.
  CIntPolygon& AddPolygon();
  int GetCount() const { return static_cast<int>(count_); }
  CIntPolygon& GetAt(int i) { return *polygons_[static_cast<std::size_t>(i)]; }
  const std::string& GetName() const { return name_; }
  void SetName(const char* name) { name_ = name ? name : ""; }

  // Even-odd test with half-open edges in 32-bit integer arithmetic; an
  // empty or open polygon (first point not equal to the last) gives false.
  // The orientation is computed first when the polygon is not prepared.
  // With `bounds` given it receives the box of all points.
  static bool PtInPoly(CIntPolygon& polygon, LONG x, LONG y, RECT* bounds);
  // True when at least one polygon holds the point (so a point in a hole
  // counts as a hit); `bounds` receives the box of the last polygon tested.
  bool PtInPolys(LONG x, LONG y, RECT* bounds);
  // One region of every polygon's points, filled even-odd (ALTERNATE) so
  // that inner polygons cut holes; null when no polygon holds a point. The
  // caller owns the region.
  HRGN ToRegion();

 private:
  // The first count_ are the cache's polygons, the rest kept aside.
  std::vector<std::unique_ptr<CIntPolygon>> polygons_;
  std::size_t count_ = 0;
  std::string name_;
};
