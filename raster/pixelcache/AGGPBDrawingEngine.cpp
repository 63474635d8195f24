/*
 * Draws graphics through the pixel caches and leaves certain kinds to the base engine. DrawGraphic
 * and RefreshGraphic first sort the graphic with DrawnByRasterEngine, then update its geometry
 * nodes, take target and view from the raster engine and call the cache drawing functions. caches_
 * carries target, view and update rectangle between calls, so the overrides that set a clip,
 * target or update rectangle change it along with the base class.
 */
#include "raster/pixelcache/AGGPBDrawingEngine.h"

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/windows/RectOps.h"
#include "raster/AGGEngine2.h"
#include "raster/pixelcache/AGGPBContext.h"
#include "raster/pixelcache/PixelCacheDraw.h"
#include "raster/pixelcache/PixelCacheRender.h"
#include "raster/pixelcache/PixelCacheStrokes.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"
#include "render/RenderSurface.h"
#include "render/partdraw.h"
#include "text/ParaText.h"

void CAGGPBDrawingEngine::RegenGraphic(CGraphic* graphic, float arcStep) {
  // Both engines regenerate the graphic, since either may be the one that draws it.
  CAGG2DrawingEngine::RegenGraphic(graphic, arcStep);
  if (graphic) AGGPBRegenGraphic(*graphic, arcStep, &caches_);
}

void CAGGPBDrawingEngine::FlushCache() {
  caches_.DropAll();
  // The clip scratch belongs to the global context and not to caches_, so dropping the caches
  // alone would leave a saved clip in force.
  TheAGGPBContext().Forget();
}

// True sends the graphic to the base engine: GDI-drawn ones, text notes, bevels, 3D kinds and text
// drawn as separate letters.
bool CAGGPBDrawingEngine::DrawnByRasterEngine(CGraphic& graphic) {
  if (IsDrawnByGDI(graphic) || graphic.TextNote) return true;
  if ((graphic.Flags4 & PF4_BEVEL) || (graphic.Flags5 & PF5_3D_OBJECT) ||
      (graphic.Flags6 & PF6_3D_CONVEX))
    return true;
  return CParaText::DrawsSeparateLetters(&graphic);
}

// The view is a pointer into the engine's live state, while the target is read once, so this has
// to run again before each draw.
void CAGGPBDrawingEngine::TakeTarget() {
  caches_.target = Engine().GetTargetSurface();
  caches_.view = &Engine().state;
}

int CAGGPBDrawingEngine::DrawGraphic(CGraphic* graphic, HDC dc, const DRAWREQUEST& request,
                                     DWORD flags) {
  if (graphic && DrawnByRasterEngine(*graphic))
    return CAGG2DrawingEngine::DrawGraphic(graphic, dc, request, flags);
  // When BeginDraw refuses, the call ends here without the matching EndDraw.
  if (!BeginDraw(graphic)) return 0;
  // This engine draws the nodes geometry reads, fixed chords.
  UpdateGeometryNodes(graphic);
  TakeTarget();
  const int result = AGGPBDrawGraphic(caches_, *graphic, flags);
  EndDraw(graphic, dc, flags);
  return result;
}

int CAGGPBDrawingEngine::DrawWireframeGraphic(CGraphic* graphic, HDC, DWORD) {
  if (!graphic) return 0;
  UpdateGeometryNodes(graphic);
  TakeTarget();
  return AGGPBStrokeSimple(caches_, *graphic, 0, false);
}

int CAGGPBDrawingEngine::RefreshGraphic(CGraphic* graphic, DWORD flags) {
  if (!graphic) return 0;
  if (DrawnByRasterEngine(*graphic)) return CAGG2DrawingEngine::RefreshGraphic(graphic, flags);
  const CRealWnd* window = IsDrawingToScreen() ? GetDrawingWindow(*graphic) : nullptr;
  CRenderSurface* surface = GetCurrentRenderSurface();
  CAGGEngine2& engine = Engine();
  // A clip is set up here only for a screen refresh outside any pushed clip; within one, the clip
  // and target already in force are used.
  const bool ownClip = window && surface && engine.GetClipDepth() == 0;
  CRenderSurface* previous = engine.target;
  if (ownClip) {
    RECT clip = window->GetClientRect();
    // An empty update rectangle means no restriction, so the whole client area stays the clip.
    if (!IsRectEmpty(&m_UpdateRect)) IntersectRect(&clip, &clip, &m_UpdateRect);
    PushClip(window->GetWorld(), window->GetDeviceRect(), clip, 0);
    // The target is switched before TakeTarget asks the engine for its surface, and the old one is
    // put back after PopClip.
    engine.target = surface;
  }
  UpdateGeometryNodes(graphic);
  TakeTarget();
  const int result = AGGPBRefreshGraphic(caches_, *graphic, flags);
  if (ownClip) {
    PopClip();
    engine.target = previous;
  }
  return result;
}

void CAGGPBDrawingEngine::PushClip(const FRECT& world, const RECT& device, const RECT& clip,
                                   int bandRowOffset) {
  CAGG2DrawingEngine::PushClip(world, device, clip, bandRowOffset);
  caches_.update = clip;
}

void CAGGPBDrawingEngine::BeginRender(const FRECT& world, const RECT& device, const RECT& band,
                                      CRenderSurface* target, BYTE flag, int marginRows) {
  CAGG2DrawingEngine::BeginRender(world, device, band, target, flag, marginRows);
  caches_.update = band;
  // The cast gives null for a missing target or another kind of surface, and without a target no
  // clip scratch is made.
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
