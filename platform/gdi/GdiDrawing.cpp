/*
 * Turns line, shape, rectangle, pixel and path calls into device-space figures or pixel spans for
 * the context to paint. Line and shape calls map their logical points with ToDevice, and most then
 * go through Emit or EmitFromPosition, which draw at once or, while a path is being recorded,
 * append to the path in the context's state. A path goes through BeginPath, drawing calls and
 * EndPath, and is then used up by one stroke or fill call. The rectangle and pixel calls ignore
 * the path and act immediately.
 */
#include "platform/gdi/GdiDrawing.h"

#include <numbers>
#include <algorithm>
#include <cmath>

#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/GdiObjectRegistry.h"
#include "platform/gdi/GdiPixelOps.h"

namespace {

using Path = DeviceContextRecord::Path;

PointD Dev(DeviceContextRecord* dc, const POINT& p) { return dc->ToDevice(p.x, p.y); }

// Draws figures that stand on their own (Polyline, Polygon, shapes), or adds
// them to the path being recorded.
void Emit(DeviceContextRecord* dc, std::vector<Figure2D>&& figures, bool fill) {
  Path& path = dc->St().path;
  if (path.recording) {
    for (Figure2D& f : figures) path.figures.push_back(std::move(f));
    // A shape does not leave a figure to continue, so a LineTo after it starts its own from the
    // current position.
    path.figureOpen = false;
    return;
  }
  // The fill comes first so that the outline lies on top of it.
  if (fill) {
    dc->FillFigures(figures, dc->St().polyFillMode == WINDING, dc->Brush(), dc->St().rop2);
  }
  dc->StrokeFigures(figures, dc->Pen());
}

// Draws from the current position through the points (LineTo, PolylineTo and
// the other "To" calls), or continues the current figure of the path.
void EmitFromPosition(DeviceContextRecord* dc, const std::vector<PointD>& points) {
  Path& path = dc->St().path;
  const PointD start = Dev(dc, dc->St().position);
  if (path.recording) {
    // No figure is open after BeginPath, CloseFigure or a recorded shape, so one is begun at the
    // current position. An open figure already ends where drawing left off and only takes the new
    // points.
    if (!path.figureOpen || path.figures.empty()) {
      path.figures.push_back(Figure2D{{start}, false});
      path.figureOpen = true;
    }
    std::vector<PointD>& out = path.figures.back().points;
    out.insert(out.end(), points.begin(), points.end());
    return;
  }
  // Outside a path the current position is the first point of the line. Moving the position
  // afterwards is up to the caller.
  Figure2D f{{start}, false};
  f.points.insert(f.points.end(), points.begin(), points.end());
  dc->StrokeFigures({f}, dc->Pen());
}

// The device rectangle of a shape's logical bounding box, right and bottom
// edges excluded.
struct DeviceBox {
  double left, top, right, bottom;
};

// Corners are rounded to whole pixels and then sorted, so swapped corners or a mirroring map give
// the same box. At scale 1 a shape from 10 to 20 gets the edges 10 and 19, which keeps its
// one-pixel outline inside the excluded edge at 20.
DeviceBox ShapeBox(DeviceContextRecord* dc, int left, int top, int right, int bottom) {
  PointD a = dc->ToDevice(left, top);
  PointD b = dc->ToDevice(right, bottom);
  a = {std::floor(a.x + 0.5), std::floor(a.y + 0.5)};
  b = {std::floor(b.x + 0.5), std::floor(b.y + 0.5)};
  DeviceBox box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  box.right -= 1;
  box.bottom -= 1;
  return box;
}

}  // namespace

BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  EmitFromPosition(dc, {dc->ToDevice(x, y)});
  // The position is kept in logical units and mapped anew by the next call, so it follows a change
  // of mapping, unlike points already in a path.
  dc->St().position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !points || count < 2) return FALSE;
  Figure2D f;
  f.points.reserve(count);
  for (int i = 0; i < count; ++i) f.points.push_back(Dev(dc, points[i]));
  std::vector<Figure2D> figures;
  // The figure is moved in with push_back, since a braced initializer list would copy its points.
  figures.push_back(std::move(f));
  Emit(dc, std::move(figures), false);
  return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !points) return FALSE;
  // Returns early because the last point is read below as points[count - 1].
  if (count == 0) return TRUE;
  std::vector<PointD> pts;
  for (DWORD i = 0; i < count; ++i) pts.push_back(Dev(dc, points[i]));
  EmitFromPosition(dc, pts);
  dc->St().position = points[count - 1];
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !points || count < 2) return FALSE;
  Figure2D f;
  // Marking the figure closed draws the side from the last point back to the first, so callers
  // need not repeat it.
  f.closed = true;
  f.points.reserve(count);
  for (int i = 0; i < count; ++i) f.points.push_back(Dev(dc, points[i]));
  std::vector<Figure2D> figures;
  figures.push_back(std::move(f));
  Emit(dc, std::move(figures), true);
  return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* points, const int* counts, int polygons) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !points || !counts || polygons < 1) return FALSE;
  std::vector<Figure2D> figures;
  // Runs on through the shared point array across polygons: with counts 3 and 4 the first takes
  // points 0 to 2 and the second 3 to 6.
  std::size_t k = 0;
  for (int i = 0; i < polygons; ++i) {
    // Nothing has been emitted yet, so a bad count anywhere in the list leaves both the surface
    // and the path untouched.
    if (counts[i] < 2) return FALSE;
    Figure2D f;
    f.closed = true;
    for (int j = 0; j < counts[i]; ++j) f.points.push_back(Dev(dc, points[k++]));
    figures.push_back(std::move(f));
  }
  // All polygons go out in one call, so the fill mode sees them together; under ALTERNATE a
  // polygon inside another cuts a hole.
  Emit(dc, std::move(figures), true);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  const DeviceBox b = ShapeBox(dc, left, top, right, bottom);
  Figure2D f;
  f.closed = true;
  f.points = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
  std::vector<Figure2D> figures;
  figures.push_back(std::move(f));
  Emit(dc, std::move(figures), true);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  const DeviceBox b = ShapeBox(dc, left, top, right, bottom);
  Figure2D f;
  f.closed = true;
  // Centre and radii come from the already shortened box: edges 0 and 9 give centre 4.5 and radius
  // 4.5, so the curve touches both edge pixels.
  FlattenArc((b.left + b.right) / 2, (b.top + b.bottom) / 2, (b.right - b.left) / 2,
             (b.bottom - b.top) / 2, 0, 2 * std::numbers::pi, f.points);
  f.points.pop_back();  // the last point repeats the first
  std::vector<Figure2D> figures;
  figures.push_back(std::move(f));
  Emit(dc, std::move(figures), true);
  return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  const DeviceBox b = ShapeBox(dc, left, top, right, bottom);
  // The corner ellipse, in device units, at most the box.
  const double rx = std::min(std::abs(width * dc->ScaleX()), b.right - b.left) / 2;
  // The width and height are those of the whole corner ellipse, hence the halving. A height of 20
  // on a box 9 tall is cut to 9, giving ry 4.5 and no straight side left.
  const double ry = std::min(std::abs(height * dc->ScaleY()), b.bottom - b.top) / 2;
  Figure2D f;
  f.closed = true;
  const double pi = std::numbers::pi;
  // Clockwise on the screen from the top-right corner: each corner a quarter
  // of the ellipse, joined by the straight sides.
  FlattenArc(b.right - rx, b.top + ry, rx, ry, pi / 2, -pi / 2, f.points);
  // Angles count with up as positive, so a negative sweep runs clockwise on the screen. This
  // corner goes from 0 (right) to -pi/2 (bottom); the next two carry on to the left and the top.
  FlattenArc(b.right - rx, b.bottom - ry, rx, ry, 0, -pi / 2, f.points);
  FlattenArc(b.left + rx, b.bottom - ry, rx, ry, -pi / 2, -pi / 2, f.points);
  FlattenArc(b.left + rx, b.top + ry, rx, ry, pi, -pi / 2, f.points);
  std::vector<Figure2D> figures;
  figures.push_back(std::move(f));
  Emit(dc, std::move(figures), true);
  return TRUE;
}

namespace {

// Flattens a chain of curves in which each end point is the start of the next: six points make two
// curves. The start point itself is left to the caller, because PolyBezier has already stored it
// and EmitFromPosition adds it for PolyBezierTo.
void AppendBeziers(DeviceContextRecord* dc, PointD start, const POINT* points, DWORD count,
                   std::vector<PointD>& out) {
  PointD p0 = start;
  for (DWORD i = 0; i + 2 < count; i += 3) {
    const PointD p1 = Dev(dc, points[i]);
    const PointD p2 = Dev(dc, points[i + 1]);
    const PointD p3 = Dev(dc, points[i + 2]);
    FlattenBezier(p0, p1, p2, p3, out);
    p0 = p3;
  }
}

}  // namespace

BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  // One start point plus three per curve, so 1, 4, 7 and so on are accepted.
  if (!dc || !points || count < 1 || (count - 1) % 3 != 0) return FALSE;
  Figure2D f;
  f.points.push_back(Dev(dc, points[0]));
  // The start is passed by value, which matters because the output is the very vector that holds
  // it and may reallocate as it grows.
  AppendBeziers(dc, f.points.front(), points + 1, count - 1, f.points);
  std::vector<Figure2D> figures;
  figures.push_back(std::move(f));
  Emit(dc, std::move(figures), false);
  return TRUE;
}

BOOL PolyBezierTo(HDC hdc, const POINT* points, DWORD count) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  // Here the current position is the start, so the count is a plain multiple of three.
  if (!dc || !points || count % 3 != 0) return FALSE;
  if (count == 0) return TRUE;
  std::vector<PointD> pts;
  AppendBeziers(dc, Dev(dc, dc->St().position), points, count, pts);
  EmitFromPosition(dc, pts);
  dc->St().position = points[count - 1];
  return TRUE;
}

// Works in two passes: the first validates every type, so a bad list draws nothing and moves
// nothing, and the second builds the figures. The result is appended to a recording path or else
// outlined with the pen; it is not filled.
BOOL PolyDraw(HDC hdc, const POINT* points, const BYTE* types, int count) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !points || !types || count < 0) return FALSE;
  // Check the whole list first: Bézier points come in threes.
  for (int i = 0; i < count; ++i) {
    const BYTE t = types[i] & ~PT_CLOSEFIGURE;
    if (t == PT_BEZIERTO) {
      // The bound is tested first, so the two types after this one are read only when they exist.
      if (i + 2 >= count || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
          (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
        return FALSE;
      i += 2;
    } else if (t != PT_MOVETO && t != PT_LINETO) {
      return FALSE;
    }
  }
  Path& path = dc->St().path;
  std::vector<Figure2D> figures;
  Figure2D current{{Dev(dc, dc->St().position)}, false};
  // Decided once before the loop: only the figure in progress at the start can extend the path's
  // open one.
  bool continuesPath = path.recording && path.figureOpen && !path.figures.empty();
  auto finish = [&]() {
    if (continuesPath) {
      // The first figure continues the one the path had open.
      Figure2D& open = path.figures.back();
      // The first point is skipped because it is the current position, where the open figure
      // already ends.
      open.points.insert(open.points.end(), current.points.begin() + 1, current.points.end());
      open.closed = current.closed;
      continuesPath = false;
    } else if (current.points.size() > 1 || path.recording) {
      // Outside a path a lone start point has nothing to stroke and is dropped. While recording it
      // is kept, so that later calls can continue from it.
      figures.push_back(current);
    }
  };
  for (int i = 0; i < count; ++i) {
    const BYTE t = types[i] & ~PT_CLOSEFIGURE;
    if (t == PT_MOVETO) {
      finish();
      current = Figure2D{{Dev(dc, points[i])}, false};
    } else if (t == PT_LINETO) {
      current.points.push_back(Dev(dc, points[i]));
    } else {
      FlattenBezier(current.points.back(), Dev(dc, points[i]), Dev(dc, points[i + 1]),
                    Dev(dc, points[i + 2]), current.points);
      // Steps to the curve's end point, so the position and the close flag below are taken from
      // the third point.
      i += 2;
    }
    dc->St().position = points[i];
    if (types[i] & PT_CLOSEFIGURE) {
      current.closed = true;
      finish();
      // Whatever follows a close without a move starts from the closed figure's first point.
      current = Figure2D{{current.points.front()}, false};
    }
  }
  finish();
  if (path.recording) {
    for (Figure2D& f : figures) path.figures.push_back(std::move(f));
    // Leaves the last figure open for a following LineTo unless it was closed.
    path.figureOpen = !path.figures.empty() && !path.figures.back().closed;
  } else {
    dc->StrokeFigures(figures, dc->Pen());
  }
  return TRUE;
}

namespace {

struct IntBox {
  int left, top, right, bottom;
};

// Rounds and sorts like ShapeBox but keeps right and bottom exclusive, as fills need: a rectangle
// from 10 to 20 covers ten rows.
IntBox DeviceRect(DeviceContextRecord* dc, const RECT& r) {
  const PointD a = dc->ToDevice(r.left, r.top);
  const PointD b = dc->ToDevice(r.right, r.bottom);
  const int x0 = static_cast<int>(std::floor(a.x + 0.5));
  const int y0 = static_cast<int>(std::floor(a.y + 0.5));
  const int x1 = static_cast<int>(std::floor(b.x + 0.5));
  const int y1 = static_cast<int>(std::floor(b.y + 0.5));
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

std::vector<PixelSpan> RectSpans(const IntBox& b) {
  std::vector<PixelSpan> spans;
  for (int y = b.top; y < b.bottom; ++y) spans.push_back({y, b.left, b.right});
  return spans;
}

}  // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  BrushObject* b = GdiObjectRegistry::Instance().Find<BrushObject>(brush, GdiKind::Brush);
  if (!dc || !rect || !b) return FALSE;
  // A null brush paints nothing, which counts as success.
  if (b->style == BS_NULL) return TRUE;
  IntBox box = DeviceRect(dc, *rect);
  if (dc->recorder && dc->recorder->TakesBlits()) {
    // A page takes the rectangle as a fill of the brush.
    const double l = box.left, t = box.top, r = box.right, bt = box.bottom;
    dc->recorder->Fill({Figure2D{{{l, t}, {r, t}, {r, bt}, {l, bt}}, true}}, false, *b);
    return TRUE;
  }
  const RECT vis = dc->VisibleBounds();
  // Rows are clipped before the spans are built, since RectSpans makes one per row. A rectangle
  // 100000 rows tall over 600 visible ones yields at most 600 spans.
  box.top = std::max(box.top, static_cast<int>(vis.top));
  box.bottom = std::min(box.bottom, static_cast<int>(vis.bottom));
  // The brush is copied over the pixels whatever raster mode the context has set; FrameRect does
  // likewise.
  dc->PaintSpans(RectSpans(box), dc->SourceForBrush(b), R2_COPYPEN);
  return TRUE;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  BrushObject* b = GdiObjectRegistry::Instance().Find<BrushObject>(brush, GdiKind::Brush);
  if (!dc || !rect || !b) return FALSE;
  const IntBox box = DeviceRect(dc, *rect);
  if (box.left >= box.right || box.top >= box.bottom) return TRUE;
  // The border is one logical unit wide.
  const int wx = std::max(1, static_cast<int>(std::lround(std::fabs(dc->ScaleX()))));
  // The maximum keeps the border visible when zoomed out: a scale of 0.25 rounds to 0 and becomes
  // 1, while 2.5 rounds to 3.
  const int wy = std::max(1, static_cast<int>(std::lround(std::fabs(dc->ScaleY()))));
  const SpanRegion outer = SpanRegion::FromRect(box.left, box.top, box.right, box.bottom);
  const SpanRegion inner =
      SpanRegion::FromRect(box.left + wx, box.top + wy, box.right - wx, box.bottom - wy);
  if (b->style != BS_NULL) {
    // Taking the inner rectangle from the outer leaves the ring. At scale 1 a 10 by 10 box minus
    // its 8 by 8 inside leaves 36 pixels.
    dc->FillRegionShape(SpanRegion::Combine(outer, inner, SpanRegion::Op::Diff),
                        dc->SourceForBrush(b), R2_COPYPEN);
  }
  return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !rect) return FALSE;
  // R2_NOT flips the pixels already there and uses no source colour, so an empty source will do.
  // Inverting the same rectangle twice restores it.
  dc->PaintSpans(RectSpans(DeviceRect(dc, *rect)), PaintSource{}, R2_NOT);
  return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return CLR_INVALID;
  const PointD d = dc->ToDevice(x, y);
  // Adding 0.5 before the floor rounds halves upwards for negative values too: 2.5 gives 3 and
  // -0.5 gives 0.
  const int dx = static_cast<int>(std::floor(d.x + 0.5));
  const int dy = static_cast<int>(std::floor(d.y + 0.5));
  if (!dc->Visible(dx, dy)) return CLR_INVALID;
  PixelSurface* s = dc->Surface();
  s->Write(dx, dy, PixelFromColor(color));
  // Reports the changed pixel as a box whose right and bottom are exclusive.
  dc->Touch(dx, dy, dx + 1, dy + 1);
  // Read back rather than returned as given, because the surface may not hold the requested colour
  // exactly.
  return ColorFromPixel(s->Read(dx, dy));
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return CLR_INVALID;
  const PointD d = dc->ToDevice(x, y);
  const int dx = static_cast<int>(std::floor(d.x + 0.5));
  const int dy = static_cast<int>(std::floor(d.y + 0.5));
  if (!dc->Visible(dx, dy)) return CLR_INVALID;
  return ColorFromPixel(dc->Surface()->Read(dx, dy));
}

BOOL BeginPath(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  // Starting over discards any earlier path, finished or not.
  dc->St().path = Path{};
  dc->St().path.recording = true;
  return TRUE;
}

BOOL EndPath(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !dc->St().path.recording) return FALSE;
  dc->St().path.recording = false;
  // The stroke and fill calls accept a path only once this is set, so they fail while it is still
  // being recorded.
  dc->St().path.complete = true;
  dc->St().path.figureOpen = false;
  return TRUE;
}

BOOL AbortPath(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  dc->St().path = Path{};
  return TRUE;
}

BOOL CloseFigure(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !dc->St().path.recording) return FALSE;
  Path& path = dc->St().path;
  // With no open figure there is nothing to close and the call still succeeds. The current
  // position stays put, so a following LineTo starts a new figure there and not at the closed
  // figure's start.
  if (path.figureOpen && !path.figures.empty()) {
    path.figures.back().closed = true;
    path.figureOpen = false;
  }
  return TRUE;
}

namespace {

// The completed path, taken out of the DC (paths are used once).
bool TakePath(DeviceContextRecord* dc, std::vector<Figure2D>* figures) {
  Path& path = dc->St().path;
  // A path still being recorded is left as it is, so a premature stroke or fill does not lose it.
  if (!path.complete) return false;
  *figures = std::move(path.figures);
  // Resetting clears the complete flag as well, so a second StrokePath or FillPath without a new
  // path returns FALSE.
  path = Path{};
  return true;
}

}  // namespace

BOOL StrokePath(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  std::vector<Figure2D> figures;
  if (!dc || !TakePath(dc, &figures)) return FALSE;
  dc->StrokeFigures(figures, dc->Pen());
  return TRUE;
}

BOOL FillPath(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  std::vector<Figure2D> figures;
  if (!dc || !TakePath(dc, &figures)) return FALSE;
  // Fill mode, brush and raster mode are those in force now, not those set while the path was
  // recorded.
  dc->FillFigures(figures, dc->St().polyFillMode == WINDING, dc->Brush(), dc->St().rop2);
  return TRUE;
}

BOOL StrokeAndFillPath(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  std::vector<Figure2D> figures;
  if (!dc || !TakePath(dc, &figures)) return FALSE;
  // Both steps share the figures taken out once; calling FillPath and then StrokePath would find
  // no path the second time.
  dc->FillFigures(figures, dc->St().polyFillMode == WINDING, dc->Brush(), dc->St().rop2);
  // Filling closes every figure, and so does the outline drawn after it.
  for (Figure2D& f : figures) f.closed = true;
  dc->StrokeFigures(figures, dc->Pen());
  return TRUE;
}
