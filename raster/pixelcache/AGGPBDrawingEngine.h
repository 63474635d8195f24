// CAGGPBDrawingEngine: the high-quality anti-aliasing engine ("High
// Quality Anti-alias Mode"). It keeps a pixel cache per graphic of the
// visible area (PixelCacheState), regenerates graphics into their node
// lists and path stores, and draws through the raster engine it derives
// from for what it does not paint itself: graphics forced to GDI, text
// notes, 3D bevels and previews, and paragraphs drawn letter by letter. One
// global instance (TheAGGPBDrawingEngine), user-interface thread only.
#pragma once

#include "raster/AGG2DrawingEngine.h"
#include "raster/pixelcache/PixelCacheState.h"

class CAGGPBDrawingEngine : public CAGG2DrawingEngine {
 public:
  CAGGPBDrawingEngine() = default;
  ~CAGGPBDrawingEngine() override = default;

  // The raster engine's regeneration and this engine's (AGGPBRegenGraphic).
  void RegenGraphic(CGraphic* graphic, float arcStep) override;
  // Every cache dropped and the clip scratch forgotten.
  void FlushCache() override;
  // Hidden graphics draw nothing; the graphics named above go to the
  // raster engine; the others are drawn from their caches
  // (AGGPBDrawGraphic).
  int DrawGraphic(CGraphic* graphic, HDC dc, const DRAWREQUEST& request, DWORD flags) override;
  // The graphic's outline stroked onto the target (AGGPBStrokeSimple with
  // flags 0, no clip).
  int DrawWireframeGraphic(CGraphic* graphic, HDC dc, DWORD flags) override;
  // Outside a paint on the screen the clip is the window's, cut to the
  // update rectangle, and the target the current render surface.
  int RefreshGraphic(CGraphic* graphic, DWORD flags) override;
  // Graphics this engine leaves to the raster engine.
  static bool DrawnByRasterEngine(CGraphic& graphic);
  void PushClip(const FRECT& world, const RECT& device, const RECT& clip,
                int bandRowOffset) override;
  void BeginRender(const FRECT& world, const RECT& device, const RECT& band, CRenderSurface* target,
                   BYTE flag, int marginRows) override;
  void SetUpdateRect(const RECT& rect) override;

  PixelCacheState& Caches() { return caches_; }

 private:
  // The state's target: the raster engine's (a paint's surface or a
  // band's).
  void TakeTarget();
  PixelCacheState caches_;
};

CAGGPBDrawingEngine& TheAGGPBDrawingEngine();
