// An editor that shows the layout through a window mapping of its own: the
// world rectangle (y up) onto a device of the given pixels, top-left (0, 0);
// Show gives the mapping a device context to draw on.
#pragma once

#include "geometry/device/RealWnd.h"
#include "graphics/host/GraphicHost.h"

class MappingHost : public CGraphicHost {
 public:
  MappingHost(float left, float bottom, float right, float top, int width, int height) {
    window_.m_World.InitLBRT(left, bottom, right, top);
    window_.m_DevWidth = static_cast<DWORD>(width);
    window_.m_DevHeight = static_cast<DWORD>(height);
    window_.m_DevRect = RECT{0, 0, width, height};
    window_.UpdateMapping();
  }
  void Show(HDC dc) { window_.m_hDC = dc; }
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window_; }

 private:
  CRealWnd window_;
};
