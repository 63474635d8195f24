// The shape-fill renderer: fills the shape of one graphic on a 32-bit
// surface with one pixel generator. The shape comes from the generator's
// own nodes (device pixels), the graphic's prepared outline (its node
// array's cells), its node array mapped through the engine's view, or, in
// just-in-time rendering ("Globals.JITRendering"), its vector list read
// element by element. The shape is swept in 1/256 pixel with the engine's
// coverage rule, confined to the engine's clip rectangle (ShapeClipBox),
// and every span goes to one of four pixel formats, which ask the
// generator for each pixel's colour:
//
// - the compositing switch on (the engine's renderMode): PixFmtOver over
//   the renderer's own outline of the generator's or the graphic's nodes;
// - flags 0x400: PixFmtAliased over the prepared outline (0x400 is tested
//   before 0x4000); flags 0x4000: PixFmtLerpOpaque;
// - otherwise PixFmtLerp: over the prepared outline refilled with the own
//   nodes, or just in time from the vectors, or over the prepared outline
//   moved by the graphic's raster offset.
//
// The own outline takes the engine's gamma table, the prepared one
// DefaultCoverageGamma (whose columns are guarded at 32000). The filling
// rule is non-zero with the global non-zero fill mode or EO2 bit 0x400000,
// else even-odd. The result rectangle is always the engine's clip
// rectangle.
#pragma once

#include <utility>
#include <vector>

#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>

#include "platform/windows/WinTypes.h"
#include "raster/AGGEngine2.h"
#include "raster/renderers/OwnOutlineRasterizer.h"
#include "raster/fills/PixGen.h"
#include "raster/renderers/PreparedOutlineRasterizer.h"
#include "raster/pixfmt/PixFmtAliased.h"
#include "raster/pixfmt/PixFmtLerp.h"
#include "raster/pixfmt/PixFmtLerpOpaque.h"
#include "raster/pixfmt/PixFmtOver.h"
#include "raster/pixfmt/PixFmtTarget.h"

class CDIBRenderSurface;
class CGraphic;

constexpr DWORD SFR_ALIASED = 0x400;       // PixFmtAliased
constexpr DWORD SFR_LERP_OPAQUE = 0x4000;  // PixFmtLerpOpaque
constexpr DWORD EO2_NONZERO_FILL = 0x400000;

// The destination rows and the part of them a fill may touch: 0 <= left,
// 0 <= top, right <= width, bottom <= height; limit = right.
struct ShapeClipBox {
  agg::rendering_buffer* rows = nullptr;
  unsigned limit = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  bool IsEmpty() const { return right <= left || bottom <= top; }
};

// The clip box of the rectangle (left, top, right, bottom) on the rows.
ShapeClipBox MakeShapeClipBox(agg::rendering_buffer& rows, int l, int t, int r, int b);
// The surface's pixels as rows with row 0 the top row (a negative stride
// for bottom-up surfaces); false without pixels.
bool AttachSurfaceRows(agg::rendering_buffer& rows, CDIBRenderSurface& surface);
// Non-zero filling for the graphic: the global mode or its EO2 bit.
bool UsesNonZeroFill(const CGraphic& graphic);
// The graphic's raster offset (device pixels).
POINT RasterOffsetOf(const CGraphic& graphic);

namespace shapefill {

// The generator's own nodes into the outline by the node rule.
void AddOwnNodes(CellOutline& outline, const std::vector<PathNode>& nodes);
// The graphic's node array mapped to device pixels through the view, with
// clamping into the clip rectangle when asked.
void AddGraphicNodes(CellOutline& outline, const CGraphic& graphic, const EngineClipState& view,
                     bool clamp);
// The just-in-time walk of the graphic's vector list into the outline.
void AddVectorsJustInTime(CellOutline& outline, CGraphic& graphic, const EngineClipState& view);
// The prepared outline a call draws: the given one, else the graphic's
// node array's fill cells; null when there is none.
CellOutline* PreparedOutline(CGraphic& graphic, CellOutline* given);
// The colour and prepared cells of each colour section of the graphic's
// node array that has cells; empty without sections.
std::vector<std::pair<COLORREF, CellOutline*>> ColourRuns(CGraphic& graphic);
// The trace of a photo mask drawn for output.
void TracePhotoMask(const CGraphic& graphic);
bool JustInTimeRendering();

// Sweeps the rasterizer into the format with the generator over the box.
template <class Format, class Gen>
void Sweep(OutlineRasterizer& rasterizer, Gen& fill, const ShapeClipBox& box) {
  if (box.IsEmpty() || !box.rows) return;
  using Target = PixFmtTarget<Format, Gen>;
  Target target(*box.rows, fill);
  agg::renderer_base<Target> base(target);
  // AGG's box keeps rows top .. bottom - 1 and drops spans that begin right
  // of right; the format stops at the limit.
  base.clip_box(box.left, box.top, box.right, box.bottom - 1);
  target.format.limit = box.limit;
  rasterizer.SetRows(box.top, box.bottom);
  agg::scanline_u8 scanline;
  agg::renderer_scanline_aa_solid<agg::renderer_base<Target>> renderer(base);
  agg::render_scanlines(rasterizer, scanline, renderer);
}

}  // namespace shapefill

template <class Gen>
void RenderShapeFill(RECT& result, CAGGEngine2& engine, CGraphic& graphic, COLORREF colour,
                     CDIBRenderSurface& destination, Gen& fill, DWORD flags, CellOutline* outline) {
  using namespace shapefill;
  OwnOutlineRasterizer own;
  CellOutline scratch;  // stands in for a missing prepared outline
  CellOutline* preparedOutline = PreparedOutline(graphic, outline);
  PreparedOutlineRasterizer prepared(preparedOutline ? *preparedOutline : scratch);
  own.SetGamma(engine.gamma);
  const int* clip = engine.state.clip;
  result = RECT{clip[0], clip[1], clip[2], clip[3]};
  fill.SetFillColour(ColourRefPixel(colour));
  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, destination)) return;
  const bool nonZero = UsesNonZeroFill(graphic);
  own.SetNonZero(nonZero);
  prepared.SetNonZero(nonZero);
  TracePhotoMask(graphic);
  const ShapeClipBox box = MakeShapeClipBox(rows, clip[0], clip[1], clip[2], clip[3]);
  const bool ownNodes = !fill.m_nodes.empty();

  auto refillPrepared = [&]() {
    prepared.Outline().Reset();
    AddOwnNodes(prepared.Outline(), fill.m_nodes);
  };

  if (engine.renderMode) {
    if (ownNodes) {
      AddOwnNodes(own.Outline(), fill.m_nodes);
    } else {
      AddGraphicNodes(own.Outline(), graphic, engine.state, fill.m_bClampNodes != 0);
    }
    Sweep<PixFmtOver>(own, fill, box);
  } else if (flags & SFR_ALIASED) {
    if (ownNodes) refillPrepared();
    Sweep<PixFmtAliased>(prepared, fill, box);
  } else if (flags & SFR_LERP_OPAQUE) {
    if (ownNodes) refillPrepared();
    Sweep<PixFmtLerpOpaque>(prepared, fill, box);
  } else if (ownNodes) {
    refillPrepared();
    Sweep<PixFmtLerp>(prepared, fill, box);
  } else if (!fill.m_bClampNodes && JustInTimeRendering()) {
    AddVectorsJustInTime(own.Outline(), graphic, engine.state);
    Sweep<PixFmtLerp>(own, fill, box);
  } else {
    const POINT offset = RasterOffsetOf(graphic);
    const int dx = offset.x, dy = offset.y;
    const ShapeClipBox moved =
        MakeShapeClipBox(rows, clip[0] + dx, clip[1] + dy, clip[2] + dx, clip[3] + dy);
    prepared.SetOffset(dx, dy);
    Sweep<PixFmtLerp>(prepared, fill, moved);
  }
}

// Draws the generator in its passes while it is enabled: each pass stored
// in m_nPass, the kind's pass preparation run first where it has one. A
// disabled generator draws nothing.
template <class Gen>
void RenderFillPasses(RECT& result, CAGGEngine2& engine, CGraphic& graphic, COLORREF colour,
                      CDIBRenderSurface& destination, Gen& fill, DWORD flags,
                      CellOutline* outline) {
  if (!fill.m_bEnabled) return;
  for (int pass = 0; pass < fill.m_nPasses; ++pass) {
    fill.m_nPass = pass;
    if constexpr (requires { fill.PreparePass(); }) fill.PreparePass();
    RenderShapeFill(result, engine, graphic, colour, destination, fill, flags, outline);
  }
}

// The colour runs of the graphic's node array: each section's prepared
// cells filled with the section's colour through the solid generator. A
// node array without sections is filled once with the colour given.
template <class Gen>
void RenderColourRunFill(RECT& result, CAGGEngine2& engine, CGraphic& graphic, COLORREF colour,
                         CDIBRenderSurface& destination, Gen& fill, DWORD flags) {
  std::vector<std::pair<COLORREF, CellOutline*>> runs = shapefill::ColourRuns(graphic);
  if (runs.empty()) {
    RenderFillPasses(result, engine, graphic, colour, destination, fill, flags, nullptr);
    return;
  }
  for (const auto& [runColour, cells] : runs)
    RenderFillPasses(result, engine, graphic, runColour, destination, fill, flags, cells);
}
