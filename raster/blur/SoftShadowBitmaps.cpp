/*
 * Turns a graphic's nodes into blurred masks for its shadow and its feather.
 * CreateSoftShadowBitmap compares the stored shadow with the present state and, when it is stale,
 * hands a request to CreateSoftShadowFor; CreateFeatherFor builds from a request directly. Both
 * builders keep one order: size and scale, pixels, the clip state shifted to the bitmap, the fill
 * of the blur rectangle, then drawing and blurring through RunNodes. The mask itself carries the
 * state from one draw to the next, in Params, BuildLevel, Slant and NeedsRebuild.
 */
#include "raster/blur/SoftShadowBitmaps.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include <agg2/agg_math_stroke.h>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "geometry/forms/ValueText.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "platform/windows/Timers.h"
#include "raster/AGGEngine2.h"
#include "raster/SectionTimer.h"
#include "raster/SurfaceOperations.h"
#include "raster/blur/BlurredMask.h"
#include "raster/blur/EffectLengths.h"
#include "raster/blur/RenderNodesBlurred.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/OutputRendering.h"
#include "render/RenderSurface.h"
#include "render/partdraw.h"

namespace {

int g_runningMoves = 0;

}  // namespace

// A count, not a switch, so that moves may overlap: after two starts and one end it is 1 and
// shadows are still kept. Each call with true needs exactly one with false.
void NoteMoveRunning(bool running) { g_runningMoves += running ? 1 : -1; }

int RunningMoveCount() { return g_runningMoves; }

bool g_bFullResShadowsFeathers = true;
bool g_bFullResShadows = false;

namespace {

constexpr int kSpeedTag = 31;     // "Speed"
constexpr int kParallelTag = 36;  // "Parallel"
// The part flags of the effect rectangle the bitmaps are sized by.
constexpr DWORD kEffectExtents = 2431;

// A null graphic and an empty name both give the placeholder, so the result can go straight to a
// %s.
const char* NameOf(CGraphic* graphic) {
  return graphic && graphic->Name[0] ? graphic->Name : "<NULL CGraphic Name>";
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet would come out inverted: spans 0 to 10 and 20 to 30 give left 20
  // and right 10. They become the zero rectangle, so widths and heights are never negative.
  if (r.right <= r.left || r.bottom <= r.top) r = RECT{0, 0, 0, 0};
  return r;
}

// The engine's clip state moved so that the bounds' top-left corner maps
// to bitmap pixel (0, 0).
EngineClipState BitmapMapping(const CAGGEngine2& engine, const RECT& bounds) {
  EngineClipState m = engine.state;
  m.origin[0] -= bounds.left;
  m.origin[1] -= bounds.top;
  // Both arrays hold x, y pairs: i = 0 is one corner, i = 2 the other. With bounds.left at 100, a
  // device x of 130 becomes bitmap x 30.
  for (int i = 0; i < 4; i += 2) {
    m.device[i] -= bounds.left;
    m.device[i + 1] -= bounds.top;
    m.clip[i] -= bounds.left;
    m.clip[i + 1] -= bounds.top;
  }
  m.bandOffset = bounds.top;
  return m;
}

// Creates the mask's pixels, cleared to transparent black (a bitmap
// created without clearing holds no stale bytes outside its blur
// rectangle).
bool CreatePixels(CBlurredMask& mask, int w, int h, DWORD flags, const char* name) {
  if (w <= 0 || h <= 0) return false;
  // Pixels of the right size are reused, and then still hold the previous mask until the fill
  // below.
  if (mask.GetWidth() != w || mask.GetHeight() != h || !mask.GetBits()) {
    mask.Free();
    if (!mask.Create(w, h, flags, name)) return false;
  }
  mask.FillPixels(0);
  return mask.GetBits() != nullptr;
}

void RunNodes(CGraphic& graphic, DWORD colour, CBlurredMask& mask, float blur, float inset,
              const EngineClipState& mapping, float scale, const RECT& blurRect, DWORD flags,
              DWORD ignored) {
  const CNodeArray* nodes = ScreenDrawNodes(graphic);
  // An empty node array is passed on as two null pointers, an empty range.
  const PathNode* first = nodes && !nodes->Nodes.empty() ? nodes->Nodes.data() : nullptr;
  const PathNode* last = first ? first + nodes->Nodes.size() : nullptr;
  RenderNodesBlurred(first, last, colour, mask, blur, inset, &mapping, scale, &blurRect, flags,
                     ignored, agg::round_join, (graphic.Flags6 & PF6_USE_CUDA) != 0,
                     !UsesNonZeroFill(graphic));
}

}  // namespace

EFFECTSIZEVIEW EffectSizeViewOf(const CAGGEngine2& engine) {
  EFFECTSIZEVIEW v;
  v.deviceWidth = engine.state.size[0];
  v.worldWidth = engine.state.worldWidth;
  v.verticalScale = engine.state.yScale;
  v.drawingToScreen = IsDrawingToScreen();
  return v;
}

int CreateSoftShadowFor(CBlurredMask& mask, EFFECTMASKREQUEST q) {
  if (!q.engine || !q.graphic) return 0;
  CGraphic& graphic = *q.graphic;
  CSectionTimer timer("CreatSoftShadowFor", "Parallel");
  CGraphic* source = graphic.SoftShadow.Source;
  TraceMsgUngated("[@SpeedSh] CreateSoftShadowFor: %s (%s)", NameOf(&graphic),
                  source ? NameOf(source) : "(none)");
  const DWORD started = GetTickCount();

  RECT bounds = graphic.DeviceRect;
  RECT effect;
  graphic.GetEffectDeviceRect(effect, kEffectExtents);
  int W = 0, H = 0;
  const float scale = static_cast<float>(
      CalcSize(W, H, bounds, q.fullResolution != 0, &effect, EffectSizeViewOf(*q.engine)));

  const SOFTSHADOW& s = graphic.SoftShadow;
  // The product is truncated, so an opacity of 0.5 gives 127. The clamp keeps the value within the
  // one byte it is shifted into below.
  const DWORD alpha = static_cast<DWORD>(std::clamp(s.Opacity, 0.0f, 1.0f) * 255.0f);
  const DWORD rgb = s.Color.ToCOLORREF() & 0xFFFFFF;
  const DWORD colour = rgb | (alpha << 24);
  // Lengths are scaled to mask pixels, since the mask can be coarser than the device: a shadow
  // blur of 20 at scale 0.5 gives 5.
  const float blur = GetSoftShadowBlur(graphic) * 0.5f * scale;
  const float inset = GetBlurInset(graphic) * scale;
  TraceMsgUngated("[@Soft Shadow]   final blur_inset %f", static_cast<double>(inset));
  {
    CSectionTimer create("Create Bitmap", "Parallel");
    if (!CreatePixels(mask, W, H, RS_NOCLEAR, nullptr)) return 0;
  }
  // The device rectangle and the mapping take the whole bounds, before these are cut to the view
  // below. The cut only limits what is filled and blurred; done earlier, it would shift the shape
  // within the bitmap.
  mask.SetDeviceRect(bounds);
  mask.BuildLevel = q.fullResolution;
  const EngineClipState mapping = BitmapMapping(*q.engine, bounds);

  const RECT& v = q.visible;
  // At reduced resolution the cut is made only if the bounds are more than twice the view's size
  // in one direction: for a view 800 wide, from 1601 on.
  if (q.clipToVisible &&
      (q.fullResolution || (bounds.right - bounds.left) > 2 * (v.right - v.left) ||
       (bounds.bottom - bounds.top) > 2 * (v.bottom - v.top)))
    bounds = Intersect(bounds, v);
  RECT blurRect = mask.MapDeviceRect(bounds);
  if (q.clipToVisible) blurRect = Intersect(blurRect, RECT{0, 0, W, H});
  {
    // The colour at alpha 0 around the shape, so that the blur spreads
    // only alpha.
    CSectionTimer init("InitWith", "Parallel");
    // The colour reference has red in its low byte, the surface has blue first, hence the swap:
    // 0x0000FF becomes 0xFF0000. The top byte stays 0, which is the alpha of the fill.
    FillSurfaceRect(mask, SwapRedBlue(rgb), blurRect);
  }
  // Blurring alpha alone is enough, because the colour bytes are already the same inside and
  // outside the shape.
  const DWORD flags = q.blurFlags | RNB_ALPHA;
  if (q.flagsOut) *q.flagsOut = flags;
  const DWORD blurStart = GetTickCount();
  RunNodes(graphic, colour, mask, blur, inset, mapping, scale, blurRect, flags, 0xff000000);
  DebugTraceTagOnly(kParallelTag, "Blur time (color): %d ms",
                    static_cast<int>(GetTickCount() - blurStart));

  mask.Scale = scale;
  mask.Params[0] = static_cast<int>(blur);
  mask.BlurRect = blurRect;
  mask.ShadowBlurRect = blurRect;
  mask.NeedsRebuild = 0;
  const DWORD ms = GetTickCount() - started;
  DebugTraceTagOnly(kSpeedTag, "CreateSoftShadowFor: time %u ms (%f / sec)", ms, ms / 1000.0);
  return 0;
}

int CreateSoftShadowBitmap(CAGGEngine2& engine, CGraphic& graphic, const RECT& visible) {
  CSectionTimer timer("CreateSoftShadowBitmap", "Parallel");
  const unsigned thread =
      static_cast<unsigned>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  TraceMsgUngated("[@PBlur] %u CreateSoftShadowBitmap(%s) : enter", thread, NameOf(&graphic));
  CGraphic* source = graphic.SoftShadow.Source;
  const bool linked = !IsDrawingToScreen() && source && source->Blender &&
                      source->Blender->HasImage() && (source->Flags4 & PF4_TRANSBITMAP);
  const RECT& bounds = graphic.DeviceRect;
  const LONG height = bounds.bottom - bounds.top;
  if (!graphic.ShadowMask) {
    DebugTraceTagOnly(kSpeedTag, "Creating pOVShadowBitmap");
    graphic.ShadowMask.reset(new CBlurredMask);
  }
  CBlurredMask& mask = *graphic.ShadowMask;
  // Done even when the pixels are kept, so that a stored shadow follows its graphic to the new
  // position.
  mask.SetDeviceRect(bounds);

  const bool full = g_bFullResShadowsFeathers || g_bFullResShadows;
  float scale = 1.0f;
  if (CNodeArray* const nodes = ScreenDrawNodes(graphic)) {
    // The reference is the nodes' extent without rotation when there is a drawing window, else the
    // device bounds. Without nodes the scale stays 1.
    RECT reference = bounds;
    if (const CRealWnd* window = GetDrawingWindow(graphic))
      reference = window->RealToWindowRect(nodes->CalcBoundsWithoutRotation());
    int w = 0, h = 0;
    scale = static_cast<float>(CalcSize(w, h, bounds, full, &reference, EffectSizeViewOf(engine)));
  }
  const bool wider = mask.NeedsNewBitmapClip(visible, bounds, true);
  const bool resolutionDiffers = (mask.BuildLevel != 0) != full;
  const int moving = RunningMoveCount() > 0 ? 1 : 0;
  DebugTraceTagOnly(kSpeedTag, "moving %d  dirty %d WiderClipArea %d", moving, mask.NeedsRebuild,
                    wider ? 1 : 0);
  const bool slantDiffers = !(mask.Slant == graphic.Italic);
  // Both heights are whole pixels, so a difference of one is enough. Params[1] holds the height
  // from the previous call.
  const bool heightDiffers = full && std::abs(height - mask.Params[1]) >= 1;
  // A running move outranks every reason listed here. A wider clip counts only at full resolution,
  // because only then is the request cut to the view; otherwise the mask covers the whole shape
  // and scrolling reveals nothing unblurred.
  const bool rebuild =
      !moving && (heightDiffers || linked || slantDiffers || IsRenderingForOutput() ||
                  (full && wider) || resolutionDiffers || mask.NeedsRebuild || !mask.GetBits());
  // Starts from the stored flags so that a kept mask retains those it was built with; a rebuild
  // overwrites them through flagsOut.
  DWORD flags = static_cast<DWORD>(mask.Params[3]);
  if (rebuild) {
    if (full && wider) DebugTraceTagOnly(kSpeedTag, "(full_res && wider_clip_area)");
    EFFECTMASKREQUEST q;
    q.engine = &engine;
    q.graphic = &graphic;
    q.visible = visible;
    q.fullResolution = full ? 1 : 0;
    q.linked = linked ? 1 : 0;
    q.clipToVisible = full;
    q.flagsOut = &flags;
    CreateSoftShadowFor(mask, q);
  }
  mask.Params[3] = static_cast<int>(flags);
  mask.Params[1] = height;
  // Replaces the scale the builder stored with the one worked out above from the unrotated extent.
  mask.Scale = scale;
  mask.Slant = graphic.Italic;
  mask.NeedsRebuild = 0;
  TraceMsgUngated("[@PBlur] %u CreateSoftShadowBitmap(%s) : exit", thread, NameOf(&graphic));
  return 1;
}

int CreateFeatherFor(CBlurredMask& mask, const EFFECTMASKREQUEST& q) {
  if (!q.engine || !q.graphic) return 1;
  CGraphic& graphic = *q.graphic;
  CSectionTimer timer("CreateFeatherFor", "Parallel");
  CBaseGraphic* owner = graphic.GetEffectSourceOrSelf();
  DebugTraceTagOnly(kSpeedTag, "CreateFeatherFor: %s (%s)", NameOf(&graphic),
                    NameOf(CBaseGraphic::GetAsPartSafe(owner)));
  RECT bounds = graphic.DeviceRect;
  RECT effect;
  graphic.GetEffectDeviceRect(effect, kEffectExtents);
  int W = 0, H = 0;
  const float scale = static_cast<float>(
      CalcSize(W, H, bounds, q.fullResolution != 0, &effect, EffectSizeViewOf(*q.engine)));
  if (!CreatePixels(mask, W, H, RS_NOCLEAR | 0x80, "OVE2_FeatherBuffer")) return 1;
  mask.SetDeviceRect(bounds);
  mask.BuildLevel = q.fullResolution;
  const EngineClipState mapping = BitmapMapping(*q.engine, bounds);
  TraceMsgUngated("[@Feather] CreateFeatherFor: bounds %s", FormatCRect(bounds).c_str());
  // Without full resolution the whole mask is blurred.
  RECT blurRect{0, 0, W, H};
  // As with the shadow, the cut comes after the device rectangle and mapping are set from the
  // whole bounds.
  if (q.fullResolution) {
    bounds = Intersect(bounds, q.visible);
    blurRect = Intersect(mask.MapDeviceRect(bounds), RECT{0, 0, W, H});
  }
  FillSurfaceRect(mask, 0, blurRect);
  // A feather width of 25 at scale 0.5 gives 25 / 2.5 * 0.5 = 5 mask pixels.
  const float blur = GetFeatherWidth(graphic) / 2.5f * scale;
  const float inset = GetBlurInset(graphic) * scale;
  // White drawn over zeroed pixels leaves the shape's coverage in each colour byte, so one blurred
  // byte carries the whole feather.
  constexpr DWORD kFeatherFlags = RNB_ONECHANNEL | RNB_MASK;
  if (q.flagsOut) *q.flagsOut = kFeatherFlags;
  {
    CSectionTimer render("RenderNodesBlurred", "Parallel");
    RunNodes(graphic, 0xFFFFFFFFu, mask, blur, inset, mapping, scale, blurRect, kFeatherFlags, 0);
  }
  mask.Scale = scale;
  mask.BlurRect = blurRect;
  mask.NeedsRebuild = 0;
  return 1;
}
