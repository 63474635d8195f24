/*
 * Chooses width, colour, dash pattern and blend for one graphic's stroke, then sweeps it into the
 * surface. Vertices are pulled from the node array's path through AGG's dash and stroke converters
 * into a local outline, except for a plain screen stroke, which reuses cells prepared earlier. The
 * fill passed in is shared state: its m_color may be overwritten, and its m_nodes, when present,
 * replace the stroke geometry. The clip box always has to be in the same coordinates as the swept
 * outline, so on the screen both carry the raster offset.
 */
#include "raster/renderers/GraphicStrokeRenderer.h"

#include <agg2/agg_conv_dash.h>
#include <agg2/agg_conv_stroke.h>
#include <agg2/agg_path_storage.h>

#include <algorithm>
#include <cmath>

#include "core/logs/Trace.h"
#include "geometry/forms/ValueText.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGGEngine2.h"
#include "raster/fills/InvertSource.h"
#include "raster/fills/PixGenSolid.h"
#include "raster/paths/PathStorageToDevice.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/DIBRenderSurface.h"
#include "render/ViewFlags.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr float kMinStrokeWidth = 0.7f;
constexpr float kDefaultClipLineWidth = 0.8f;
// PF5: the stroke path leaves out the loops that end on their start.
constexpr DWORD kPF5OpenLoopsOnly = 0x100;

// Unpacks from the low byte up: kStrokeClipBlue, 0xFF0000FF, gives the bytes 255, 0, 0, 255.
EnginePixel PixelOf(DWORD bgra) {
  return EnginePixel{static_cast<std::uint8_t>(bgra & 0xFF),
                     static_cast<std::uint8_t>((bgra >> 8) & 0xFF),
                     static_cast<std::uint8_t>((bgra >> 16) & 0xFF),
                     static_cast<std::uint8_t>((bgra >> 24) & 0xFF)};
}

float ClipPathLineWidth() {
  const float w = Globals.ClippingPathLineThickness;
  return w > 0 ? w : kDefaultClipLineWidth;
}

// Truncates toward zero: 1.999 becomes 511 and -0.001 becomes 0.
int ToSubpixel(double v) { return static_cast<int>(v * 256); }

// The stroke's vertices into the outline in 1/256 pixel; a closed polygon
// gets its line back to the loop's start.
template <class Source>
void AddStrokeVertices(CellOutline& outline, Source& source) {
  source.rewind(0);
  double x, y, startX = 0, startY = 0;
  for (unsigned cmd = source.vertex(&x, &y); !agg::is_stop(cmd); cmd = source.vertex(&x, &y)) {
    if (agg::is_move_to(cmd)) {
      outline.MoveTo(ToSubpixel(x), ToSubpixel(y));
      startX = x;
      startY = y;
    } else if (agg::is_line_to(cmd)) {
      outline.LineTo(ToSubpixel(x), ToSubpixel(y));
    } else if (agg::is_end_poly(cmd) && agg::is_closed(cmd)) {
      // The end command carries no point of its own, so the start kept from the last move is used.
      // If the outline is already there, LineTo ignores the call.
      outline.LineTo(ToSubpixel(startX), ToSubpixel(startY));
    }
  }
}

// The clip box of the rectangle, kept inside the mask's columns when the
// stroke goes through it (the mask steps test rows only).
ShapeClipBox StrokeClipBox(agg::rendering_buffer& rows, const RECT& r, CAGGEngine2& engine,
                           bool masked) {
  ShapeClipBox box = MakeShapeClipBox(rows, r.left, r.top, r.right, r.bottom);
  if (masked) {
    // With a mask origin of 100 and a width of 50 the box is kept within 100 to 150. An
    // unallocated mask counts as zero wide, which leaves no columns to draw.
    CMaskBuffer& mask = engine.OVE2_MaskBuffer;
    const int left = mask.GetXOrigin();
    const int right = left + (mask.IsAllocated() ? mask.GetWidth() : 0);
    box.left = std::max(box.left, left);
    box.right = std::min(box.right, right);
    // The limit must follow the narrowed right edge. It is unsigned, so a negative edge is raised
    // to 0 first; otherwise it would wrap to a huge column.
    box.limit = static_cast<unsigned>(std::max(box.right, 0));
  }
  return box;
}

// Sweeps the rasterizer in the colour, through the mask when asked.
template <class Format>
void SweepColour(OutlineRasterizer& rasterizer, CAGGEngine2& engine, CGraphic& graphic,
                 EnginePixel colour, const ShapeClipBox& box, bool masked) {
  TransparencyParams params;
  params.engine = &engine;
  params.masked = masked;
  // The colour is a copy, so the caller's fill keeps its own alpha.
  colour.a = 255;
  auto sweep = [&](auto& fill) {
    fill.Init(graphic, params, engine.state);
    fill.SetFillColour(colour);
    shapefill::Sweep<Format>(rasterizer, fill, box);
  };
  // The mask step is part of the fill's type, hence two separate objects and a generic lambda for
  // the shared set-up.
  if (masked) {
    PixGenSolid<NoTransparencyStep, MaskMultiplyStep> fill;
    sweep(fill);
  } else {
    PixGenSolid<> fill;
    sweep(fill);
  }
}

// Sweeps the rasterizer with the complement of the destination.
void SweepInverted(OutlineRasterizer& rasterizer, CAGGEngine2& engine, agg::rendering_buffer& rows,
                   const ShapeClipBox& box, bool masked) {
  // No colour is passed in here: the pixels come from the rows already drawn, so the grey or blue
  // set for these forms shows only in the compositing branch.
  if (masked) {
    InvertSource<MaskMultiplyStep> fill;
    fill.Attach(rows, &engine);
    shapefill::Sweep<PixFmtLerp>(rasterizer, fill, box);
  } else {
    InvertSource<> fill;
    fill.Attach(rows, &engine);
    shapefill::Sweep<PixFmtLerp>(rasterizer, fill, box);
  }
}

}  // namespace

bool IsShownClipPath(CGraphic& graphic, WORD viewFlags) {
  if (!graphic.HasActiveClipPath()) return false;
  return !((viewFlags & kViewShowColors) && CBaseGraphic::ClipsWithinGroup(&graphic));
}

float StrokeDrawWidth(float deviceWidth) { return std::max(deviceWidth, kMinStrokeWidth); }

void RenderGraphicStroke(CAGGEngine2& engine, CGraphic& graphic, CDIBRenderSurface& surface,
                         PixGen& fill, DWORD flags, bool masked) {
  CNodeArray* const drawn = ScreenDrawNodes(graphic);
  if (!drawn) return;
  CNodeArray& nodes = *drawn;
  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, surface)) return;

  const bool contourCut = (graphic.Flags4 & PF4_CONTOURCUTPATH) && !(flags & SR_NOCONTOUR);
  const bool clipOutline = IsShownClipPath(graphic, GetDrawingViewFlags(graphic));
  const bool invert = contourCut || clipOutline || (flags & SR_THICK_GREY);
  const LONG style = graphic.GetCurrentStrokeRecord().Style;

  float width = StrokeDrawWidth(graphic.GetStrokeWidthDevice());
  // The first match wins, but only for width and colour. Inversion and dashes are decided
  // separately: a contour-cut path with SR_THIN_GREY is 1 px wide, yet on the screen still dashed
  // 4/4 and inverted.
  if (flags & SR_THIN_GREY) {
    width = 1.0f;
    fill.m_color = PixelOf(kStrokeDarkGrey);
  } else if (flags & SR_THICK_GREY) {
    width = 2.0f;
    fill.m_color = PixelOf(kStrokeDarkGrey);
  } else if (contourCut) {
    width = ClipPathLineWidth();
    fill.m_color = PixelOf(kStrokeDarkGrey);
  } else if (clipOutline) {
    width = ClipPathLineWidth();
    fill.m_color = PixelOf(kStrokeClipBlue);
  }

  if (nodes.StrokePath.total_vertices() == 0)
    nodes.BuildStrokePath((graphic.Flags5 & kPF5OpenLoopsOnly) != 0);
  // Works on a copy because the transform changes the path in place; nodes.StrokePath stays as
  // built for the next draw.
  agg::path_storage path = nodes.StrokePath;
  TransformPathStorageToDevice(path, engine.state, 0);

  OwnOutlineRasterizer own;
  own.SetGamma(engine.gamma);
  // Stroke outlines overlap themselves at joins and crossings; under the even-odd rule those
  // overlaps would become holes.
  own.SetNonZero(true);
  const bool ownNodes = !fill.m_nodes.empty();
  // The stroke (dashed when asked) into the own outline; own nodes of the
  // fill replace it.
  auto rasterize = [&](bool dashed, double dash, double gap) {
    // With own nodes the width, join, cap and dash arguments have no effect.
    if (ownNodes) {
      shapefill::AddOwnNodes(own.Outline(), fill.m_nodes);
      return;
    }
    auto setUp = [&](auto& stroke) {
      stroke.width(width > 0 ? width : 0.5);
      stroke.line_join(static_cast<agg::line_join_e>(nodes.LineJoin));
      stroke.line_cap(static_cast<agg::line_cap_e>(nodes.LineCap));
      AddStrokeVertices(own.Outline(), stroke);
    };
    if (dashed) {
      // The converters refer to their source instead of copying it, so dashes and stroke must stay
      // alive until setUp has read the last vertex.
      agg::conv_dash<agg::path_storage> dashes(path);
      dashes.add_dash(dash, gap);
      // Starts half a pixel into the pattern: with a dash of 8 the first one is 7.5 long.
      dashes.dash_start(0.5);
      agg::conv_stroke<agg::conv_dash<agg::path_storage>> stroke(dashes);
      setUp(stroke);
    } else {
      agg::conv_stroke<agg::path_storage> stroke(path);
      setUp(stroke);
    }
  };

  const int* c = engine.state.clip;
  if (engine.renderMode) {
    // The grey flags alone do not dash here. Style 1 gives 8/6 and style 2 gives 4/4, but a
    // contour-cut path gets 8/6 whatever its style, unlike on the screen.
    const bool dashed = style != 0 || contourCut || clipOutline;
    const bool dotted = style == 2 && !contourCut;
    rasterize(dashed, dotted ? 4 : 8, dotted ? 4 : 6);
    const ShapeClipBox box = StrokeClipBox(rows, RECT{c[0], c[1], c[2], c[3]}, engine, masked);
    SweepColour<PixFmtOver>(own, engine, graphic, fill.m_color, box, masked);
    return;
  }

  const POINT offset = RasterOffsetOf(graphic);
  // The clip moves with the stroke: an offset of (10, -5) turns 0, 0, 100, 100 into 10, -5, 110,
  // 95.
  const RECT moved{c[0] + offset.x, c[1] + offset.y, c[2] + offset.x, c[3] + offset.y};
  const bool plain =
      style == 0 && !(flags & (SR_THIN_GREY | SR_THICK_GREY)) && !contourCut && !clipOutline;
  if (plain && !ownNodes) {
    CellOutline* cells = nodes.StrokeCells.get();
    // There is no fallback to the path built above: without prepared cells a plain stroke draws
    // nothing. The width worked out earlier does not affect these cells either.
    if (!cells || cells->IsEmpty()) return;
    PreparedOutlineRasterizer prepared(*cells);
    prepared.SetGamma(engine.gamma);
    prepared.SetNonZero(true);
    prepared.SetOffset(offset.x, offset.y);
    const ShapeClipBox box = StrokeClipBox(rows, moved, engine, masked);
    SweepColour<PixFmtLerp>(prepared, engine, graphic, fill.m_color, box, masked);
    return;
  }
  // A plain stroke gets this far only with own nodes, the other case having returned above.
  if (plain) {
    shapefill::AddOwnNodes(own.Outline(), fill.m_nodes);
  } else {
    // Every pen style is dashed 8/6 here, style 2 included; only a contour-cut path differs.
    rasterize(true, contourCut ? 4 : 8, contourCut ? 4 : 6);
  }
  own.SetOffset(offset.x, offset.y);
  const ShapeClipBox box = StrokeClipBox(rows, moved, engine, masked);
  if (invert) {
    TraceMsg("ren clip xor: %s  shift %d %d", FormatCRect(moved).c_str(),
             static_cast<int>(offset.x), static_cast<int>(offset.y));
    SweepInverted(own, engine, rows, box, masked);
    return;
  }
  // Left for this sweep are styled pens, the thin grey outline and plain strokes along own nodes.
  SweepColour<PixFmtLerp>(own, engine, graphic, fill.m_color, box, masked);
  TraceMsgUngated("[@LFE-Wire] '%s': min_x %d  max_x %d", CBaseGraphic::GetNameSafe(&graphic),
                  own.Outline().MinColumn(), own.Outline().EndColumn());
}
