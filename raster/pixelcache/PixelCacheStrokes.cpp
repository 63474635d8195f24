/*
 * Turns a graphic's path store into strokes or a hard-edged fill on the target surface. The entry
 * points AGGPBStrokeSimple and AGGPBFillDirect first have PrepareStroke bring the cache and its
 * paths up to date and report the cache's shift, then hand the store to a renderer. Both renderers
 * attach the target's rows, work out the clip box, move the store into target pixels and feed it
 * through an AGG rasterizer. The store is shared with the cache, so its shift is undone on return.
 * The state supplies the target, the update rectangle and the clip mapping.
 */
#include "raster/pixelcache/PixelCacheStrokes.h"

#include <agg2/agg_alpha_mask_u8.h>
#include <agg2/agg_conv_contour.h>
#include <agg2/agg_conv_dash.h>
#include <agg2/agg_conv_stroke.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_outline_aa.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_outline_aa.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_scanline_u.h>

#include <algorithm>

#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"
#include "raster/MaskBuffer.h"
#include "raster/pixelcache/AGGPBContext.h"
#include "raster/pixelcache/AGGPathStore.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/ClipInset.h"
#include "raster/pixelcache/EngineHelpers.h"
#include "raster/pixelcache/PixelCacheRender.h"
#include "raster/pixelcache/PixelCacheState.h"
#include "raster/pixelcache/RenderCache.h"
#include "raster/renderers/NonZeroFillMode.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"
#include "render/ViewFlags.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr DWORD kEffectParts = 0x867;
constexpr DWORD kEO2NonZero = 0x400000;
constexpr DWORD kPF5StrokeOpenOnly = 0x100;
constexpr float kMinWidth = 0.7f;

using Opaque = agg::pixfmt_rgba32;
using Plain = agg::pixfmt_rgba32_plain;
using Pre = agg::pixfmt_rgba32_pre;
using Exclusion =
    agg::pixfmt_custom_blend_rgba<agg::comp_op_adaptor_rgba<agg::rgba8, agg::order_rgba>,
                                  agg::rendering_buffer>;
using MaskedScanline = agg::scanline_u8_am<agg::amask_no_clip_u8<4, 0>>;

// A COLORREF (red in the low byte) as a colour of the engine's AGG formats,
// which write their first channel into byte 0 (blue).
agg::rgba8 EngineColour(COLORREF c, unsigned alpha = 255) {
  // Blue goes in as AGG's first channel: pure red, COLORREF 0x0000FF, becomes rgba8(0, 0, 255) and
  // lands in memory as bytes 0, 0, 255, 255.
  return agg::rgba8(GetBValue(c), GetGValue(c), GetRValue(c), alpha);
}

// A colour record as a COLORREF for drawing: none is black, and the screen
// colour goes through colour management when it is on.
COLORREF DrawColour(CGraphic& graphic, const CColor6& colour) {
  COLORREF c = colour.ToCOLORREF();
  // The test needs all 32 bits: after the mask below, the unset value would turn into white,
  // 0xFFFFFF.
  if (c == 0xFFFFFFFFu) return 0;
  c &= 0x00FFFFFF;
  CMTranslateColor(&graphic, c, colour, true);
  return c & 0x00FFFFFF;
}

// The width of clip-path and contour-cut outlines.
float OutlineThickness() {
  const float t = Globals.ClippingPathLineThickness;
  return t > 0 ? t : 0.8f;
}

// The target's rows and the offset from device pixels to them.
struct TargetRows {
  agg::rendering_buffer rows;
  int originX = 0, originY = 0;
  bool ok = false;

  explicit TargetRows(CDIBRenderSurface& target) {
    ok = AttachSurfaceRows(rows, target);
    // A mask buffer holds a region that starts at its origin, so device x 130 with an origin of
    // 100 is column 30. Other surfaces keep an offset of 0.
    if (auto* mask = dynamic_cast<CMaskBuffer*>(&target)) {
      originX = mask->GetXOrigin();
      originY = mask->GetYOrigin();
    }
  }
};

// The box drawing is cut to, in target pixels: the whole target, on the
// screen cut to the update rectangle.
agg::rect_i ClipBox(PixelCacheState& state, const TargetRows& t) {
  // Both corners are inclusive: a target 100 pixels wide gives x from 0 to 99.
  agg::rect_i box(0, 0, static_cast<int>(t.rows.width()) - 1,
                  static_cast<int>(t.rows.height()) - 1);
  if (IsDrawingToScreen() && state.update.right > state.update.left) {
    box.x1 = std::max(box.x1, state.update.left - t.originX);
    box.y1 = std::max(box.y1, state.update.top - t.originY);
    // The update rectangle's right and bottom edges are exclusive, hence the 1 taken off: right
    // 180 with an origin of 100 ends the box at column 79.
    box.x2 = std::min(box.x2, state.update.right - t.originX - 1);
    box.y2 = std::min(box.y2, state.update.bottom - t.originY - 1);
  }
  return box;
}

// Moves the store into target pixels for the life of the object.
class StoreShift {
 public:
  StoreShift(AGGPathStore& store, double dx, double dy) : store_(store), dx_(dx), dy_(dy) {
    if (dx_ != 0 || dy_ != 0) store_.Translate(dx_, dy_);
  }
  // Runs on every way out of the renderers, early returns included, so the next user of the store
  // finds it in cache pixels again.
  ~StoreShift() {
    if (dx_ != 0 || dy_ != 0) store_.Translate(-dx_, -dy_);
  }
  StoreShift(const StoreShift&) = delete;
  StoreShift& operator=(const StoreShift&) = delete;

 private:
  AGGPathStore& store_;
  double dx_, dy_;
};

template <class Format, class Scanline>
void RenderSolid(agg::rendering_buffer& rows, const agg::rect_i& box,
                 agg::rasterizer_scanline_aa<>& ras, Scanline& sl, const agg::rgba8& colour) {
  Format format(rows);
  agg::renderer_base<Format> base(format);
  base.clip_box(box.x1, box.y1, box.x2, box.y2);
  agg::render_scanlines_aa_solid(ras, sl, base, colour);
}

// White through exclusion inverts what is there: on an opaque pixel a channel of 200 becomes 55.
// Partly covered edge pixels change in proportion to their coverage.
void RenderExclusion(agg::rendering_buffer& rows, const agg::rect_i& box,
                     agg::rasterizer_scanline_aa<>& ras) {
  Exclusion format(rows, agg::comp_op_exclusion);
  agg::renderer_base<Exclusion> base(format);
  base.clip_box(box.x1, box.y1, box.x2, box.y2);
  agg::scanline_u8 sl;
  agg::render_scanlines_aa_solid(ras, sl, base, agg::rgba8(255, 255, 255, 255));
}

// The rasterized stroke onto the target: white through exclusion, else the
// colour opaque through the plain blender on a transparent target and the
// ordinary one on an opaque target.
void RenderStroke(agg::rendering_buffer& rows, const agg::rect_i& box,
                  agg::rasterizer_scanline_aa<>& ras, bool inverted, bool transparent,
                  COLORREF colour) {
  if (inverted) {
    RenderExclusion(rows, box, ras);
    return;
  }
  agg::scanline_u8 sl;
  if (transparent)
    RenderSolid<Plain>(rows, box, ras, sl, EngineColour(colour));
  else
    RenderSolid<Opaque>(rows, box, ras, sl, EngineColour(colour));
}

// Each path (or only the unfillable ones, in black) as a thin line of the
// width, in its marker colour (wireframe) or its own colour (hairline).
void OutlinePaths(AGGPathStore& store, agg::rendering_buffer& rows, const agg::rect_i& box,
                  double width, bool markers, bool openOnly) {
  Opaque format(rows);
  agg::renderer_base<Opaque> base(format);
  base.clip_box(box.x1, box.y1, box.x2, box.y2);
  agg::line_profile_aa profile(width, agg::gamma_none());
  agg::renderer_outline_aa<agg::renderer_base<Opaque>> renderer(base, profile);
  agg::rasterizer_outline_aa<agg::renderer_outline_aa<agg::renderer_base<Opaque>>> ras(renderer);
  for (int i = 0; i < store.PathCount(); ++i) {
    if (openOnly && store.IsFillable(i)) continue;
    const auto index = static_cast<std::size_t>(i);
    agg::rgba c = openOnly                       ? agg::rgba(0, 0, 0, 1)
                  : markers                      ? store.markers[index]
                  : index < store.colours.size() ? store.colours[index]
                                                 : store.defaultColour;
    // Set before add_path because the outline rasterizer draws each path at once, unlike the
    // scanline rasterizer, which collects cells first.
    renderer.color(agg::rgba8(c));
    ras.add_path(store.vertices, static_cast<unsigned>(store.pathStarts[index]));
  }
}

bool OtherGraphicCurrent(const CGraphic& graphic) {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  const CBaseGraphic* current = editor ? editor->GetCurrentObject() : nullptr;
  return current && current != &graphic;
}

}  // namespace

// Settles width, colour and dash flags first, then takes the first mode that applies: through a
// clip mask, wireframe, hairline, the graphic's own solid strokes, and last the dashed outline.
// The order of these tests is the precedence, as each mode returns once it has drawn.
void AGGPBStrokeGraphic(PixelCacheState& state, AGGPathStore& store, CGraphic& graphic,
                        CDIBRenderSurface& target, DWORD flags, int dx, int dy,
                        CDIBRenderSurface* clip) {
  COLORREF colour = 0;
  const CColor6 strokeColour = graphic.GetStrokeColor();
  const bool hasStrokeColour = strokeColour.IsSet();
  float width = graphic.GetStrokeWidthDevice();
  if (width < kMinWidth || (flags & kStrokeHairline)) width = kMinWidth;
  // Holds only what the caller asked for at this point. The wireframe and pen style tests use this
  // value, and it is worked out again once the cases below have added their dash flags.
  bool dashed = (flags & (kStrokeDash86 | kStrokeDash44)) != 0;
  const bool colourVectors = (graphic.Flags3 & PF3_COLORVEC) != 0;
  const bool contourCut = (graphic.Flags4 & PF4_CONTOURCUTPATH) && !(flags & kStrokeNormal);
  const bool clipOutline = graphic.HasActiveClipPath() && !CBaseGraphic::ClipsWithinGroup(&graphic);
  const WORD view = GetDrawingViewFlags(graphic);
  const bool wireframe = (view & kViewShowLoopDir) && !dashed && !contourCut &&
                         !((view & kViewShowColors) && hasStrokeColour) && !clip && !clipOutline &&
                         !colourVectors;
  bool hairline = (flags & kStrokeHairline) || (graphic.Flags3 & PF3_LED_MODULES) || colourVectors;
  const double hairlineWidth = colourVectors ? 1.0 : 0.5;

  // A contour-cut path without a stroke colour is not stroked by the
  // normal draw paths.
  if (!hasStrokeColour && (graphic.Flags4 & PF4_CONTOURCUTPATH) && (flags & kStrokeNormal)) return;
  colour = DrawColour(graphic, strokeColour);

  const LONG penStyle = graphic.Stroke.Style;
  // A caller's dash request is only refined here: pen style 2 adds 4 on, 4 off and other non-zero
  // styles add 8 on, 6 off.
  if (penStyle != 0 && dashed) flags |= penStyle == 2 ? kStrokeDash44 : kStrokeDash86;
  if (contourCut) {
    flags |= kStrokeDash44;
    width = OutlineThickness();
    if (OtherGraphicCurrent(graphic)) width *= 0.5f;
    hairline = false;
    colour = 0;
  } else if (penStyle == 2) {
    // Style 2 is dashed even when the caller gave no dash flag, and stays at 0.5 because the
    // minimum width was applied earlier.
    width = 0.5f;
    flags |= kStrokeDash44;
  }
  // Comes after the contour-cut case and so overrides its width and colour. Flags are only added,
  // so a path that is both keeps 4 on, 4 off, which wins below.
  if (clipOutline) {
    flags |= kStrokeDash86;
    // Blue in COLORREF order. It shows where the stroke is not inverted, since RenderStroke
    // ignores the colour under exclusion.
    colour = 0xFF0000;
    width = OutlineThickness();
    // On the screen the clip path's outline is inverted, as the raster
    // engine shows it, so that it stays visible over any fill.
    if (IsDrawingToScreen()) flags |= kStrokeInverted;
  }
  dashed = (flags & (kStrokeDash86 | kStrokeDash44)) != 0;

  TargetRows t(target);
  if (!t.ok) return;
  const agg::rect_i box = ClipBox(state, t);
  RECT e{};
  graphic.GetEffectDeviceRect(e, kEffectParts);
  // Store pixel 0 lands at the effect corner plus the cache's shift less the target's origin: left
  // 200, dx 6 and origin 100 move the paths by 106.
  StoreShift shift(store, e.left + dx - t.originX, e.top + dy - t.originY);
  const bool transparent = (target.GetFlags() & RS_TRANS) != 0;
  const bool inverted = (flags & kStrokeInverted) != 0;
  agg::rasterizer_scanline_aa<> ras;
  // The rasterizer clips at coordinates rather than pixels, so the inclusive box needs its far
  // edge one further: pixels 0 to 99 span 0 to 100.
  ras.clip_box(box.x1, box.y1, box.x2 + 1, box.y2 + 1);
  // A stroke's outline can overlap itself at joins and crossings; even-odd would leave holes
  // there.
  ras.filling_rule(agg::fill_non_zero);

  if (clip) {
    agg::rendering_buffer maskRows;
    if (!AttachSurfaceRows(maskRows, *clip)) return;
    // The mask is read without bounds checks at the target's own pixel positions, so it must share
    // the target's origin and cover the whole clip box.
    agg::amask_no_clip_u8<4, 0> alpha(maskRows);
    MaskedScanline sl(alpha);
    agg::conv_stroke<AGGPathStore::Storage> stroke(store.vertices);
    stroke.width(width);
    stroke.line_join(GDIJoinToAGG(graphic));
    stroke.line_cap(GDICapToAGG(graphic));
    store.AddPaths(ras, stroke, AGGPathStore::Selection::Fillable);
    if (transparent)
      RenderSolid<Plain>(t.rows, box, ras, sl, EngineColour(colour));
    else
      RenderSolid<Pre>(t.rows, box, ras, sl, EngineColour(colour));
    return;
  }
  if (wireframe) {
    OutlinePaths(store, t.rows, box, 0.5, true, (flags & kStrokeOpenOnly) != 0);
    return;
  }
  if (hairline) {
    OutlinePaths(store, t.rows, box, hairlineWidth, false, (flags & kStrokeOpenOnly) != 0);
    return;
  }
  if (!dashed) {
    // The graphic's own strokes: the main one, or each present one with
    // PF4_MORESTROKES.
    const bool openOnly = (graphic.Flags5 & kPF5StrokeOpenOnly) != 0;
    int index = -1;
    bool first = true;
    while (true) {
      // NextStroke moves the index on from -1 and ends the loop when no stroke is left, so nothing
      // is drawn if none is present. Without PF4_MORESTROKES the loop runs once, for stroke 0.
      if (graphic.Flags4 & PF4_MORESTROKES) {
        if (!graphic.NextStroke(index)) break;
      } else if (!first) {
        break;
      } else {
        index = 0;
      }
      first = false;
      graphic.SetCurrentStroke(index);
      const CColor6 c = graphic.GetCurrentStrokeColor();
      const COLORREF drawn = DrawColour(graphic, c);
      const float w = std::max(graphic.GetStrokeWidthDevice(), kMinWidth);
      const STROKE& record = graphic.GetCurrentStrokeRecord();
      // The rasterizer's cells carry no colour, so each stroke is collected and rendered by
      // itself.
      ras.reset();
      agg::conv_stroke<AGGPathStore::Storage> stroke(store.vertices);
      stroke.width(w);
      stroke.line_join(GDIJoinToAGG(static_cast<int>(record.Join)));
      stroke.line_cap(GDICapToAGG(static_cast<int>(record.EndCap)));
      store.AddPaths(ras, stroke,
                     openOnly ? AGGPathStore::Selection::OpenOnly : AGGPathStore::Selection::All);
      RenderStroke(t.rows, box, ras, inverted, transparent, drawn);
    }
    // Later callers would otherwise read the last stroke drawn as the current one.
    graphic.SetCurrentStroke(0);
    return;
  }
  if (contourCut && (graphic.Flags4 & PF4_HIDECONTOUR)) return;
  // With both dash flags set, the 4 on, 4 off pattern wins.
  const bool short44 = (flags & kStrokeDash44) != 0;
  agg::conv_dash<AGGPathStore::Storage> dash(store.vertices);
  dash.add_dash(short44 ? 4 : 8, short44 ? 4 : 6);
  // Starts half a pixel into the pattern, so a path's first dash is 3.5 or 7.5 long.
  dash.dash_start(0.5);
  // Dashing comes before stroking, so each dash gets its own width and caps; the other way round
  // the stroke's outline would be dashed.
  agg::conv_stroke<agg::conv_dash<AGGPathStore::Storage>> stroke(dash);
  stroke.width(width);
  stroke.line_join(GDIJoinToAGG(graphic));
  stroke.line_cap(GDICapToAGG(graphic));
  store.AddPaths(ras, stroke, AGGPathStore::Selection::All);
  RenderStroke(t.rows, box, ras, inverted, transparent, colour);
}

void AGGPBFillDirectRender(PixelCacheState& state, AGGPathStore& store, CGraphic& graphic,
                           CDIBRenderSurface& target, DWORD, int dx, int dy,
                           CDIBRenderSurface* clip, const COLORREF* colour) {
  const COLORREF fill = colour ? *colour : graphic.GetFillScreenColor(false);
  TargetRows t(target);
  if (!t.ok) return;
  const agg::rect_i box = ClipBox(state, t);
  RECT e{};
  graphic.GetEffectDeviceRect(e, kEffectParts);
  StoreShift shift(store, e.left + dx - t.originX, e.top + dy - t.originY);
  agg::rasterizer_scanline_aa<> ras;
  ras.clip_box(box.x1, box.y1, box.x2 + 1, box.y2 + 1);
  // An inner loop wound the same way as the outer one is a hole under even-odd and filled under
  // non-zero.
  ras.filling_rule((graphic.Type2 & kEO2NonZero) ? agg::fill_non_zero : agg::fill_even_odd);
  // The plain shape, opaque, with hard edges: every cell the outline
  // touches at half coverage or more is the fill colour.
  ras.gamma(agg::gamma_threshold(0.5));
  store.AddPaths(ras, store.vertices, AGGPathStore::Selection::Fillable);
  if (clip) {
    agg::rendering_buffer maskRows;
    if (!AttachSurfaceRows(maskRows, *clip)) return;
    agg::amask_no_clip_u8<4, 0> alpha(maskRows);
    MaskedScanline sl(alpha);
    // The threshold hardens the shape alone: mask bytes between 0 and 255 still blend the fill in
    // proportion.
    RenderSolid<Pre>(t.rows, box, ras, sl, EngineColour(fill));
  } else {
    agg::scanline_u8 sl;
    RenderSolid<Pre>(t.rows, box, ras, sl, EngineColour(fill));
  }
}

namespace {

// The cache made ready for a stroke or direct fill, and the shift of its
// store into device pixels (beyond the effect rectangle's corner).
AGGPathStore* PrepareStroke(PixelCacheState& state, CGraphic& graphic, bool skipPrepare, int& dx,
                            int& dy) {
  PixelCacheRecord& record = PixelCacheOf(graphic);
  // The insets and any pending regeneration come before rendering, which rebuilds the paths from
  // the nodes. When skipped, the record is used as it was left.
  if (!skipPrepare) {
    SetClipInset(state, graphic);
    if (graphic.Type & EO_REGEN) AGGPBRegenGraphic(graphic, 0, &state);
    AGGPBRenderCache(state, graphic, 0, false);
  }
  if (const AGGPixBuf* cache = record.pixbuf.get()) {
    // Cache pixel (0, 0) lies at these offsets from the effect corner: insetTop 10 with margin 4
    // gives dy 6.
    dx = cache->insetLeft;
    dy = cache->insetTop - cache->margin;
  } else {
    TraceMsg("Stroke simple");
    const POINT over = GetEffectRectOverhang(graphic);
    dx = over.x;
    dy = over.y;
  }
  if (!record.paths) {
    // No cache was ever rendered: the store is built in device pixels of
    // the shift.
    record.paths = std::make_unique<AGGPathStore>();
    SetClipMapping(state, graphic, false);
    record.paths->BuildFromNodes(graphic, state.mapping);
  }
  return record.paths.get();
}

}  // namespace

int AGGPBStrokeSimple(PixelCacheState& state, CGraphic& graphic, DWORD flags, bool useClip,
                      bool skipPrepare) {
  // Without a target nothing is prepared either, and the answer is still 1.
  if (!state.target) return 1;
  int dx = 0, dy = 0;
  AGGPathStore* store = PrepareStroke(state, graphic, skipPrepare, dx, dy);
  CDIBRenderSurface* clip = useClip ? AccumulatedClipScratch(state) : nullptr;
  if (store) AGGPBStrokeGraphic(state, *store, graphic, *state.target, flags, dx, dy, clip);
  return 1;
}

// The direct argument is passed on as skipPrepare: when true, the cache and paths are used as they
// stand.
int AGGPBFillDirect(PixelCacheState& state, CGraphic& graphic, DWORD flags, bool useClip,
                    bool direct, const COLORREF* colour) {
  if (!state.target) return 1;
  int dx = 0, dy = 0;
  AGGPathStore* store = PrepareStroke(state, graphic, direct, dx, dy);
  CDIBRenderSurface* clip = useClip ? AccumulatedClipScratch(state) : nullptr;
  if (store)
    AGGPBFillDirectRender(state, *store, graphic, *state.target, flags, dx, dy, clip, colour);
  return 1;
}
