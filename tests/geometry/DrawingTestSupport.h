// A memory surface with an editor mapping over it, for pixel tests of
// element, curve and arc drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/DevicePath.h"
#include "geometry/curves/Arcs.h"
#include "geometry/curves/bez.h"
#include "geometry/device/RealWnd.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "tests/platform/gdi/GdiTestSurface.h"

// 200 x 200 pixels showing the layout square 0..10 inches: 20 pixels per
// inch, y up, so the layout point (x, y) lies at pixel (20 x, 200 - 20 y).
class DrawingSurface {
 public:
  DrawingSurface() : surface_(200, 200) {
    REALWNDSETUP setup;
    setup.dc = surface_.dc();
    setup.world.InitLBRT(0, 0, 10, 10);
    setup.device = RECT{0, 0, 200, 200};
    window_.Setup(setup);
  }

  CRealWnd& window() { return window_; }
  GdiTestSurface& surface() { return surface_; }
  HDC dc() const { return surface_.dc(); }

  bool Dark(int x, int y) const { return surface_.Rgb(x, y) != 0xFFFFFFu; }
  // Some pixel within r pixels (in each axis) of (x, y) is not white.
  bool DarkNear(int x, int y, int r = 1) const {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (x + dx >= 0 && x + dx < 200 && y + dy >= 0 && y + dy < 200 && Dark(x + dx, y + dy))
          return true;
    return false;
  }
  int DarkCount() const { return surface_.CountNot(0xFFFFFFu); }

 private:
  GdiTestSurface surface_;
  CRealWnd window_;
};

// The records of a device path list, in order.
inline std::vector<DEVICEPATHPT> PathRecords(LIST& path) {
  std::vector<DEVICEPATHPT> out;
  path.Rewind();
  while (void* item = path.Next()) out.push_back(*static_cast<DEVICEPATHPT*>(item));
  return out;
}

// Draws the elements one after the other, as a list is drawn, placed by the
// graphic when one is given, and returns the device path they record.
inline std::vector<DEVICEPATHPT> DrawElements(DrawingSurface& s,
                                              std::initializer_list<VEC> elements,
                                              const CBaseGraphic* graphic = nullptr,
                                              int handleMode = 0) {
  LIST path(sizeof(DEVICEPATHPT), "path");
  FPOINT at;
  for (const VEC& e : elements) e.Draw(&s.window(), at, graphic, handleMode, &path, true);
  return PathRecords(path);
}

// The curve over the layout square: its middle point is (5, 7.75).
inline BEZ Hump() { return BEZ(FPOINT(1, 1), FPOINT(1, 10), FPOINT(9, 10), FPOINT(9, 1)); }

// A quarter about (5, 5) of radius 4 from (9, 5) to (5, 9).
inline ARC Quarter() { return MakeArc(CIRCLE(FPOINT(5, 5), 4), 0, kHalfPi, kHalfPi); }
