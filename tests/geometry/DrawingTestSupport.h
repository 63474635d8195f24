// A memory surface with an editor mapping over it, for pixel tests of
// element, curve and arc drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "render/RealWnd.h"
#include "geometry/DevicePath.h"
#include "geometry/list.h"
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
