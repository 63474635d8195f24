/*
 * Works out which surface an image fill samples and the affine transform that takes a device pixel
 * back to an image position. Both placement functions start in Begin, which picks the source,
 * decides on its alpha and measures two device rectangles: dev gives the size the image is scaled
 * to, realDev the centre it is turned about. Each then builds the image-to-device matrix and
 * inverts it. Clipping comes after that, so it trims the filled path without changing the scale.
 * An empty node list leaves the caller to fill the graphic's own outline.
 */
#include "raster/fills/BitmapPlacement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/colormanagement/BitmapCM.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/colormanagement/ICCProfilesList.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGGEngine2.h"
#include "raster/EngineClipState.h"
#include "raster/blur/BlurredMask.h"
#include "raster/fills/PixGenScratchImage.h"

RECT MapRealRectToDevice(const EngineClipState& view, const FRECT& real) {
  const int left = view.device[0], top = view.device[1];
  const int height = view.device[3] - view.device[1];
  RECT r;
  // The scaled offset is truncated toward zero before the device origin is added, so offsets of
  // -0.5 and 0.5 both land on the origin column.
  r.left = left + static_cast<LONG>((real.left - view.world[0]) * view.xScale);
  r.right = left + static_cast<LONG>((real.right - view.world[0]) * view.xScale);
  // Layout y runs up and device y down, hence the subtraction. With device top 20, height 200,
  // yScale 2 and a real top 30 above world[3], the row is 20 + 200 - 60 = 160.
  r.top = top + height - static_cast<LONG>((real.top - view.world[3]) * view.yScale);
  r.bottom = top + height - static_cast<LONG>((real.bottom - view.world[3]) * view.yScale);
  return r;
}

CDIBRenderSurface* BitmapFillSource(CGraphic& graphic, bool* fromShadow) {
  if (fromShadow) *fromShadow = false;
  // A shadow mask without bits is passed over, and the image surface is used with fromShadow still
  // false.
  if (graphic.ShadowMask && graphic.ShadowMask->GetBits()) {
    if (fromShadow) *fromShadow = true;
    return graphic.ShadowMask.get();
  }
  return BitmapImageSurface(graphic);
}

CDIBRenderSurface* BitmapImageSurface(CGraphic& graphic) {
  CLeadBitmap* bitmap = graphic.GetLeadBitmap();
  if (!bitmap) return nullptr;
  // A bitmap read from a file holds library pixels only until the engine
  // first draws it; the main surface is made from them here (user-interface
  // thread, as every paint).
  if (!bitmap->GetActiveSurface() && bitmap->GetLibraryWidth() > 0 && bitmap->GetLibraryHeight() > 0)
    bitmap->LoadSurface(false);
  COVBitmap* surface = bitmap->GetActiveSurface();
  // A surface without bits counts as no surface, so callers need only test for null.
  return surface && surface->GetBits() ? surface : nullptr;
}

CBitmapCM* BitmapColourTransform(CGraphic& graphic) {
  if ((graphic.Flags6 & PF6_NO_CM) || !IsColorManaged()) return nullptr;
  const std::string name = graphic.GetProfileName(false);
  if (name.empty() || name == kNoProfile) return nullptr;
  const std::string source = CICCProfilesList::Get().FindProfilePath(name.c_str());
  const std::string& destination = GetDeviceProfilePath();
  if (destination == kNoProfile) return nullptr;
  CBitmapCM* transform = GetColorTransform(source.c_str(), destination.c_str(),
                                           GetIccIntent(graphic.GetEffectiveRenderingIntent()));
  if (!transform || !transform->IsAllocated()) return nullptr;
  // The map is built only when the transform has none yet; a failed build gives null, so a
  // returned transform can be asked for its map at once.
  if (!transform->HasColorMap() && !transform->BuildColorMap()) return nullptr;
  return transform;
}

namespace {

RECT Intersect(const RECT& a, const int clip[4]) {
  RECT r{std::max<LONG>(a.left, clip[0]), std::max<LONG>(a.top, clip[1]),
         std::min<LONG>(a.right, clip[2]), std::min<LONG>(a.bottom, clip[3])};
  // Rectangles that don't meet collapse to zero size instead of turning inside out: 0..10 against
  // a clip of 20..30 gives left 20 and right 10, and right becomes 20.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

void AddRectNodes(std::vector<PathNode>& nodes, const RECT& r, bool downFirst) {
  const double l = r.left, t = r.top, rr = r.right, b = r.bottom;
  // The first node carries 1, the following corners 2, and the last, which repeats the first
  // corner, 0x12. The turned outline in PlaceBitmapBiLinear uses the same pattern.
  nodes.emplace_back(l, t, 1);
  if (downFirst) {
    nodes.emplace_back(l, b, 2);
    nodes.emplace_back(rr, b, 2);
    nodes.emplace_back(rr, t, 2);
  } else {
    nodes.emplace_back(rr, t, 2);
    nodes.emplace_back(rr, b, 2);
    nodes.emplace_back(l, b, 2);
  }
  nodes.emplace_back(l, t, 0x12);
}

// Source, alpha policy and the two rectangles, shared by both forms.
bool Begin(BitmapPlacement& p, CGraphic& graphic, const EngineClipState& view) {
  p.source = BitmapFillSource(graphic, &p.fromShadow);
  if (!p.source) return false;
  // A photomask's colour adjustments are in a copy of its image.
  if (!p.fromShadow)
    if (CDIBRenderSurface* adjusted = AdjustedPhotomaskSurface(graphic)) p.source = adjusted;
  if (p.fromShadow) {
    p.hasAlpha = true;
    p.dev = p.realDev = graphic.DeviceRect;
  } else {
    const auto* surface = dynamic_cast<COVBitmap*>(p.source);
    // Alpha counts only when the surface has it and the graphic has PF4_TRANSBITMAP; a source that
    // is not a COVBitmap fails the cast and is treated as opaque.
    p.hasAlpha = surface && surface->HasAlpha() && (graphic.Flags4 & PF4_TRANSBITMAP);
    CNodeArray* const nodes = ScreenDrawNodes(graphic);
    if (!nodes) return false;
    const FRECT bounds = nodes->CalcBounds();
    p.realDev = MapRealRectToDevice(view, bounds);
    // The matrix scales before it rotates, so it needs the size of the unturned bounds. The bounds
    // of the turned shape would make the image too large.
    p.dev = graphic.Rotation == 0 ? p.realDev
                                  : MapRealRectToDevice(view, nodes->CalcBoundsWithoutRotation());
  }
  return true;
}

bool NearQuarterTurn(double angle) {
  // The angles are radians, a quarter and three quarters of a turn, matched to within 0.01 (about
  // 0.6 degrees).
  return std::fabs(angle - 1.570796327) < 0.01 || std::fabs(angle - 4.712388981) < 0.01;
}

}  // namespace

BitmapPlacement PlaceBitmapBiLinear(CGraphic& graphic, const EngineClipState& view) {
  BitmapPlacement p;
  if (!Begin(p, graphic, view)) return p;
  TraceMsg("PixGenBitmapBiLinear: rDev width %d  height %d\n",
           static_cast<int>(p.dev.right - p.dev.left), static_cast<int>(p.dev.bottom - p.dev.top));
  TraceMsg("PixGenBitmapBiLinear: rRealDev width %d  height %d\n",
           static_cast<int>(p.realDev.right - p.realDev.left),
           static_cast<int>(p.realDev.bottom - p.realDev.top));
  const int width = p.source->GetWidth(), height = p.source->GetHeight();
  // For an image 102 pixels wide and a destination of 200, w2 is 100 and the scale 2: image
  // position 1 falls on the left edge and position 101 on the right.
  const double w2 = width - 2.0, h2 = height - 2.0;
  const bool photomask = (graphic.Flags4 & PF4_PHOTOMASK) != 0;
  double dw, dh;
  if (photomask && graphic.Blender) {
    const RECT r = graphic.Blender->CalcBitmapDeviceRect();
    p.dev = p.realDev = r;
    dw = r.right - r.left;
    dh = r.bottom - r.top;
    // The rectangle is measured on the device but the scale applies before the turn. For a 300 by
    // 200 rectangle at a quarter turn, the image's width must therefore be scaled to 200 and its
    // height to 300.
    if (NearQuarterTurn(graphic.Rotation)) std::swap(dw, dh);
  } else {
    dw = p.dev.right - p.dev.left;
    dh = p.dev.bottom - p.dev.top;
  }
  // No usable transform for an image under 3 pixels or an empty
  // destination.
  if (w2 < 1 || h2 < 1 || dw <= 0 || dh <= 0) {
    p.source = nullptr;
    return p;
  }
  // The centre is a whole pixel, the halves truncated: edges 10 and 21 give 15.
  const int cx = static_cast<int>((p.realDev.left + p.realDev.right) / 2);
  const int cy = static_cast<int>((p.realDev.top + p.realDev.bottom) / 2);
  p.colourTransform = BitmapColourTransform(graphic);
  if (p.colourTransform) p.colourTable = p.colourTransform->ColorMap();

  agg::trans_affine m;
  // The order matters: the image centre goes to the origin, is scaled and turned there, then moves
  // to the device centre. The angle is negated because device y runs down.
  m.multiply(agg::trans_affine_translation(-(w2 * 0.5 + 1), -(h2 * 0.5 + 1)));
  m.multiply(agg::trans_affine_scaling(dw / w2, dh / h2));
  m.multiply(agg::trans_affine_rotation(-graphic.Rotation));
  m.multiply(agg::trans_affine_translation(cx, cy));
  // The forward matrix is kept because the corners of a turned image are mapped with it after m
  // has been inverted.
  const agg::trans_affine imageToDevice = m;
  m.invert();
  p.deviceToImage = m;

  // A photomask gets no path of its own, and its dev stays unclipped.
  if (photomask) return p;
  if (graphic.Rotation == 0) {
    p.dev = Intersect(p.dev, view.clip);
    AddRectNodes(p.nodes, p.dev, true);
    return p;
  }
  // Rotated: the destination rectangle turned with the image, that is the
  // image positions (1, 1) to (width - 1, height - 1) on the device.
  const double corners[5][2] = {{1, 1}, {1, h2 + 1}, {w2 + 1, h2 + 1}, {w2 + 1, 1}, {1, 1}};
  for (int i = 0; i < 5; ++i) {
    double x = corners[i][0], y = corners[i][1];
    imageToDevice.transform(&x, &y);
    p.nodes.emplace_back(x, y, i == 0 ? 1u : i == 4 ? 0x12u : 2u);
  }
  return p;
}

BitmapPlacement PlaceBitmapNearest(CGraphic& graphic, const EngineClipState& view) {
  BitmapPlacement p;
  if (!Begin(p, graphic, view)) return p;
  // The nearest form has no alpha policy: every sample keeps its alpha, so
  // that the corners of its rectangle outside a turned image stay clear.
  p.hasAlpha = true;
  const int width = p.source->GetWidth(), height = p.source->GetHeight();
  const bool photomask = (graphic.Flags4 & PF4_PHOTOMASK) != 0;
  if (photomask && graphic.Blender) {
    // Both rectangles are replaced before the size and the centre are read from them, so the
    // matrix follows the blend record's rectangle.
    p.dev = p.realDev = graphic.Blender->CalcBitmapDeviceRect();
  }
  const double dw = p.dev.right - p.dev.left, dh = p.dev.bottom - p.dev.top;
  if (width < 1 || height < 1 || dw <= 0 || dh <= 0) {
    p.source = nullptr;
    return p;
  }
  const int cx = static_cast<int>((p.realDev.left + p.realDev.right) / 2);
  const int cy = static_cast<int>((p.realDev.top + p.realDev.bottom) / 2);
  agg::trans_affine m;
  // Integer halves, truncating toward zero.
  const int halfWidth = width / 2, halfHeight = height / 2;
  // The pivot is a whole image pixel: for a width of 5 it is 2, not 2.5. The bilinear form uses
  // the exact middle.
  m.multiply(agg::trans_affine_translation(-halfWidth, -halfHeight));
  m.multiply(agg::trans_affine_scaling(static_cast<float>(dw / width),
                                       static_cast<float>(dh / height)));
  m.multiply(agg::trans_affine_rotation(-graphic.Rotation));
  m.multiply(agg::trans_affine_translation(cx, cy));
  m.invert();
  p.deviceToImage = m;
  // Clipped only now, because the centre above must come from the full bounds.
  p.realDev = Intersect(p.realDev, view.clip);
  if (!photomask && graphic.Rotation != 0) {
    RECT r = p.realDev;
    if (r.right <= r.left || r.bottom <= r.top)
      r = RECT{view.clip[0], view.clip[1], view.clip[2], view.clip[3]};
    // The path is an upright rectangle around the turned image, or the whole clip rectangle when
    // the clipped bounds are empty. An unturned graphic or a photomask leaves the list empty.
    AddRectNodes(p.nodes, r, false);
  }
  return p;
}
