// A graphics host without a window of its own that maps the layout
// 0..20 x 0..10 at 10 pixels per unit, for the tests of what a graphic
// measures or asks to paint on its editor's device.
#pragma once

#include "geometry/device/RealWnd.h"
#include "graphics/host/GraphicHost.h"

class MappedHost : public CGraphicHost {
 public:
  MappedHost() {
    REALWNDSETUP setup;
    setup.world.InitLBRT(0, 0, 20, 10);
    setup.device = RECT{0, 0, 200, 100};
    window.Setup(setup);
  }
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  CRealWnd window;
};
