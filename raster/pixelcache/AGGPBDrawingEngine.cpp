#include "raster/pixelcache/AGGPBDrawingEngine.h"

#include "graphics/Graphic.h"
#include "raster/pixelcache/PixelCacheRender.h"
#include "render/DIBRenderSurface.h"

void CAGGPBDrawingEngine::RegenGraphic(CGraphic* graphic, float arcStep) {
  CAGG2DrawingEngine::RegenGraphic(graphic, arcStep);
  if (graphic) AGGPBRegenGraphic(*graphic, arcStep, &caches_);
}

void CAGGPBDrawingEngine::FlushCache() { caches_.DropAll(); }

void CAGGPBDrawingEngine::PushClip(const FRECT& world, const RECT& device, const RECT& clip,
                                   int bandRowOffset) {
  CAGG2DrawingEngine::PushClip(world, device, clip, bandRowOffset);
  caches_.update = clip;
}

void CAGGPBDrawingEngine::BeginRender(const FRECT& world, const RECT& device, const RECT& band,
                                      CRenderSurface* target, BYTE flag, int marginRows) {
  CAGG2DrawingEngine::BeginRender(world, device, band, target, flag, marginRows);
  caches_.update = band;
  caches_.target = dynamic_cast<CDIBRenderSurface*>(target);
}

void CAGGPBDrawingEngine::SetUpdateRect(const RECT& rect) {
  CAGG2DrawingEngine::SetUpdateRect(rect);
  caches_.update = rect;
}

CAGGPBDrawingEngine& TheAGGPBDrawingEngine() {
  static CAGGPBDrawingEngine engine;
  return engine;
}
