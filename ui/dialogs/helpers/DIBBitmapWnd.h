// CDIBBitmapWnd: a child window that shows a bitmap surface, painting it at
// its top left corner on every WM_PAINT. The surface is the caller's and
// must outlive the window or be replaced first (SetSurface); a window
// without a surface paints nothing. User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

class CRenderSurface;

class CDIBBitmapWnd : public CWnd {
 public:
  explicit CDIBBitmapWnd(CRenderSurface* surface = nullptr) : surface_(surface) {}

  CRenderSurface* GetSurface() const { return surface_; }
  // Shows another surface (null: none) and repaints.
  // Only the tests call it; defined in tests/support/probes.
  void SetSurface(CRenderSurface* surface);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  CRenderSurface* surface_;
};
