/*
 * Draws a graphic in two phases: its nodes, path store and pixel cache are brought up to date
 * first, then it is painted by one of the rubber, simple, cached or stroke-only routes. Shadows
 * re-enter the same entry point through a callback, so they are prepared and painted like other
 * graphics. Clipping works on two shared surfaces: each clip shape is rasterized into the work
 * surface through the accumulated one, and the result replaces the accumulated one. Because those
 * surfaces and the mapping in the state are shared, a clip is built only after the shadows are
 * drawn, and the graphic's own mapping is restored after its clip graphics.
 */
#include "raster/pixelcache/PixelCacheDraw.h"

#include <chrono>
#include <cstring>
#include <memory>

#include "bitmaps/blends/Blender.h"
#include "core/DeveloperMode.h"
#include "core/logs/Trace.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/host/UserInterrupt.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "raster/MaskBuffer.h"
#include "raster/pixelcache/AGGPBContext.h"
#include "raster/pixelcache/AGGPathStore.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/ClipInset.h"
#include "raster/pixelcache/EngineHelpers.h"
#include "raster/pixelcache/PathGenerator.h"
#include "raster/pixelcache/PixelCacheRender.h"
#include "raster/pixelcache/PixelCacheState.h"
#include "raster/pixelcache/PixelCacheStrokes.h"
#include "raster/pixelcache/RenderCache.h"
#include "raster/pixelcache/ShapeCoverage.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/OutputRendering.h"
#include "render/ViewFlags.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr DWORD kEffectParts = 0x867;
constexpr DWORD kPF3RasterChanged = 0x40;
constexpr DWORD kPF3StrokeBehind = 0x1000;
constexpr DWORD kEOPendingDraw = 0x8;

// Reads the record without creating one, unlike PixelCacheOf, so asking about a cache leaves the
// graphic unchanged.
AGGPixBuf* CacheOf(CGraphic& graphic) {
  PixelCacheRecord* record = graphic.PixelCache.get();
  return record ? record->pixbuf.get() : nullptr;
}

// Inverted rectangles count as empty too, so an intersection of disjoint rectangles can be tested
// directly.
bool EmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The engine strokes the graphic over its fill: strokes shown in the view,
// a stroke, and not hidden.
bool EngineStrokes(CGraphic& graphic) {
  return (GetDrawingViewFlags(graphic) & kViewShowStrokes) && graphic.IsStroked(false) &&
         !(graphic.Flags6 & PF6_HIDE_STROKE);
}

// The callback runs the whole of AGGPBDrawGraphic on the shadow, which may rebuild the shared clip
// scratch. Callers therefore draw shadows before they build their own clip.
void DrawShadowOf(PixelCacheState& state, CGraphic& graphic, DWORD flags) {
  AGGPBDrawSoftShadow(graphic, flags,
                      [&state](CGraphic& shadow, DWORD f) { AGGPBDrawGraphic(state, shadow, f); });
}

// Without a path store the answer is false, so no open loops are stroked.
bool HasUnfillablePath(const PixelCacheRecord& record) {
  if (!record.paths) return false;
  for (int i = 0; i < record.paths->PathCount(); ++i)
    if (!record.paths->IsFillable(i)) return true;
  return false;
}

}  // namespace

// The return value speaks of painting only: the returns for a group's clip member and for Escape
// come after the cache and the previous rectangles have been updated, so a result of 0 can still
// leave a freshly rendered cache behind.
int AGGPBDrawGraphic(PixelCacheState& state, CGraphic& graphic, DWORD flags) {
  const auto started = std::chrono::steady_clock::now();
  if (!state.target) return 0;
  if ((graphic.Type & EO_NODRAW) || !graphic.Vecs || graphic.GetVectorCount() == 0) return 0;
  RECT effect{};
  // This rectangle is measured once, before regeneration, and is the one compared with and then
  // stored as previousDevice.
  graphic.GetEffectDeviceRect(effect, kEffectParts);
  graphic.DeviceRect = effect;
  // The shadow follows its source before either is drawn.
  if (CGraphic* shadow = graphic.SoftShadow.Shadow; shadow &&
                                                    (graphic.Flags3 & PF3_SOFTSHADOW_SOURCE) &&
                                                    !(graphic.Flags4 & PF4_SOFTSHADOW_ALPHA))
    graphic.SoftShadow.PlaceShadowGraphic(graphic, false);

  const bool rubber = (flags & DE_RUBBER) != 0;
  const bool simple = UseFastSimpleFill(&graphic, flags);
  const bool force = SetClipInset(state, graphic);
  PixelCacheRecord& record = PixelCacheOf(graphic);
  // A simple graphic may go on without a pixel buffer because AGGPBDrawSimple fills the target
  // directly; the other route has nothing to composite without one.
  if (!simple && !record.pixbuf) {
    TraceMsg("not simple, no pixcache = bail");
    return 0;
  }
  // Read before AGGPBRegenGraphic, which clears EO_REGEN; testing the flag afterwards would miss
  // the request and leave the raster-changed bit to the node comparison alone.
  const bool regenAsked = (graphic.Type & EO_REGEN) != 0;
  const bool noNodes = !graphic.PLNodes || graphic.PLNodes->GetCount() == 0;
  // One true condition is enough to rebuild both nodes and pixels. The branches below reuse the
  // existing nodes, so they are reached only when nodes and a path store are present.
  if (regenAsked || Globals.OptimizedRendering || IsRenderingForOutput() ||
      (flags & DE_FULLREGEN) || EmptyRect(record.previousDevice) || noNodes || !record.paths) {
    AGGPBRegenGraphic(graphic, 0, &state);
    // An edit (colour, blend, shape) marks the graphic for regeneration:
    // its pixels are painted again even when its nodes only moved by whole
    // pixels.
    if (regenAsked) graphic.Flags3 |= kPF3RasterChanged;
    AGGPBRenderCache(state, graphic, flags, false);
  } else if (simple) {
    // Only the size is compared, not the position: a move from 100..200 to 110..210 keeps the
    // width of 100 and does not render by itself, while 100..205 does.
    const POINT over = GetEffectRectOverhang(graphic);
    if ((graphic.Flags3 & kPF3RasterChanged) || over.x || over.y || (flags & DE_REGENDEV) ||
        (graphic.Type & kEOPendingDraw) ||
        effect.right - effect.left != record.previousDevice.right - record.previousDevice.left ||
        effect.bottom - effect.top != record.previousDevice.bottom - record.previousDevice.top)
      AGGPBRenderCache(state, graphic, flags, false);
  } else if (AGGPBCacheNeedsRender(graphic, flags, force)) {
    AGGPBRenderCache(state, graphic, flags, false);
  } else {
    TraceMsg("don't need regen");
  }
  // Stored before the early returns below, so a draw that stops there is still measured against
  // this rectangle next time.
  record.previousDevice = effect;
  // The cache is up to date for its rectangle and insets from here on, so
  // that a draw stopped below (Escape, a group's clip member) keeps it.
  if (AGGPixBuf* cache = record.pixbuf.get()) {
    cache->previousRect = cache->effectRect;
    cache->previousInset =
        RECT{cache->insetLeft, cache->insetTop, cache->insetRight, cache->insetBottom};
  }
  // Splits the timing: DrawTime runs from the start, drawTimeAfterPrepare from here. Both are cut
  // to whole milliseconds, so 1.9 ms is stored as 1, and an early return leaves the former values
  // in place.
  const auto prepared = std::chrono::steady_clock::now();

  if (CBaseGraphic::ClipsWithinGroup(&graphic)) return 0;
  if (Globals.InterruptableDisplay && CheckUserInterrupt(VK_ESCAPE, 0, WM_KEYDOWN, false)) return 0;

  const WORD view = GetDrawingViewFlags(graphic);
  // Rubber bands come first, so a filled graphic is also shown by its outline alone while the flag
  // is set.
  if (rubber) {
    DrawRubberObj(state, graphic);
    graphic.Flags6 &= ~PF6_LAST_DRAW_FILLED;
  } else if (graphic.IsFilledInView() && !(flags & DE_SHOWVECHANDLES) && graphic.IsDrawnFilled()) {
    if (simple)
      AGGPBDrawSimple(state, graphic, flags);
    else
      AGGPBDrawCached(state, graphic, flags);
    // Set after the draw, because AGGPBClipGraphic, called inside it, must still see whether the
    // previous draw was filled before it reuses the clip scratch.
    graphic.Flags6 |= PF6_LAST_DRAW_FILLED;
  } else {
    // A graphic without a stroke, or a view without colours, would otherwise show nothing here, so
    // the hairline stands in for the real stroke.
    DWORD d = (!(view & kViewShowColors) || !graphic.IsStroked(false)) ? kStrokeHairline : 0;
    // An active clip path drops the hairline bit again, even for a graphic that has no stroke.
    if (graphic.HasActiveClipPath() && !CBaseGraphic::ClipsWithinGroup(&graphic)) d = 0;
    CPathGenerator generator;
    // The view is tested first, so without colours the clip scratch is neither built nor used and
    // the outline is drawn whole.
    const bool clipped = (view & kViewShowColors) && AGGPBClipGraphic(state, graphic, &generator);
    AGGPBStrokeSimple(state, graphic, d | kStrokeNormal, clipped, true);
    if (graphic.IsVisibleContourCutPath())
      AGGPBStrokeSimple(state, graphic, kStrokeInverted, false, true);
    graphic.Flags6 &= ~PF6_LAST_DRAW_FILLED;
  }

  // Node markers over the drawn graphic (never into print or export), and
  // the member name of a grouped graphic when names are shown.
  const bool output = (flags & DE_FORPRINT) || IsRenderingForOutput();
  if ((flags & DE_SHOWVECHANDLES) && !output)
    graphic.DrawNodeMarkers(true, DSTINVERT);
  else if ((graphic.Flags3 & PF3_SHOWVECHANDLES) ||
           (IsDeveloperMode() && Globals.AlwaysShowVecHandles))
    graphic.DrawNodeMarkers(false, DSTINVERT);
  if (Globals.ShowGroupMemberNames && graphic.OwnerGroup) graphic.DrawGroupMemberName();

  const auto done = std::chrono::steady_clock::now();
  graphic.DrawTime = static_cast<LONG>(
      std::chrono::duration_cast<std::chrono::milliseconds>(done - started).count());
  record.drawTimeAfterPrepare = static_cast<LONG>(
      std::chrono::duration_cast<std::chrono::milliseconds>(done - prepared).count());
  return 1;
}

// Both flags are cleared whatever the result, so a graphic that was not painted does not stay
// marked either.
int AGGPBRefreshGraphic(PixelCacheState& state, CGraphic& graphic, DWORD flags) {
  const int result = AGGPBDrawGraphic(state, graphic, flags);
  graphic.ClearRegenFlag();
  graphic.ClearPendingDrawFlag();
  return result;
}

// Paints from back to front, so the order of the calls is the stacking order. The pixels come from
// the cache as it stands; AGGPBDrawGraphic must have brought it up to date.
void AGGPBDrawCached(PixelCacheState& state, CGraphic& graphic, DWORD flags) {
  if (flags & DE_RUBBER) {
    DrawRubberObj(state, graphic);
    return;
  }
  // The soft shadow lies under the graphic: a dynamic dependant draws its
  // source's, then every graphic its own.
  if (graphic.IsDynamicDependant()) {
    CGraphic* source = CBaseGraphic::GetAsPartSafe(graphic.GetEffectSourceOrSelf());
    // The comparison with the graphic itself keeps its shadow from being drawn twice, since the
    // next call draws it anyway.
    if (source && source != &graphic && (source->Flags3 & PF3_SOFTSHADOW_SOURCE))
      DrawShadowOf(state, *source, flags);
  }
  DrawShadowOf(state, graphic, flags);

  CPathGenerator generator;
  // Built after the shadows, whose own draws can overwrite the same scratch.
  const bool clipped = AGGPBClipGraphic(state, graphic, &generator);
  PixelCacheRecord& record = PixelCacheOf(graphic);
  AGGPixBuf* cache = record.pixbuf.get();
  if (!cache) return;
  const bool strokes = EngineStrokes(graphic);
  const bool behind = (graphic.Flags3 & kPF3StrokeBehind) != 0;
  // A null clip makes the composite unclipped; the scratch is fetched only when AGGPBClipGraphic
  // has filled it.
  CDIBRenderSurface* clip = clipped ? AccumulatedClipScratch(state) : nullptr;
  if (strokes && behind) AGGPBStrokeSimple(state, graphic, kStrokeNormal, clipped, true);
  // Intersection with the update rectangle: a cache spanning 10..110 and an update of 50..300
  // leave 50..110. A cache at 10..40 would give left 50 and right 40, which EmptyRect rejects.
  RECT r = cache->effectRect;
  r.left = std::max(r.left, state.update.left);
  r.top = std::max(r.top, state.update.top);
  r.right = std::min(r.right, state.update.right);
  r.bottom = std::min(r.bottom, state.update.bottom);
  if (!EmptyRect(r)) {
    // The composite works in target rows; the update rectangle is in
    // device rows.
    int origin = 0;
    // With a mask origin of 100, device row 120 becomes target row 20. A target that is not a
    // CMaskBuffer keeps the origin 0.
    if (auto* mask = dynamic_cast<CMaskBuffer*>(state.target)) origin = mask->GetYOrigin();
    cache->Composite(*state.target, r.left, r.top - origin, r.right, r.bottom - origin, clip);
  }
  bool stroked = false;
  if (strokes && !behind) {
    AGGPBStrokeSimple(state, graphic, kStrokeNormal, clipped, true);
    stroked = true;
  }
  if (graphic.IsVisibleContourCutPath())
    AGGPBStrokeSimple(state, graphic, kStrokeInverted, false, true);
  // The two stroke tests together mean that no normal stroke pass ran in front or behind;
  // otherwise the open loops would be stroked a second time.
  if (HasUnfillablePath(record) && !stroked && !(strokes && behind))
    AGGPBStrokeSimple(state, graphic, kStrokeOpenLoops, clipped, true);
  // The image's pixel grid, once one image pixel is large enough to show
  // it (the blend decides).
  if (Globals.ShowPixelGrid && graphic.Blender && graphic.Blender->HasBitmap() &&
      !IsRenderingForOutput())
    graphic.Blender->DrawPixelGrid();
}

// Neither reads nor needs the pixel cache: shape and colour go straight to the target, again with
// the shadow first and the clip built after it.
void AGGPBDrawSimple(PixelCacheState& state, CGraphic& graphic, DWORD flags) {
  if (flags & DE_RUBBER) {
    DrawRubberObj(state, graphic);
    return;
  }
  DrawShadowOf(state, graphic, flags);
  // The fill in the cache's colour rule (colour-managed), as a COLORREF.
  const DWORD pixel = CacheFillPixel(graphic);
  // The cache pixel has red in bits 16 to 23, whereas a COLORREF has it in the lowest byte:
  // 0xFF102030 becomes 0x00302010, and the top byte is dropped.
  const COLORREF colour = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  CPathGenerator generator;
  const bool clipped = AGGPBClipGraphic(state, graphic, &generator);
  const bool strokes = EngineStrokes(graphic);
  const bool behind = (graphic.Flags3 & kPF3StrokeBehind) != 0;
  if (strokes && behind) AGGPBStrokeSimple(state, graphic, kStrokeNormal, clipped, true);
  AGGPBFillDirect(state, graphic, kStrokeNormal, clipped, true, &colour);
  if (strokes && !behind) AGGPBStrokeSimple(state, graphic, kStrokeNormal, clipped, true);
  if (graphic.IsContourCutPath() && !(graphic.Flags4 & PF4_HIDECONTOUR))
    AGGPBStrokeSimple(state, graphic, kStrokeInverted, false, true);
}

void DrawRubberObj(PixelCacheState& state, CBaseGraphic& graphic) {
  TraceMsg("[%s] DrawRubberObj", CBaseGraphic::GetNameSafe(&graphic));
  // Done before the members are read, so the loop below walks the refreshed group.
  graphic.RefreshGroup();
  // Members that are not parts are skipped, and the outline is never clipped.
  auto stroke = [&state](CBaseGraphic* member) {
    CGraphic* part = CBaseGraphic::GetAsPartSafe(member);
    if (!part) return;
    TraceMsg("Stroke simple");
    AGGPBStrokeSimple(state, *part, kStrokeHairline | kStrokeInverted, false, true);
  };
  if (graphic.Type & EO_PART) {
    stroke(&graphic);
  } else if (graphic.Type & EO_GROUP) {
    // Each member's outline; a nested group shows its members in turn.
    if (auto* group = dynamic_cast<CGroup*>(&graphic))
      for (CBaseGraphic* member : group->GetMembers()) {
        if (member && (member->Type & EO_GROUP))
          DrawRubberObj(state, *member);
        else
          stroke(member);
      }
  }
}

// Reuses the accumulated scratch when its recorded key still matches, otherwise fills it with full
// coverage and intersects the clip shapes one by one. The result is valid only until the next
// graphic builds its clip, so callers use it at once.
bool AGGPBClipGraphic(PixelCacheState& state, CGraphic& graphic, CPathGenerator* generator) {
  // A dependant follows its effect source's flags and owner group, while the clip paths are looked
  // up from the graphic itself.
  CBaseGraphic* self = graphic.GetEffectSourceOrSelf();
  if (!self) self = &graphic;
  if (CBaseGraphic::HasPF4Flags(self, PF4_CONTOURCUTPATH | PF4_DONTCLIP)) return false;
  AGGPBContext& context = TheAGGPBContext();
  CDIBRenderSurface* accumulated = context.Accumulated(state);
  if (!accumulated) return false;
  std::unique_ptr<CGraphics> list(graphic.FindClipPaths());
  if (!list || list->GetSize() == 0) return false;
  ++context.clipRequests;
  // The united bounds are part of the reuse key, so moving or resizing a clip path so that they
  // change forces a rebuild.
  FRECT bounds = FRECT::Inverted();
  for (int i = 0; i < list->GetSize(); ++i)
    bounds.Union(CBaseGraphic::GetRotatedBounds(list->GetAt(i)));
  const CBaseGraphic* owner = self->OwnerGroup;
  // The mapping the scratch is built for: the view's, without the caches'
  // shifts.
  const pixelcache::ClipMapping& m = state.mapping;
  const RECT device{m.device[0], m.device[1], m.device[2], m.device[3]};
  // Compared byte for byte, so even the smallest change of zoom or scroll rebuilds the scratch.
  const bool sameMapping = std::memcmp(&device, &context.clipRect, sizeof device) == 0 &&
                           std::memcmp(m.world, context.clipMapping, sizeof m.world) == 0;
  if (IsDrawingToScreen() && owner && context.clipOwner == owner && sameMapping &&
      bounds == context.clipBounds && (graphic.Flags6 & PF6_LAST_DRAW_FILLED))
    return true;
  ++context.clipRebuilds;
  // Full coverage is the neutral start: intersecting the first shape with it leaves just that
  // shape.
  accumulated->FillBytes(255);
  int drawn = 0;
  for (int i = 0; i < list->GetSize(); ++i) {
    CGraphic* clip = CBaseGraphic::GetAsPartSafe(list->GetAt(i));
    // A graphic found in its own clip list must not clip itself.
    if (!clip || clip == &graphic) continue;
    if (generator) generator->Add(clip);
    const bool force = SetClipInset(state, *clip);
    RECT e{};
    clip->GetEffectDeviceRect(e, kEffectParts);
    TraceMsg("clip graphic %d %d", e.left, e.top);
    // A clip graphic without a pixel buffer is left to AGGPBDrawToClipScratch, which renders it
    // before use.
    if (CacheOf(*clip)) {
      if (AGGPBCacheNeedsRender(*clip, 0, force) || !PixelCacheOf(*clip).paths) {
        if (!clip->PLNodes || clip->PLNodes->GetCount() == 0 || (clip->Type & EO_REGEN))
          AGGPBRegenGraphic(*clip, 0, &state);
        AGGPBRenderCache(state, *clip, 0, true);
      } else {
        // The cache is current, but the shared mapping may still belong to another graphic.
        SetClipMapping(state, *clip, true);
      }
    }
    AGGPBDrawToClipScratch(state, *clip);
    ++context.clipDraws;
    ++drawn;
  }
  // SetClipMapping above moved the mapping to the clip graphics; the
  // graphic's own comes back.
  SetClipMapping(state, graphic, false);
  // Print and export build in their own pair and keep the screen's record
  // of what its pair holds.
  if (IsRenderingForOutput()) return drawn > 0;
  std::memcpy(&context.clipRect, &device, sizeof device);
  // The reference m sees the live mapping, so this copy must follow the restoring call above.
  std::memcpy(context.clipMapping, m.world, sizeof m.world);
  context.clipBounds = bounds;
  // A null owner blocks reuse, because the test above needs one; a scratch that no clip graphic
  // was drawn into is never taken for a finished clip.
  context.clipOwner = drawn ? owner : nullptr;
  return drawn > 0;
}

// Expects the accumulated surface to hold the clip so far and narrows it by one shape. A shape
// that cannot be prepared leaves it unchanged.
void AGGPBDrawToClipScratch(PixelCacheState& state, CGraphic& clipGraphic) {
  PixelCacheRecord& record = PixelCacheOf(clipGraphic);
  if ((clipGraphic.Type & EO_REGEN) || !record.paths || !record.pixbuf) {
    SetClipInset(state, clipGraphic);
    if (clipGraphic.Type & EO_REGEN) AGGPBRegenGraphic(clipGraphic, 0, &state);
    AGGPBRenderCache(state, clipGraphic, 0, true);
  }
  if (!record.paths || (clipGraphic.Flags4 & PF4_SOFTSHADOW_ALPHA)) return;
  AGGPBContext& context = TheAGGPBContext();
  // The final copy takes its byte count from the work surface alone, so both surfaces need the
  // same stride and height.
  CDIBRenderSurface* work = context.Work(state);
  CDIBRenderSurface* accumulated = context.Accumulated(state);
  if (!work || !accumulated) return;
  ++context.scratchDraws;
  AGGPixBuf scratch;
  if (!scratch.Init(0, 0) || !scratch.AttachToSurface(*work, 0)) return;
  // The store is in the clip graphic's cache pixels; its cache origin in
  // the view less the target's origin puts it into target pixels.
  int originX = 0, originY = 0;
  if (auto* mask = dynamic_cast<CMaskBuffer*>(state.target)) {
    originX = mask->GetXOrigin();
    originY = mask->GetYOrigin();
  }
  RECT e{};
  clipGraphic.GetEffectDeviceRect(e, kEffectParts);
  const AGGPixBuf* cache = record.pixbuf.get();
  const int dx = e.left + (cache ? cache->insetLeft : 0) - originX;
  // For a top of 200, an inset of 4, a margin of 2 and a target origin of 50 the shift is 152. The
  // margin counts vertically only.
  const int dy = e.top + (cache ? cache->insetTop - cache->margin : 0) - originY;
  TraceMsg("Draw ToClipScratch(): shift %d %d", dx, dy);
  // The whole surface is copied back below, so coverage left from an earlier clip shape would
  // otherwise survive outside this one.
  work->ClearBits();
  const DWORD saved = clipGraphic.Type2;
  // Under the winding rule, parts overlapping in the same direction stay filled instead of
  // becoming holes. The change is for this one call; the saved value goes back right after it.
  clipGraphic.Type2 |= EO2_WINDINGFILL;
  AGGPBRasterizeInsetMasked(*record.paths, clipGraphic, scratch, *accumulated, 0, dx, dy, -1);
  clipGraphic.Type2 = saved;
  // The accumulated clip becomes its intersection with this shape.
  std::memcpy(accumulated->GetBits(), work->GetBits(),
              static_cast<std::size_t>(work->GetRowStride()) * 4 * work->GetHeight());
  if (AGGPixBuf* own = record.pixbuf.get()) {
    own->previousRect = own->effectRect;
    own->previousInset = RECT{own->insetLeft, own->insetTop, own->insetRight, own->insetBottom};
  }
}
