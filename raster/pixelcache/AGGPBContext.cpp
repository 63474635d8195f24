/*
 * Keeps the scratch surfaces in which clips are built, made on first use and kept between draws.
 * Accumulated and Work pick the screen or output surface by the current rendering mode, and Sized
 * creates or resizes it. Both pairs share one record of the clip owner and bounds, which Forget
 * resets.
 */
#include "raster/pixelcache/AGGPBContext.h"

#include "raster/pixelcache/PixelCacheState.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"

AGGPBContext::AGGPBContext() : clipBounds(FRECT::Inverted()) {}
AGGPBContext::~AGGPBContext() = default;

CDIBRenderSurface* AGGPBContext::Sized(std::unique_ptr<CDIBRenderSurface>& surface,
                                       PixelCacheState& state, const char* name) {
  if (!state.target || !state.target->IsAllocated()) return nullptr;
  const int w = state.target->GetWidth();
  const int h = state.target->GetHeight();
  if (!surface) surface = std::make_unique<CDIBRenderSurface>();
  // A surface that already fits is returned with its content untouched, which lets a saved clip be
  // used again; going from 800 x 600 to 800 x 601 remakes it.
  if (surface->GetWidth() != w || surface->GetHeight() != h || !surface->IsAllocated()) {
    if (!surface->Create(w, h, RS_TOPDOWN | RS_NODEFAULTS, name)) return nullptr;
    // A new surface holds no clip.
    if (&surface == &accumulated_ || &surface == &outputAccumulated_) Forget();
  }
  return surface.get();
}

CDIBRenderSurface* AGGPBContext::Accumulated(PixelCacheState& state) {
  // Print and export build their clips in a pair of their own, so that the
  // screen's clip scratch stays valid through them.
  if (IsRenderingForOutput()) return Sized(outputAccumulated_, state, "P clipping scratch 1");
  return Sized(accumulated_, state, "g_ClipScratch");
}

CDIBRenderSurface* AGGPBContext::Work(PixelCacheState& state) {
  if (IsRenderingForOutput()) return Sized(outputWork_, state, "P clipping scratch 2");
  return Sized(work_, state, "g_ClipScratch0");
}

// The surfaces stay allocated, and clipRect and clipMapping keep their values; a null owner with
// inverted bounds marks the clip as gone.
void AGGPBContext::Forget() {
  clipOwner = nullptr;
  clipBounds = FRECT::Inverted();
}

AGGPBContext& TheAGGPBContext() {
  static AGGPBContext context;
  return context;
}

CDIBRenderSurface* AccumulatedClipScratch(PixelCacheState& state) {
  return TheAGGPBContext().Accumulated(state);
}
