// The device path cache of a graphic: its flattened outline, already mapped
// to window pixels, as one array of points with the path-drawing types of
// the platform (move, line, Bezier, close figure), so that the whole path
// is hit-tested (point inside, point near the edge) without the vectors. The regeneration
// fills it node by node.
//
// Each type byte also carries the cache's own direction bits (0x10 for a
// node of a clockwise loop, 0x20 otherwise), which never reach the device.
// Queries answer false while the cache is empty or not valid.
//
// The cache is a plain value owned by its graphic; user-interface thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/curves/lineseg.h"
#include "geometry/fpoint.h"
#include "geometry/vec.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

// One node as the regeneration hands it over: the element's VT_ flag
// word, the point in layout units and in window pixels.
struct DEVICEPATHNODE {
  DWORD flags = 0;
  FPOINT pt;
  POINT device{0, 0};
};

constexpr BYTE kDevicePathCW = 0x10;
constexpr BYTE kDevicePathCCW = 0x20;

class DevicePathCache {
 public:
  // Empties every array and keeps room for the nodes (a tenth of it for the
  // figures); the cache stays invalid until it is marked valid.
  void Reset(std::size_t room);
  // Does nothing: the regeneration calls it before it refills the cache.
  void BeginUpdate(int, int, int) {}
  // Appends one node. A loop start (VT_START) opens a figure and becomes
  // the loop's first point; a loop end (VT_END) closes the figure when it
  // lies on that first point, or always without testClosure. Defined here:
  // a regeneration adds every drawable node of the graphic.
  void AddNode(const DEVICEPATHNODE& node, bool testClosure) {
    BYTE type = PT_LINETO;
    if (node.flags & VT_START) {
      type = PT_MOVETO;
      loopFirst_ = node.pt;
      figureStarts_.push_back(static_cast<std::int32_t>(devicePoints_.size()));
      figureSizes_.push_back(0);
    } else if (node.flags & VT_EMF_BEZIER) {
      type = PT_BEZIERTO;
    }
    if ((node.flags & VT_END) && !(node.flags & VT_START) &&
        (!testClosure || node.pt == loopFirst_))
      type |= PT_CLOSEFIGURE;
    type |= (node.flags & VT_CW) ? kDevicePathCW : kDevicePathCCW;
    layoutPoints_.push_back(node.pt);
    devicePoints_.push_back(node.device);
    types_.push_back(type);
    if (figureSizes_.empty()) {
      // A path that does not begin with a loop start still forms a figure.
      figureStarts_.push_back(0);
      figureSizes_.push_back(0);
    }
    ++figureSizes_.back();
  }
  void SetValid(bool valid) { valid_ = valid ? 1 : 0; }
  bool IsValid() const { return valid_ != 0; }

  // Even-odd over all figures, in window pixels, in integer arithmetic; true
  // at once after a clockwise figure that leaves the parity odd. An edge
  // counts at its lower end and not at its upper end.
  // Only the tests, benchmarks and fuzz targets call it; defined in tests/support/harness.
  bool ContainsPoint(int x, int y) const;
  // True when some edge's box grown by the tolerance holds the point and the
  // point's distance to the edge's carrier line is below the tolerance; the
  // nearest such distance and edge (in layout units) go to the outs given.
  bool FindEdgeNear(int x, int y, int tolerance, double* distance, LINESEG* segment) const;

  std::size_t Size() const { return devicePoints_.size(); }
  const std::vector<POINT>& DevicePoints() const { return devicePoints_; }
  const std::vector<BYTE>& Types() const { return types_; }
  const std::vector<FPOINT>& LayoutPoints() const { return layoutPoints_; }
  const std::vector<std::int32_t>& FigureStarts() const { return figureStarts_; }
  const std::vector<std::int32_t>& FigureSizes() const { return figureSizes_; }

 private:
  std::vector<FPOINT> layoutPoints_;
  std::vector<POINT> devicePoints_;
  std::vector<BYTE> types_;
  std::vector<std::int32_t> figureStarts_;
  std::vector<std::int32_t> figureSizes_;
  FPOINT loopFirst_;
  BYTE valid_ = 0;
};
