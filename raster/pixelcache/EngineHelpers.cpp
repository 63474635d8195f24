/*
 * Helpers that decide on a soft shadow, place a graphic's layout points in its pixel cache and
 * translate pen codes for AGG. SetClipMapping takes the window's view mapping and moves its origin
 * to the cache's first column and row, using the effect rectangle together with the cache's insets
 * and margin. The shadow draw itself is left to the callback.
 */
#include "raster/pixelcache/EngineHelpers.h"

#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "raster/FillDispatch.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/PixelCacheState.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/OutputRendering.h"
#include "render/partdraw.h"

namespace {
// Shared by SetClipMapping and GetEffectRectOverhang, so both measure the same effect rectangle.
constexpr DWORD kEffectParts = 0x867;
constexpr DWORD kNoShadowDraws = DE_FASTDRAW | DE_SKIPSOFTSHADOW | DE_META;  // 0x2801000
}  // namespace

void AGGPBDrawSoftShadow(CGraphic& graphic, DWORD flags,
                         const std::function<void(CGraphic&, DWORD)>& draw) {
  CGraphic* shadow = graphic.SoftShadow.Shadow;
  const bool bareSource = !shadow && (graphic.Flags3 & PF3_SOFTSHADOW_SOURCE);
  // The view flag counts for screen drawing only; other output goes on to the remaining tests.
  if (IsDrawingToScreen() && (GetDrawingViewFlags(graphic) & kViewHideTransparency)) return;
  if (graphic.Flags6 & PF6_HIDE_SOFT_SHADOW) return;
  if (flags & kNoShadowDraws) return;
  if (graphic.Flags4 & PF4_SOFTSHADOW_ALPHA) return;
  if (!shadow && !bareSource) return;
  if (CBaseGraphic::HasPF4Flags(&graphic, PF4_TEMPHIDE_SOFTSHADOW)) return;
  if (!shadow || !CGraphic::IsValidGraphic(shadow)) return;
  // Set before the callback runs: if drawing the shadow leads back here, the PF4_SOFTSHADOW_ALPHA
  // test above ends the recursion. The bit stays set afterwards.
  shadow->Flags4 |= PF4_SOFTSHADOW_ALPHA;
  if (draw) draw(*shadow, flags);
}

void SetClipMapping(PixelCacheState& state, CGraphic& graphic, bool forClipping) {
  RECT e{};
  graphic.GetEffectDeviceRect(e, kEffectParts);
  const PixelCacheRecord* record = graphic.PixelCache.get();
  const AGGPixBuf* cache = record ? record->pixbuf.get() : nullptr;
  // Resets the whole mapping, so the shift and offsets must be set after it.
  pixelcache::BuildSurfaceViewMapping(state.mapping, GetDrawingWindow(graphic), state.target, nullptr);
  pixelcache::ClipMapping& m = state.mapping;
  // The cache's column 0 is the first visible column of the effect
  // rectangle, its row `margin` the first visible row.
  m.shiftX = e.left + (cache ? cache->insetLeft : 0);
  if (!cache && m.shiftX < 0) m.shiftX = 0;
  // With a cache both branches give the same row: top 100, inset 20 and margin 4 make 116. They
  // differ without one, where a top of -30 stays -30 for output but becomes 0 on the screen.
  if (IsRenderingForOutput()) {
    m.shiftY = e.top - (cache ? cache->margin : 0);
    const int topInset = cache ? cache->insetTop : 0;
    TraceMsg("topinset: %d", topInset);
    m.shiftY += topInset;
  } else {
    m.shiftY = e.top + (cache ? cache->insetTop : 0);
    if (!cache && m.shiftY < 0) m.shiftY = 0;
    if (cache) m.shiftY -= cache->margin;
  }
  // Map adds this to a position relative to the device rectangle. With device and clip both
  // starting at 0 and a shift of 40, a point at device pixel 50 lands in cache column 10.
  m.offsetX = static_cast<float>(m.device[0] - m.clip[0] - m.shiftX);
  m.offsetY = static_cast<float>(m.device[1] - m.clip[1] - m.shiftY);
  TraceMsg("--\nMAPPING: ForClipping %d", forClipping ? 1 : 0);
  TraceMsg("Shift: %d,%d", m.shiftX, m.shiftY);
  if (cache) TraceMsg("Vert Overlap: %d\n", cache->margin);
}

POINT GetEffectRectOverhang(CGraphic& graphic) {
  const CRealWnd* window = GetDrawingWindow(graphic);
  // Without a window the overhang is measured from 0, 0.
  const RECT c = window ? window->GetClientRect() : RECT{0, 0, 0, 0};
  RECT e{};
  graphic.GetEffectDeviceRect(e, kEffectParts);
  return POINT{e.left < c.left ? c.left - e.left : 0, e.top < c.top ? c.top - e.top : 0};
}

// The whole value is compared, so the caller passes the join bits alone: 0x2200 would come out as
// a round join.
agg::line_join_e GDIJoinToAGG(int join) {
  switch (join) {
    case 0x2000:
      return agg::miter_join;
    case 0x1000:
      return agg::bevel_join;
    default:
      return agg::round_join;
  }
}

agg::line_cap_e GDICapToAGG(int cap) {
  switch (cap) {
    case 0x200:
      return agg::butt_cap;
    case 0x100:
      return agg::square_cap;
    default:
      return agg::round_cap;
  }
}

agg::line_join_e GDIJoinToAGG(const CGraphic& graphic) { return GDIJoinToAGG(graphic.Stroke.Join); }

agg::line_cap_e GDICapToAGG(const CGraphic& graphic) { return GDICapToAGG(graphic.Stroke.EndCap); }
