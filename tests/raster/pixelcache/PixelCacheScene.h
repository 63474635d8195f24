// A small scene for the high-quality engine's tests: a host whose window
// shows `ppi` device pixels per layout unit over a w x h surface, graphics
// made in it from vector lists, and the engine state whose update
// rectangle is the whole window.
#pragma once

#include <memory>
#include <vector>

#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/PixelCacheRender.h"
#include "raster/pixelcache/PixelCacheState.h"
#include "render/DIBRenderSurface.h"

class PixelCacheHost : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return 0x2 | 0x100; }
  CRealWnd window;
};

struct PixelCacheScene {
  explicit PixelCacheScene(int width = 400, int height = 300, double pixelsPerUnit = 100)
      : w(width), h(height) {
    View(pixelsPerUnit);
    state.update = RECT{0, 0, w, h};
    target.Create(w, h, RS_TOPDOWN | RS_NODEFAULTS, nullptr);
    state.target = &target;
  }
  // The window shows ppi pixels per layout unit from the layout origin.
  void View(double pixelsPerUnit) {
    ppi = pixelsPerUnit;
    host.window.m_World.InitLBRT(0, 0, static_cast<float>(w / ppi), static_cast<float>(h / ppi));
    host.window.m_DevWidth = static_cast<DWORD>(w);
    host.window.m_DevHeight = static_cast<DWORD>(h);
    host.window.m_DevRect = RECT{0, 0, w, h};
    host.window.UpdateMapping();
  }
  CGraphic& Add(const VECLIST& vecs, FPOINT origin = FPOINT(0, 0)) {
    auto g = std::make_unique<CGraphic>();
    g->Create(nullptr, &host, false);
    g->Editor = &host;
    g->Vecs->CopyFrom(&vecs);
    g->CalcBoundsFromVectors();
    g->Org = origin;
    graphics.push_back(std::move(g));
    return *graphics.back();
  }
  CacheStep Draw(CGraphic& g, DWORD flags = 0) {
    AGGPBRegenGraphic(g, 0, &state);
    return AGGPBPrepareCache(state, g, flags);
  }
  static AGGPixBuf& Cache(CGraphic& g) { return *g.PixelCache->pixbuf; }

  int w, h;
  double ppi = 100;
  PixelCacheHost host;
  CDIBRenderSurface target;
  // Declared before the graphics so that the graphics' records go first.
  PixelCacheState state;
  std::vector<std::unique_ptr<CGraphic>> graphics;
};
