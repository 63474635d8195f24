// CAGGEngine2's fill dispatch: the feather folded into the clip mask, then
// one row of the dispatch (FillDispatch.h) drawn through the shape-fill
// renderer.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/host/GraphicHost.h"
#include "platform/windows/RectOps.h"
#include "raster/AGGEngine2.h"
#include "raster/FillDispatch.h"
#include "raster/blur/BlurredMask.h"
#include "raster/blur/SoftShadowBitmaps.h"
#include "raster/fills/FillSteps.h"
#include "raster/fills/ImageFillTiles.h"
#include "raster/fills/PixGenBitmap.h"
#include "raster/fills/PixGenCircularGradient.h"
#include "raster/fills/PixGenEllipticalGradient.h"
#include "raster/fills/PixGenFourColorGradient.h"
#include "raster/fills/PixGenLinearGradient.h"
#include "raster/fills/PixGenRadialGradient.h"
#include "raster/fills/PixGenScratchImage.h"
#include "raster/fills/PixGenSolid.h"
#include "raster/fills/DrawImageDirect.h"
#include "render/OutputRendering.h"
#include "render/RenderSurface.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Writes into the caller's buffer and hands the same pointer back, so it can stand as an argument
// of a trace call. Two rectangles in one message need two buffers, as in FoldFeatherMask. snprintf
// cuts a text that is too long at size and still ends it with a null.
const char* RectText(char* buffer, std::size_t size, const RECT& r) {
  std::snprintf(buffer, size, " [L %4d  T %4d  R %4d  B %4d] ", static_cast<int>(r.left),
                static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom));
  return buffer;
}

// A graphic without a blend record counts as fill kind 0 and transparency kind 0, the pair
// SelectFillRow takes for an ordinary solid fill. In the record, Kind describes the fill and Type
// the transparency; the two are independent.
int FillKindOf(const CGraphic& g) { return g.Blender ? static_cast<int>(g.Blender->Kind) : 0; }
int TransparencyKindOf(const CGraphic& g) {
  return g.Blender ? static_cast<int>(g.Blender->Type) : 0;
}

// The four corner colours of a four-colour gradient: the colours of nodes
// 0 to 3.
void FourColours(const CGraphic& graphic, CColor6 out[4]) {
  // Blender is dereferenced unchecked. The caller gets here from the Gradient row, which needs a
  // fill kind other than 0, and FillKindOf gives that only when there is a blend record.
  const CBlender& b = *graphic.Blender;
  for (int i = 0; i < 4; ++i) out[i] = b.Colors[i];
}

}  // namespace

// Folds the transparency kinds into the steps the pixel generators are built with. Kind 14 has no
// step here and yields None: SelectFillRow gives it a row of its own, and on a bitmap, image or
// gradient row it adds no transparency.
TransparencyKind TransparencyStepOf(int kind, bool shown) {
  if (!shown) return TransparencyKind::None;
  switch (kind) {
    case 2:
    case 12:
    case 13:
      return TransparencyKind::Linear;
    case 3:
    case 4:
      return TransparencyKind::Radial;
    case 1:
    case 15:
      return TransparencyKind::Uniform;
    default:
      return TransparencyKind::None;
  }
}

// The order of the tests is the precedence: bitmap, plain solid, image fill, gradient, then
// transparency over a flat colour. Fill kind 2 with transparency kind 3, both shown, gives the
// Gradient row with a Radial step. With transparency hidden the row stays Gradient and the step
// becomes None.
FillChoice SelectFillRow(int fillKind, int transKind, bool hardEdge, bool bitmap, bool imageFill,
                         bool transparencyShown, bool gradientShown) {
  FillChoice c;
  if (bitmap) {
    c.row = FillRow::Bitmap;
    c.step = TransparencyStepOf(transKind, transparencyShown);
    return c;
  }
  // Both kinds must be 0. A flat colour with transparency, say fill kind 0 and transparency kind
  // 1, goes on to the tests below.
  if (fillKind == 0 && transKind == 0) {
    c.row = hardEdge ? FillRow::HardEdgeSolid : FillRow::Solid;
    return c;
  }
  if (imageFill) {
    c.row = FillRow::ImageFill;
    c.step = TransparencyStepOf(transKind, transparencyShown);
    return c;
  }
  // A gradient that is hidden, or a fill kind not listed, is not an end: control falls to the
  // transparency test, so the graphic keeps its transparency over its flat colour. Fill kind 2
  // with transparency kind 3 and gradients hidden becomes FlatTransparent with a Radial step.
  if (gradientShown) {
    switch (fillKind) {
      case 1:
      case 5:
      case 6:
      case 14:
      case 13:
      case 2:
      case 3:
        c.row = FillRow::Gradient;
        c.gradient = SelectFillKind(fillKind, false);
        c.step = TransparencyStepOf(transKind, transparencyShown);
        return c;
      default:
        break;
    }
  }
  if (transparencyShown) {
    switch (transKind) {
      case 2:
      case 12:
      case 13:
      case 3:
      case 4:
      case 15:
        c.row = FillRow::FlatTransparent;
        c.step = TransparencyStepOf(transKind, true);
        return c;
      case 1:
        // Among the flat transparent kinds, the uniform one alone changes its row for a hard edge.
        // The others stay FlatTransparent and get their hard edge from the renderer mode that
        // UpdateFeatherMask passes along.
        c.row = hardEdge ? FillRow::FlatUniformRuns : FillRow::FlatTransparent;
        c.step = TransparencyKind::Uniform;
        return c;
      case 14:
        // No step is set, since DrawSoftShadow makes its own uniform parameters and does not read
        // the choice.
        c.row = FillRow::SoftShadow;
        return c;
      default:
        break;
    }
  }
  // Transparency that is not shown, or a kind without a step: the solid
  // fill, per colour run and hard-edged when the graphic asks for it.
  c.row = hardEdge ? FillRow::FlatUniformRuns : FillRow::Solid;
  // The step keeps the initial value FillChoice gives it. That value matters for FlatUniformRuns,
  // whose case in UpdateFeatherMask hands choice.step on, while the Solid case passes None itself.
  return c;
}

// The graphic's own hide flag wins everywhere, output included. The view flag counts on the screen
// only, so transparency switched off in the view is still drawn when rendering for output.
bool IsTransparencyShown(const CGraphic& graphic, bool forOutput, WORD viewFlags) {
  if (graphic.Flags6 & PF6_HIDE_TRANS) return false;
  return forOutput || !(viewFlags & kViewHideTransparency);
}

// Same precedence as for transparency: PF6_HIDE_BLEND holds for output too, kViewHideGradients
// does not.
bool AreGradientsShown(const CGraphic& graphic, bool forOutput, WORD viewFlags) {
  if (graphic.Flags6 & PF6_HIDE_BLEND) return false;
  return forOutput || !(viewFlags & kViewHideGradients);
}

// Takes the view flags from the host's default, not from a window belonging to the graphic. A
// caller that has a particular view's flags at hand uses the three-argument form.
bool IsTransparencyShown(const CGraphic& graphic) {
  return IsTransparencyShown(graphic, IsRenderingForOutput(), CGraphicHost::DefaultViewFlags());
}

bool AreGradientsShown(const CGraphic& graphic) {
  return AreGradientsShown(graphic, IsRenderingForOutput(), CGraphicHost::DefaultViewFlags());
}

// A library fill is known by its tile file name, not by a loaded bitmap, so it still counts as an
// image fill when the picture cannot be had. DrawImageFillTiles then falls back to the graphic's
// colour.
bool ShowsLibraryImageFill(const CGraphic& graphic) {
  const CBlender* b = graphic.Blender;
  return b && !(graphic.Flags6 & PF6_HIDE_IMAGE_FILL) && b->Kind == BLEND_KIND_IMAGE_FILL &&
         !b->GetTileFileName().empty();
}

FillChoice SelectFillRow(CGraphic& graphic) {
  const CBlender* b = graphic.Blender;
  // Kinds 4 and 9 refer to a bitmap and count only while the blend record holds one. Without it
  // the graphic is no image fill, and neither kind is in the gradient list, so it ends in a flat
  // row chosen by its transparency.
  const bool imageFill = (b && !(graphic.Flags6 & PF6_HIDE_IMAGE_FILL) &&
                          (b->Kind == 4 || b->Kind == 9) && b->Bitmap) ||
                         ShowsLibraryImageFill(graphic);
  // The result of NeedsTransparency(0) serves as the bitmap argument, which is tested first and so
  // outranks an image fill or gradient in the blend record.
  return SelectFillRow(FillKindOf(graphic), TransparencyKindOf(graphic),
                       (graphic.Flags6 & PF6_HARD_EDGE_NO_AA) != 0, graphic.NeedsTransparency(0),
                       imageFill, IsTransparencyShown(graphic), AreGradientsShown(graphic));
}

// The hard-edge flag travels two ways: here as the mode of the fill pass, and through
// SelectFillRow as the choice of a row. A change to how the flag is read has to be made in both.
DWORD FillRendererMode(const CGraphic& graphic) {
  return (graphic.Flags6 & PF6_HARD_EDGE_NO_AA) ? SFR_ALIASED : 0;
}

// Multiplies feather into mask in place, and feather is only read. The rectangle and both origins
// share one coordinate system, so the surfaces may differ in size and position. Mask pixels
// outside the rectangle or outside feather keep their value; they are not cleared.
void MultiplySurfaceRect(CMaskBuffer& mask, CMaskBuffer& feather, const RECT& r) {
  if (!mask.GetBits() || !feather.GetBits()) return;
  // Device columns, cut to both surfaces.
  const int left = std::max({static_cast<int>(r.left), mask.GetXOrigin(), feather.GetXOrigin()});
  const int right = std::min({static_cast<int>(r.right), mask.GetXOrigin() + mask.GetWidth(),
                              feather.GetXOrigin() + feather.GetWidth()});
  if (right <= left) return;
  for (int y = r.top; y < r.bottom; ++y) {
    // Columns were cut to both surfaces beforehand; rows are tested one by one, and a row missing
    // from either surface is skipped.
    const int my = y - mask.GetYOrigin(), fy = y - feather.GetYOrigin();
    if (my < 0 || my >= mask.GetHeight() || fy < 0 || fy >= feather.GetHeight()) continue;
    BYTE* m = reinterpret_cast<BYTE*>(mask.GetPixelPtr(left - mask.GetXOrigin(), my));
    const BYTE* f =
        reinterpret_cast<const BYTE*>(feather.GetPixelPtr(left - feather.GetXOrigin(), fy));
    // All four bytes of a pixel are scaled separately. Adding 1 to the mask byte keeps full
    // coverage exact with a shift instead of a division: 255 * 256 >> 8 is 255, and 128 under a
    // mask of 255 stays 128. A 0 on either side gives 0, and a feather of 255 leaves the mask byte
    // unchanged.
    for (int i = 0; i < 4 * (right - left); ++i)
      m[i] = static_cast<BYTE>((static_cast<unsigned>(f[i]) * (m[i] + 1u)) >> 8);
  }
}

// Leaves the feather coverage in OVE2_FeatherAlpha, for FoldFeatherMask to read. Output renders it
// there directly; the screen keeps a blurred mask on the graphic between draws and resamples it
// into the band. On false there is no coverage to use, and UpdateFeatherMask paints the fill
// without a feather.
bool CAGGEngine2::BuildFeather(CGraphic* graphic, const RECT& rect) {
  if (!graphic) return false;
  if (!IsDrawingToScreen()) {
    // Output: the feather coverage straight from the shape.
    RenderGraphicMask(graphic, OVE2_FeatherAlpha, 0x810, rect);
    return OVE2_FeatherAlpha.GetBits() != nullptr;
  }
  const RECT bounds = graphic->DeviceRect;
  if (!graphic->FeatherMask) {
    graphic->FeatherMask.reset(new CBlurredMask);
    graphic->FeatherMask->SetDeviceRect(bounds);
  }
  CBlurredMask& mask = *graphic->FeatherMask;
  RECT effect;
  graphic->GetEffectDeviceRect(effect, 2431);
  int w = 0, h = 0;
  const bool full = g_bFullResShadowsFeathers;
  // The size the mask would have now, from the current bounds, resolution setting and view. It is
  // compared with the stored mask's size below, so a change of size leads to a new mask.
  CalcSize(w, h, bounds, full, &effect, EffectSizeViewOf(*this));
  const RECT& paint = GetPaintClipRect();
  // An empty paint rectangle means that no part is singled out, so the whole graphic counts as
  // visible.
  const RECT visible = IsRectEmpty(&paint) ? bounds : paint;
  const bool clipChanged = mask.NeedsNewBitmapClip(visible, bounds, full);
  const bool sizeChanged = w != mask.GetWidth() || h != mask.GetHeight();
  // The blur is made again only when one of these holds. When none does, a graphic that merely
  // moved takes the other branch, which gives the stored mask its new rectangle and leaves its
  // pixels as they are.
  if (clipChanged || sizeChanged || !mask.GetBits() || mask.NeedsRebuild ||
      IsRenderingForOutput()) {
    EFFECTMASKREQUEST q;
    q.engine = this;
    q.graphic = graphic;
    q.visible = visible;
    q.fullResolution = full ? 1 : 0;
    CreateFeatherFor(mask, q);
  } else {
    // The stored image, moved with the graphic.
    mask.SetDeviceRect(bounds);
  }
  if (!mask.GetBits() || !OVE2_FeatherAlpha.GetBits()) return false;
  // Pixels the loop below does not reach keep feather 0. Multiplied into the clip mask they become
  // 0 as well, so nothing of the fill shows outside the feather's rectangle.
  OVE2_FeatherAlpha.FillPixels(0);
  // The feather value (the first byte of each mask pixel) into every byte
  // of the band's pixels under the mask's rectangle, nearest mask pixel.
  const RECT d = mask.DeviceRect;
  // Rows of the mask's rectangle count from the top of the whole drawing, those of
  // OVE2_FeatherAlpha from the top of the band. With a band offset of 100 and an origin of 0, row
  // 100 lands in buffer row 0. Columns have no such offset.
  const int band = state.bandOffset;
  const int mw = mask.GetWidth(), mh = mask.GetHeight();
  for (int y = std::max<int>(d.top, band + OVE2_FeatherAlpha.GetYOrigin());
       y < d.bottom && y - band - OVE2_FeatherAlpha.GetYOrigin() < OVE2_FeatherAlpha.GetHeight();
       ++y) {
    // Scale is device pixels per mask pixel, so a mask of lower resolution is stretched here. With
    // originY 40 and scaleY 2, row 47 gives 3.5 and reads mask row 3. The cast truncates toward
    // zero, and the range test drops what lies outside the mask.
    const int my = static_cast<int>((y - mask.Mapping.originY) / mask.Mapping.scaleY);
    if (my < 0 || my >= mh) continue;
    const BYTE* source = reinterpret_cast<const BYTE*>(mask.GetPixelPtr(0, my));
    DWORD* row = OVE2_FeatherAlpha.GetPixelPtr(0, y - band - OVE2_FeatherAlpha.GetYOrigin());
    const int x0 = std::max<int>(d.left, OVE2_FeatherAlpha.GetXOrigin());
    const int x1 =
        std::min<int>(d.right, OVE2_FeatherAlpha.GetXOrigin() + OVE2_FeatherAlpha.GetWidth());
    for (int x = x0; x < x1; ++x) {
      const int mx = static_cast<int>((x - mask.Mapping.originX) / mask.Mapping.scaleX);
      if (mx < 0 || mx >= mw) continue;
      // The multiplication copies one byte into all four: 0x80 becomes 0x80808080.
      // MultiplySurfaceRect works byte by byte, so each byte of a mask pixel needs the same
      // feather value.
      row[x - OVE2_FeatherAlpha.GetXOrigin()] = source[4 * mx] * 0x01010101u;
    }
  }
  return true;
}

// Needs OVE2_FeatherAlpha from a successful BuildFeather. Afterwards OVE2_MaskBuffer holds group
// clip times feather, and the caller has to draw through the mask even if no group clips the
// graphic.
void CAGGEngine2::FoldFeatherMask(const CGraphic* graphic, const RECT& rect, bool masked) {
  // Filled or multiplied, the buffer no longer holds a clean group mask.
  InvalidateClipMask();
  // With no group clip the buffer may still hold another graphic's coverage. 255 is the neutral
  // value of the multiplication, so the result is then the feather alone. With a group clip the
  // buffer must be left as it is.
  if (!masked) OVE2_MaskBuffer.FillPixels(0xFFFFFFFFu);
  const RECT clip2 = ClipToBand(rect);
  char a[64], b[64];
  TraceMsg("[%s] rClippedBounds: %s  rClip2 %s\n",
           CBaseGraphic::GetNameSafe(const_cast<CGraphic*>(graphic)), RectText(a, sizeof a, rect),
           RectText(b, sizeof b, clip2));
  CFunctionTimer timer("Update Feather Mask - merge", "Parallel");
  MultiplySurfaceRect(OVE2_MaskBuffer, OVE2_FeatherAlpha, clip2);
}

// Tries three ways in turn: the blurred bitmap kept on the graphic for the screen, a plain
// transparent fill when the blur has no scratch surface, and a blur of the shape's coverage
// multiplied into the clip mask. All three draw through OVE2_MaskBuffer, so the caller must have
// filled it, with 255 if nothing clips.
bool CAGGEngine2::DrawSoftShadow(CGraphic* graphic, CDIBRenderSurface& target, const RECT&) {
  if (!graphic) return false;
  // The shadow colour at the shadow's transparency, through the clip mask
  // (all 255 when no group clips the graphic).
  TransparencyParams params = MakeUniformParams(*graphic, *this, true);
  PixGenSolid<UniformStep, MaskMultiplyStep> fill;
  fill.Init(*graphic, params, state);
  // The shadow's colour comes from the graphic's fill colour here; the screen colour
  // UpdateFeatherMask was given is not passed in.
  const COLORREF colour = ColorComponentsToCOLORREF(graphic->GetFillColor().value);
  CMaskBuffer& shape = OVE2_MaskBuffer2;
  // The blurred shape is built in the second mask buffer, which is used only when it covers
  // exactly the same pixels as the first.
  const bool scratch = OVE2_MaskBuffer.GetBits() && shape.GetBits() &&
                       shape.GetWidth() == OVE2_MaskBuffer.GetWidth() &&
                       shape.GetHeight() == OVE2_MaskBuffer.GetHeight() &&
                       shape.GetXOrigin() == OVE2_MaskBuffer.GetXOrigin() &&
                       shape.GetYOrigin() == OVE2_MaskBuffer.GetYOrigin();
  if (const CNodeArray* nodes = ScreenDrawNodes(*graphic);
      IsDrawingToScreen() && nodes && !nodes->Nodes.empty()) {
    // The blurred shadow bitmap, made or kept, drawn over its rectangle
    // (bilinear, through the clip mask).
    const RECT& paint = GetPaintClipRect();
    const RECT visible = IsRectEmpty(&paint) ? graphic->DeviceRect : paint;
    CreateSoftShadowBitmap(*this, *graphic, visible);
    CBlurredMask* mask = graphic->ShadowMask.get();
    // If no bitmap could be made, control falls through to the two ways below instead of leaving
    // the shadow out.
    if (mask && mask->GetBits()) {
      TransparencyParams none;
      none.engine = this;
      none.masked = true;
      PixGenBitmap<pixgen::BilinearClipped, NoTransparencyStep, MaskMultiplyStep> image;
      const agg::trans_affine toImage =
          agg::trans_affine_translation(-mask->Mapping.originX, -mask->Mapping.originY) *
          agg::trans_affine_scaling(1.0 / mask->Mapping.scaleX, 1.0 / mask->Mapping.scaleY);
      // Pixel centres, as the image fills sample.
      image.Attach(*mask, toImage, none, EnginePixel{0, 0, 0, 0}, 0.5, 0.5);
      image.m_bHasAlpha = 1;
      const RECT& d = mask->DeviceRect;
      // Outline coordinates are in 1/256 pixel, so column 10 becomes 2560. This rectangle takes
      // the place of the graphic's own outline in the fill pass; the outline would cut off the
      // blur that spreads past the shape.
      CellOutline extent;
      extent.MoveTo(256 * d.left, 256 * d.top);
      extent.LineTo(256 * d.right, 256 * d.top);
      extent.LineTo(256 * d.right, 256 * d.bottom);
      extent.LineTo(256 * d.left, 256 * d.bottom);
      DrawFillPass(*this, *graphic, colour, target, image, 0, &extent);
      return true;
    }
  }
  if (!scratch || shapefill::JustInTimeRendering()) {
    // No scratch surface for the blurred shape (or no prepared cells to
    // replace by a rectangle): the shadow is its plain transparent fill.
    TraceMsg("[%s] soft shadow drawn without blur\n", CBaseGraphic::GetNameSafe(graphic));
    DrawFillPass(*this, *graphic, colour, target, fill, 0);
    return true;
  }
  // The shape's coverage, blurred by half its blur width, multiplies the
  // clip mask over the blurred extent; that extent is then filled through
  // the mask, so that the shadow fades out past the shape's edge.
  const RECT area = RenderGraphicMask(graphic, shape, 0x11, RECT{0, 0, 0, 0});
  // The returned area is in the rasterizer's coordinates, while the mask buffers are addressed
  // with the raster offset added. With area.left 30 and offset.x 5 the multiplication starts at
  // column 35, but the outline below starts at 256 * 30 = 7680, without the offset.
  const POINT offset = RasterOffsetOf(*graphic);
  MultiplySurfaceRect(OVE2_MaskBuffer, shape,
                      RECT{area.left + offset.x, area.top + offset.y, area.right + offset.x,
                           area.bottom + offset.y});
  // The buffer now contains this shadow's shape, so it must not be taken for a group clip mask by
  // a later graphic.
  InvalidateClipMask();
  CellOutline extent;
  extent.MoveTo(256 * area.left, 256 * area.top);
  extent.LineTo(256 * area.right, 256 * area.top);
  extent.LineTo(256 * area.right, 256 * area.bottom);
  extent.LineTo(256 * area.left, 256 * area.bottom);
  DrawFillPass(*this, *graphic, colour, target, fill, 0, &extent);
  return true;
}

namespace {

// An image fill of the library (blend kind 12): its picture tiled over the
// graphic, or its colour when the picture cannot be had.
void DrawImageFillTiles(CAGGEngine2& engine, CGraphic& g, COLORREF colour,
                        CDIBRenderSurface& target, TransparencyKind step, bool masked,
                        DWORD mode) {
  const ImageFillTiling tiling = PlaceImageFillTiles(g, engine.state);
  // WithSteps turns the step and the masked flag, known at run time, into template arguments and
  // calls the lambda with them. The pixel generator is thus a type of its own for the combination,
  // with no test per pixel for which step to apply.
  WithSteps(step, masked, [&]<class Step, class Mask>() {
    TransparencyParams params = ParamsFor(step, g, engine, masked);
    if (!tiling.surface) {
      // Without its picture (not found, unreadable: reported once by the
      // loader) the fill shows the graphic's colour, as the blend does.
      PixGenSolid<Step, Mask> fill;
      fill.Init(g, params, engine.state);
      DrawFillPass(engine, g, colour, target, fill, mode);
      return;
    }
    PixGenBitmapTiled<Step, Mask> fill;
    AttachImageFillTiles(fill, tiling, params, engine.state);
    DrawFillPass(engine, g, colour, target, fill, mode);
  });
}

}  // namespace

// True when the image has to be painted with its adjustments before it can be filled. A hue of 1
// is enough; a rotation or a brightness alone is not. SelectBitmapRoute turns the result into the
// Scratch route.
bool NeedsScratchImage(const CGraphic& graphic) {
  const CBlender* b = graphic.Blender;
  if (!b || b->Kind != BLEND_KIND_BITMAP || !b->HasBitmap() || graphic.IsPhotoMask()) return false;
  // The bilinear fill turns the image and applies its brightness itself.
  const auto& s = b->FileSettings;
  return s.BitmapHue != 0 || s.BitmapContrast != 0 || s.BitmapSaturation != 0 ||
         graphic.Italic != 0 || graphic.Shear != 0;
}

// The order of the tests matters. Once the Scratch test is passed, a bitmap that is no photomask
// is known to be in raster mode and without adjustments, so the next line concerns photomasks
// alone. What no later test claims is sampled bilinearly, including all output in raster mode.
BitmapRoute SelectBitmapRoute(const BitmapRouteCase& c) {
  if (c.photomask && !c.photomaskSquare) return BitmapRoute::Nothing;
  // A photomask is placed by its blend record, not stretched over the
  // graphic's bounds as the scratch fill paints: it keeps the sampled forms.
  if (!c.photomask && (!c.rasterMode || c.adjusted)) return BitmapRoute::Scratch;
  if (!c.rasterMode) return BitmapRoute::BiLinear;
  const bool zoomOff = c.screen && !c.bilinearZoomed;
  // On the screen with bilinear zooming off, an upright bitmap goes Direct if it is wide or if
  // high quality for small bitmaps is off. Narrow and with that setting on, it reaches BiLinear.
  if (zoomOff && !c.rotated && !c.photomask && (c.wide || !c.smallHQ)) return BitmapRoute::Direct;
  if (zoomOff && c.wide && (c.rotated || c.photomask)) return BitmapRoute::Nearest;
  if (zoomOff && !c.smallHQ && !c.rotated && c.photomask) return BitmapRoute::Nearest;
  return BitmapRoute::BiLinear;
}

BitmapRouteCase BitmapRouteCaseOf(const CGraphic& graphic, const RECT& rect,
                                  CDIBRenderSurface& target) {
  BitmapRouteCase c;
  c.screen = IsDrawingToScreen();
  // Wide means wider than the whole target surface: a rectangle from 100 to 2100 is 2000 across
  // and counts as wide on a surface of 1920.
  c.wide = rect.right - rect.left > target.GetWidth();
  c.rasterMode = Globals.DrawingMode == kNextGenerationDrawingMode;
  c.bilinearZoomed = Globals.BiLinearZoomedBitmaps != 0;
  c.smallHQ = Globals.HighQualitySmallBitmaps != 0;
  c.rotated = graphic.Rotation != 0;
  c.photomask = graphic.IsPhotoMask();
  // Within 0.01 radian of 0, 90, 180, 270 or 360 degrees.
  c.photomaskSquare = false;
  // Rotation is compared as it stands, not reduced to one turn, which is why both 0 and a full
  // turn are listed. 6.28 differs from the last entry by about 0.003 and counts as square; 0.02
  // matches none.
  for (double a : {0.0, 1.570796327, 3.141592654, 4.712388981, 6.283185308})
    if (std::fabs(graphic.Rotation - a) < 0.01) c.photomaskSquare = true;
  c.adjusted = NeedsScratchImage(graphic);
  return c;
}

// Paints the graphic's whole fill, with the feather as a first step. Flag 0x2 says that
// OVE2_MaskBuffer already holds the group's clip mask. The feather is folded into that buffer
// first, then a row is chosen and drawn, so each row sees one combined mask.
void CAGGEngine2::UpdateFeatherMask(CGraphic* graphic, COLORREF colour, CDIBRenderSurface& target,
                                    const RECT& rect, DWORD flags) {
  if (!graphic) return;
  bool masked = (flags & 0x2) != 0;
  const CBlender* blend = graphic->Blender;
  if (blend && blend->Feather != 0 && !(graphic->Flags6 & PF6_HIDE_FEATHER)) {
    char text[64];
    char name[128];
    std::snprintf(name, sizeof name, "Update Feather Mask: rClippedBounds: %s",
                  RectText(text, sizeof text, rect));
    CFunctionTimer timer(name, "Parallel");
    if (BuildFeather(graphic, rect)) {
      FoldFeatherMask(graphic, rect, masked);
      // From here on the fill must go through the mask even if the caller passed none; otherwise
      // the feather just folded in would have no effect.
      masked = true;
    }
  }

  const FillChoice choice = SelectFillRow(*graphic);
  const DWORD mode = FillRendererMode(*graphic);
  CAGGEngine2& engine = *this;
  CGraphic& g = *graphic;

  // Solid colour with a step, over the colour runs of the node array.
  auto solid = [&](TransparencyKind step, bool runs, DWORD solidMode) {
    // The colour-run form can paint parts of the node array in colours of their own, and the
    // single pass uses one colour for the whole graphic. The mode comes as a parameter because
    // some rows fix it themselves.
    WithSteps(step, masked, [&]<class Step, class Mask>() {
      TransparencyParams params = ParamsFor(step, g, engine, masked);
      PixGenSolid<Step, Mask> fill;
      fill.Init(g, params, engine.state);
      if (runs) {
        RECT result;
        RenderColourRunFill(result, engine, g, colour, target, fill, solidMode);
      } else {
        DrawFillPass(engine, g, colour, target, fill, solidMode);
      }
    });
  };

  switch (choice.row) {
    case FillRow::Bitmap:
    case FillRow::ImageFill:
      // The image sampled bilinearly over its own rectangle (or, for a
      // photomask, through the graphic's outline), with the row's step and
      // the clip mask when one applies.
      if (blend && blend->Kind == BLEND_KIND_IMAGE_FILL) {
        // Tested by blend kind before any route is chosen, so a graphic in the Bitmap row whose
        // blend is a library picture is tiled too.
        DrawImageFillTiles(engine, g, colour, target, choice.step, masked, mode);
        return;
      }
      // A bitmap graphic takes its route by the zoom and the settings; an
      // image fill by reference is sampled bilinearly.
      switch (choice.row == FillRow::Bitmap ? SelectBitmapRoute(BitmapRouteCaseOf(g, rect, target))
                                            : BitmapRoute::BiLinear) {
        case BitmapRoute::Nothing:
          TraceMsg("[%s] photomask not at a right angle: not drawn\n",
                   CBaseGraphic::GetNameSafe(graphic));
          return;
        case BitmapRoute::Scratch: {
          // The image painted at device size with its adjustments and turn
          // first, then read under the outline; a bitmap without library
          // pixels to paint is sampled instead.
          bool drawn = false;
          // A return inside the lambda leaves the lambda alone, so drawn carries the outcome out.
          // If the generator is not enabled, the break below leaves the inner switch and the
          // bilinear form after it draws the image.
          WithSteps(choice.step, masked, [&]<class Step, class Mask>() {
            TransparencyParams params = ParamsFor(choice.step, g, engine, masked);
            PixGenScratchImage<Step, Mask> fill;
            fill.Init(g, params, engine.state);
            if (!fill.m_bEnabled) return;
            DrawFillPass(engine, g, colour, target, fill, mode);
            drawn = true;
          });
          if (drawn) return;
          break;
        }
        case BitmapRoute::Direct: {
          // Zoomed in (or small images left to the quick path): each target
          // pixel takes the image pixel under it, no shape, no rasterizer.
          CDIBRenderSurface* source = BitmapImageSurface(g);
          if (!source) {
            TraceMsg("[%s] no image to draw\n", CBaseGraphic::GetNameSafe(graphic));
            return;
          }
          const auto* image = dynamic_cast<const COVBitmap*>(source);
          // Alpha is used only if the graphic is flagged as a transparent bitmap and its image
          // really has an alpha channel; a source that is no COVBitmap counts as opaque.
          const bool alpha = (g.Flags4 & PF4_TRANSBITMAP) && image && image->HasAlpha();
          DrawImageDirect(engine, g, target, engine.state, *source, alpha, nullptr, 0, 0, 0,
                          choice.step, masked);
          return;
        }
        case BitmapRoute::Nearest:
          // Unlike Scratch, this route does not fall back: if the generator is not enabled, the
          // graphic gets no fill.
          WithSteps(choice.step, masked, [&]<class Step, class Mask>() {
            TransparencyParams params = ParamsFor(choice.step, g, engine, masked);
            PixGenBitmapNearest<Step, Mask> fill;
            fill.Init(g, params, engine.state);
            if (fill.m_bEnabled) DrawFillPass(engine, g, colour, target, fill, mode);
          });
          return;
        case BitmapRoute::BiLinear:
          break;
      }
      // Shared end of the BiLinear route, of image fills by reference and of a Scratch attempt
      // that drew nothing.
      WithSteps(choice.step, masked, [&]<class Step, class Mask>() {
        TransparencyParams params = ParamsFor(choice.step, g, engine, masked);
        PixGenBitmapBiLinear<Step, Mask> fill;
        fill.Init(g, params, engine.state);
        if (!fill.m_bEnabled) {
          TraceMsg("[%s] no image to draw\n", CBaseGraphic::GetNameSafe(graphic));
          return;
        }
        DrawFillPass(engine, g, colour, target, fill, mode);
      });
      return;
    case FillRow::HardEdgeSolid:
      solid(TransparencyKind::None, true, SFR_ALIASED);
      return;
    case FillRow::Solid:
      solid(TransparencyKind::None, true, 0);
      return;
    case FillRow::FlatTransparent:
      if (TransparencyKindOf(g) == 1) {
        TraceMsg("Draw flat fill with color '%06X'  trans %f  \n", static_cast<unsigned>(colour),
                 static_cast<double>(blend ? blend->Transparency : 0));
      }
      solid(choice.step, false, mode);
      return;
    case FillRow::FlatUniformRuns:
      if (TransparencyKindOf(g) == 1 && choice.step == TransparencyKind::Uniform) {
        TraceMsg("Draw flat fill with color '%06X'  trans %f  \n", static_cast<unsigned>(colour),
                 static_cast<double>(blend ? blend->Transparency : 0));
      }
      solid(choice.step, true, SFR_ALIASED);
      return;
    case FillRow::SoftShadow:
      // DrawSoftShadow multiplies by the mask in every case, so without a clip or feather the
      // buffer is set to 255 first. The invalidation keeps that filling from passing for a group's
      // mask.
      if (!masked) {
        OVE2_MaskBuffer.FillPixels(0xFFFFFFFFu);
        InvalidateClipMask();
      }
      DrawSoftShadow(graphic, target, rect);
      return;
    case FillRow::Gradient:
      break;
  }

  // Reached by the Gradient row alone, since the other cases have returned. The generators share
  // no variable because each is a different type, fixed by the gradient kind, the step and the
  // mask.
  WithSteps(choice.step, masked, [&]<class Step, class Mask>() {
    TransparencyParams params = ParamsFor(choice.step, g, engine, masked);
    switch (choice.gradient) {
      case PixGenKind::LinearGradient: {
        PixGenLinearGradient<Step, Mask> fill;
        fill.Init(g, params, engine.state);
        DrawFillPass(engine, g, colour, target, fill, mode);
        break;
      }
      case PixGenKind::RadialGradient: {
        PixGenRadialGradient<Step, Mask> fill;
        fill.Init(g, params, engine.state);
        DrawFillPass(engine, g, colour, target, fill, mode);
        break;
      }
      case PixGenKind::CircularGradient: {
        PixGenCircularGradient<Step, Mask> fill;
        fill.Init(g, params, engine.state);
        DrawFillPass(engine, g, colour, target, fill, mode);
        break;
      }
      case PixGenKind::EllipticalGradient: {
        PixGenEllipticalGradient<Step, Mask> fill;
        fill.Init(g, params, engine.state);
        DrawFillPass(engine, g, colour, target, fill, mode);
        break;
      }
      case PixGenKind::FourColorGradient: {
        CColor6 colours[4];
        FourColours(g, colours);
        PixGenFourColorGradient<Step, Mask> fill;
        fill.Init(g, params, engine.state, colours);
        DrawFillPass(engine, g, colour, target, fill, mode);
        break;
      }
      default:
        break;
    }
  });
}
