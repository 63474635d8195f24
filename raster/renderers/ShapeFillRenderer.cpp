/*
 * Supplies the parts of the shape fill that do not depend on the pixel generator's type; the
 * templates in the header call them for each fill. AttachSurfaceRows gives the destination and
 * MakeShapeClipBox limits it, while the Add functions turn nodes or vectors into cells when no
 * prepared outline is drawn as it stands. The view maps both to device pixels, the vectors
 * directly to integers of 1/256 pixel.
 */
#include "raster/renderers/ShapeFillRenderer.h"

#include <algorithm>

#include "bitmaps/Color6.h"
#include "core/logs/Trace.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGGEngine2.h"
#include "raster/paths/GraphicMatrix.h"
#include "raster/paths/VertexSources.h"
#include "raster/renderers/NonZeroFillMode.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"

// On rows of 100 x 50 the rectangle (-5, 10, 120, 80) becomes (0, 10, 100, 50) with limit 100. A
// rectangle wholly outside ends with right <= left or bottom <= top, which IsEmpty reports. The
// limit is unsigned, so a negative right is raised to 0 before the conversion.
ShapeClipBox MakeShapeClipBox(agg::rendering_buffer& rows, int l, int t, int r, int b) {
  ShapeClipBox box;
  box.rows = &rows;
  box.left = std::max(l, 0);
  box.top = std::max(t, 0);
  box.right = std::min(r, static_cast<int>(rows.width()));
  box.bottom = std::min(b, static_cast<int>(rows.height()));
  box.limit = static_cast<unsigned>(std::max(box.right, 0));
  return box;
}

bool AttachSurfaceRows(agg::rendering_buffer& rows, CDIBRenderSurface& surface) {
  BYTE* bits = surface.GetBits();
  const int w = surface.GetWidth(), h = surface.GetHeight();
  if (!bits || w <= 0 || h <= 0) return false;
  rows.attach(bits, static_cast<unsigned>(w), static_cast<unsigned>(h),
              surface.IsTopDown() ? 4 * w : -4 * w);
  return true;
}

bool UsesNonZeroFill(const CGraphic& graphic) {
  return IsNonZeroFillMode() || (graphic.Type2 & EO2_NONZERO_FILL) != 0;
}

POINT RasterOffsetOf(const CGraphic& graphic) { return graphic.RasterOffset; }

namespace shapefill {

void AddOwnNodes(CellOutline& outline, const std::vector<PathNode>& nodes) {
  for (const PathNode& node : nodes) AddPathNode(outline, node);
}

void AddGraphicNodes(CellOutline& outline, const CGraphic& graphic, const EngineClipState& view,
                     bool clamp) {
  const CNodeArray* const nodes = ScreenDrawNodes(graphic);
  if (!nodes) return;
  for (const PathNode& node : nodes->Nodes) {
    PathNode device = MapPathNode(view, node);
    // Clamping moves outlying nodes onto the edge of the clip rectangle instead of dropping them,
    // so each loop keeps all its nodes.
    if (clamp) {
      device.x = std::min(std::max(device.x, static_cast<double>(view.clip[0])),
                          static_cast<double>(view.clip[2]));
      device.y = std::min(std::max(device.y, static_cast<double>(view.clip[1])),
                          static_cast<double>(view.clip[3]));
    }
    AddPathNode(outline, device);
  }
}

void AddVectorsJustInTime(CellOutline& outline, CGraphic& graphic, const EngineClipState& view) {
  GraphicMatrix matrix;
  MakeGraphicAffine(matrix, graphic);
  matrix.scale = static_cast<float>(view.xScale);
  matrix.inverseScale = matrix.scale != 0 ? 1.0 / matrix.scale : 0;
  const float viewLeft = view.world[0], viewBottom = view.world[3];
  const float targetLeft = static_cast<float>(view.origin[0]);
  const float targetTop = static_cast<float>(view.origin[1]);
  const float xScale = static_cast<float>(view.xScale), yScale = static_cast<float>(view.yScale);
  const float targetHeight = static_cast<float>(view.size[1]);
  auto toSubpixel = [&](float x, float y, int& X, int& Y) {
    const float dx = (x - viewLeft) * xScale + targetLeft;
    // World y grows upward and device y downward. A point 10 above viewBottom, at scale 2, height
    // 100 and origin 0, lands at 100 - 20 = 80, which is 20480 in subpixels.
    const float dy = targetHeight - (y - viewBottom) * yScale + targetTop;
    X = static_cast<int>(dx * 256.0f);
    Y = static_cast<int>(dy * 256.0f);
  };
  VERTEXSOURCES sources;
  const VEC* previous = nullptr;
  for (VEC* e = graphic.PeekNextVector(nullptr); e; e = graphic.PeekNextVector(e)) {
    if (e->flags & VT_START) {
      float x = e->end.x, y = e->end.y;
      matrix.Map(x, y);
      int X, Y;
      toSubpixel(x, y, X, Y);
      outline.MoveTo(X, Y);
      previous = e;
    } else if (e->flags & (VT_LINE | VT_ARC | VT_BEZIER)) {
      if (!previous) continue;  // a segment before any loop start
      VECR* source = SelectVertexSource(sources, previous->end, e, matrix);
      bool more = true;
      while (more) {
        FPOINT p;
        // The point is used before the result is tested, so the one delivered with the final false
        // also becomes a line.
        more = source->Next(p);
        int X, Y;
        toSubpixel(p.x, p.y, X, Y);
        outline.LineTo(X, Y);
      }
      // The next segment starts at this one's end; vectors of other kinds leave the start point
      // alone.
      previous = e;
    }
  }
}

CellOutline* PreparedOutline(CGraphic& graphic, CellOutline* given) {
  if (given) return given;
  CNodeArray* const nodes = ScreenDrawNodes(graphic);
  // The node array keeps ownership, so the pointer must not outlive its cells.
  if (nodes && nodes->FillCells) return nodes->FillCells.get();
  return nullptr;
}

std::vector<std::pair<COLORREF, CellOutline*>> ColourRuns(CGraphic& graphic) {
  std::vector<std::pair<COLORREF, CellOutline*>> runs;
  CNodeArray* const nodes = ScreenDrawNodes(graphic);
  if (!nodes) return runs;
  // Sections without cells are skipped. When that leaves no runs, RenderColourRunFill falls back
  // to a single fill with the colour it was given.
  for (NODESECTION& section : nodes->Sections)
    if (section.cells) runs.emplace_back(section.colour, section.cells.get());
  return runs;
}

void TracePhotoMask(const CGraphic& graphic) {
  if (graphic.IsPhotoMask() && IsRenderingForOutput()) TraceMsg("Large photomask");
}

bool JustInTimeRendering() { return Globals.JITRendering != 0; }

}  // namespace shapefill
