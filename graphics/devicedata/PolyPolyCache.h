// The polygon cache of a graphic: its outline as integer polygons with a
// name, from which GDI regions are built and against which window points
// are hit-tested. It owns its polygons.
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

  // Deletes every polygon and keeps room for 500.
  void Clear();
  // Takes over the polygon.
  void Add(std::unique_ptr<CIntPolygon> polygon);
  int GetCount() const { return static_cast<int>(polygons_.size()); }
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
  std::vector<std::unique_ptr<CIntPolygon>> polygons_;
  std::string name_;
};
