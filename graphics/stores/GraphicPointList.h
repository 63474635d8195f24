// GraphicPointList: the global list of graphic-anchored points. Each entry
// holds a layout point and the graphic it belongs to; moving a graphic
// (CGraphic::TranslateLEDs) moves the points of its entries with it, and a
// graphic's destruction drops its entries, so no entry outlives its graphic.
// The graphic is only compared, never read. User-interface thread only.
#pragma once

#include <vector>

#include "geometry/fpoint.h"

class CBaseGraphic;

struct GraphicPoint {
  FPOINT Point;
  const CBaseGraphic* Graphic = nullptr;
};

class GraphicPointList {
 public:
  // The one list of the program.
  static GraphicPointList& Global();

  // Only the tests call it; defined in tests/support/probes.
  void Add(const CBaseGraphic* graphic, const FPOINT& point);
  // Moves the point of every entry of the graphic by (dx, dy).
  // Only the tests call it; defined in tests/support/probes.
  void Translate(const CBaseGraphic* graphic, float dx, float dy);
  // Drops every entry of the graphic.
  void RemoveGraphic(const CBaseGraphic* graphic);
  void Clear() { entries_.clear(); }

  const std::vector<GraphicPoint>& Entries() const { return entries_; }
  // The points of the graphic's entries, in the order they were added.
  // Only the tests call it; defined in tests/support/probes.
  std::vector<FPOINT> PointsOf(const CBaseGraphic* graphic) const;

 private:
  std::vector<GraphicPoint> entries_;
};
