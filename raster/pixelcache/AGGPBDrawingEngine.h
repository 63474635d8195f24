// CAGGPBDrawingEngine: the high-quality anti-aliasing engine ("High
// Quality Anti-alias Mode"). It keeps a pixel cache per graphic of the
// visible area (PixelCacheState), regenerates graphics into their node
// lists and path stores, and draws through the raster engine it derives
// from until its own painters take over; what it adds is the caches' life:
// the update rectangle they are cut to, their regeneration and their
// budget. One global instance (TheAGGPBDrawingEngine), user-interface
// thread only.
#pragma once

#include "raster/AGG2DrawingEngine.h"
#include "raster/pixelcache/PixelCacheState.h"

class CAGGPBDrawingEngine : public CAGG2DrawingEngine {
 public:
  CAGGPBDrawingEngine() = default;
  ~CAGGPBDrawingEngine() override = default;

  // The raster engine's regeneration and this engine's (AGGPBRegenGraphic).
  void RegenGraphic(CGraphic* graphic, float arcStep) override;
  // Every cache dropped.
  void FlushCache() override;
  void PushClip(const FRECT& world, const RECT& device, const RECT& clip,
                int bandRowOffset) override;
  void BeginRender(const FRECT& world, const RECT& device, const RECT& band, CRenderSurface* target,
                   BYTE flag, int marginRows) override;
  void SetUpdateRect(const RECT& rect) override;

  PixelCacheState& Caches() { return caches_; }

 private:
  PixelCacheState caches_;
};

CAGGPBDrawingEngine& TheAGGPBDrawingEngine();
