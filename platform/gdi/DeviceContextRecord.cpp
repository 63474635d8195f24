/*
 * Paints filled shapes, regions and pen lines for a device context, and holds the coordinate
 * mapping and the selected objects they use. Fills of polygons and figures collect edges into the
 * shared scan_ buffer, which FillEdges then reads as runs; regions and other spans go through
 * PaintSpans, and one-pixel lines are plotted pixel by pixel. All these paths take clipping, mix
 * and background from state_ and end in Touch, which reports the changed rectangle to the target.
 * Where a recorder is set, the fill and stroke calls hand it the shape and touch no pixels. The
 * pixels are looked up again at each call and not kept.
 */
#include "platform/gdi/DeviceContextRecord.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/gdi/GdiObjectRegistry.h"
#include "platform/gdi/GdiPixelOps.h"
#include "platform/gdi/GdiStockObjects.h"
#include "platform/gdi/WindowDC.h"

// Gives the colour the source puts on a device pixel. False means the pixel is a gap of a
// transparent hatch and has to stay as it is, although value has been set by then.
bool PaintSource::At(int x, int y, std::uint32_t* value) const {
  if (!hatched) {
    *value = fg;
    return true;
  }
  // The hatch is an 8 by 8 cell anchored at the brush origin, not at the shape, so neighbouring
  // fills join up. The mask also works left of the origin: x 3 with origin 5 gives -2, and -2 & 7
  // is 6.
  const int hx = (x - originX) & 7;
  const int hy = (y - originY) & 7;
  bool on = false;
  switch (hatch) {
    case HS_HORIZONTAL:
      on = hy == 4;
      break;
    case HS_VERTICAL:
      on = hx == 4;
      break;
    case HS_FDIAGONAL:
      on = hx == hy;
      break;
    case HS_BDIAGONAL:
      on = hx == 7 - hy;
      break;
    case HS_CROSS:
      on = hx == 4 || hy == 4;
      break;
    default:  // HS_DIAGCROSS
      on = hx == hy || hx == 7 - hy;
      break;
  }
  if (on) {
    *value = fg;
    return true;
  }
  *value = bg;
  return bgOpaque;
}

DeviceContextRecord::DeviceContextRecord(std::unique_ptr<DcTarget> target)
    : target_(std::move(target)) {
  // Window painting comes here for its DCs; this also keeps the window DC
  // code, and its start-up hook, in every program that draws.
  static const bool hooked = (InstallWindowDcHooks(), true);
  (void)hooked;
  // A new DC starts with stock objects selected, so drawing works before the caller selects
  // anything. Only a memory DC gets a bitmap.
  GdiStockObjects& stock = GdiStockObjects::Instance();
  state_.pen = stock.BlackPen();
  state_.brush = stock.WhiteBrush();
  state_.font = stock.SystemFont();
  state_.palette = stock.DefaultPalette();
  if (IsMemory()) state_.bitmap = stock.DefaultBitmap();
}

DeviceContextRecord::~DeviceContextRecord() = default;

// The pixels to paint on now. A DC with a target asks it each time; otherwise they come from the
// selected bitmap. Null when there are none, so callers check it or go through VisibleBounds,
// which turns null into an empty rectangle.
PixelSurface* DeviceContextRecord::Surface() {
  if (target_) return target_->Acquire();
  BitmapObject* bitmap = Bitmap();
  return bitmap && bitmap->surface.IsValid() ? &bitmap->surface : nullptr;
}

// Takes off the window origin, scales by viewport over window extent, then adds the viewport
// origin. With zero origins in MM_LOMETRIC, y 254 becomes 254 * -96 / 254 = -96. The window
// extents must not be zero.
PointD DeviceContextRecord::ToDevice(double x, double y) const {
  const State& s = state_;
  return {(x - s.windowOrg.x) * s.viewportExt.cx / s.windowExt.cx + s.viewportOrg.x,
          (y - s.windowOrg.y) * s.viewportExt.cy / s.windowExt.cy + s.viewportOrg.y};
}

// The inverse of ToDevice, with the two origins and the two extents swapped; here the viewport
// extents are the divisors and must not be zero.
PointD DeviceContextRecord::ToLogical(double x, double y) const {
  const State& s = state_;
  return {(x - s.viewportOrg.x) * s.windowExt.cx / s.viewportExt.cx + s.windowOrg.x,
          (y - s.viewportOrg.y) * s.windowExt.cy / s.viewportExt.cy + s.windowOrg.y};
}

double DeviceContextRecord::ScaleX() const {
  return static_cast<double>(state_.viewportExt.cx) / state_.windowExt.cx;
}

double DeviceContextRecord::ScaleY() const {
  return static_cast<double>(state_.viewportExt.cy) / state_.windowExt.cy;
}

// A pen has one width but the axes may scale differently, so the geometric mean of both scales is
// used: scales 4 and 1 give a factor of 2, and width 3 becomes 6. The absolute value is needed
// because metric modes have a negative y scale.
double DeviceContextRecord::DeviceWidth(double logicalWidth) const {
  return logicalWidth * std::sqrt(std::fabs(ScaleX() * ScaleY()));
}

// Brings the extents in line with the map mode, so it has to run after the mode or, in
// MM_ISOTROPIC, an extent changes. The origins are not touched.
void DeviceContextRecord::UpdateMapping() {
  State& s = state_;
  // Logical units per inch of the metric modes, on a 96 dpi device.
  int unitsPerInch = 0;
  switch (s.mapMode) {
    case MM_TEXT:
      s.windowExt = {1, 1};
      s.viewportExt = {1, 1};
      return;
    case MM_LOMETRIC:
      unitsPerInch = 254;
      break;
    case MM_HIMETRIC:
      unitsPerInch = 2540;
      break;
    case MM_LOENGLISH:
      unitsPerInch = 100;
      break;
    case MM_HIENGLISH:
      unitsPerInch = 1000;
      break;
    case MM_TWIPS:
      unitsPerInch = 1440;
      break;
    case MM_ISOTROPIC: {
      // Equal scales: the axis with the larger scale is shrunk to the other.
      const double sx = static_cast<double>(s.viewportExt.cx) / s.windowExt.cx;
      const double sy = static_cast<double>(s.viewportExt.cy) / s.windowExt.cy;
      // With a window of 100 by 100 and a viewport of 300 by 200 the scales are 3 and 2, so the
      // viewport width shrinks to 2 * 100 = 200 and both scales are 2.
      if (std::fabs(sx) > std::fabs(sy)) {
        const double cx = std::fabs(sy) * s.windowExt.cx;
        s.viewportExt.cx = static_cast<LONG>(std::lround(sx < 0 ? -std::fabs(cx) : std::fabs(cx)));
        // A very small scale can round the extent to zero, which ToLogical would then divide by;
        // one unit is the least it may be.
        if (s.viewportExt.cx == 0) s.viewportExt.cx = sx < 0 ? -1 : 1;
      } else if (std::fabs(sy) > std::fabs(sx)) {
        const double cy = std::fabs(sx) * s.windowExt.cy;
        s.viewportExt.cy = static_cast<LONG>(std::lround(sy < 0 ? -std::fabs(cy) : std::fabs(cy)));
        if (s.viewportExt.cy == 0) s.viewportExt.cy = sy < 0 ? -1 : 1;
      }
      return;
    }
    // MM_ANISOTROPIC ends here: its extents stay exactly as the caller set them.
    default:
      return;
  }
  s.windowExt = {unitsPerInch, unitsPerInch};
  // The negative height makes logical y grow upwards, as the metric modes define it, while device
  // y grows downwards.
  s.viewportExt = {96, -96};
}

// The handle is looked up at every use instead of keeping a pointer, so a pen that is no longer
// registered is replaced by the stock black pen. Brush, Font and Bitmap work the same way with
// their own stock objects.
PenObject* DeviceContextRecord::Pen() {
  auto& reg = GdiObjectRegistry::Instance();
  if (auto* p = reg.Find<PenObject>(state_.pen, GdiKind::Pen)) return p;
  return reg.Find<PenObject>(GdiStockObjects::Instance().BlackPen(), GdiKind::Pen);
}

BrushObject* DeviceContextRecord::Brush() {
  auto& reg = GdiObjectRegistry::Instance();
  if (auto* b = reg.Find<BrushObject>(state_.brush, GdiKind::Brush)) return b;
  return reg.Find<BrushObject>(GdiStockObjects::Instance().WhiteBrush(), GdiKind::Brush);
}

FontObject* DeviceContextRecord::Font() {
  auto& reg = GdiObjectRegistry::Instance();
  if (auto* f = reg.Find<FontObject>(state_.font, GdiKind::Font)) return f;
  return reg.Find<FontObject>(GdiStockObjects::Instance().SystemFont(), GdiKind::Font);
}

// Null for a DC that is not a memory DC, as its pixels come from the target.
BitmapObject* DeviceContextRecord::Bitmap() {
  if (!IsMemory()) return nullptr;
  auto& reg = GdiObjectRegistry::Instance();
  if (auto* b = reg.Find<BitmapObject>(state_.bitmap, GdiKind::Bitmap)) return b;
  return reg.Find<BitmapObject>(GdiStockObjects::Instance().DefaultBitmap(), GdiKind::Bitmap);
}

// Combines the brush with the DC's state at the time of the call. The background colour,
// background mode and brush origin matter only to a hatch; any other style becomes a plain colour
// here, which is why the fill calls turn BS_NULL away first.
PaintSource DeviceContextRecord::SourceForBrush(const BrushObject* brush) const {
  PaintSource src;
  src.fg = PixelFromColor(brush->color);
  if (brush->style == BS_HATCHED) {
    src.hatched = true;
    src.hatch = brush->hatch;
    src.bg = PixelFromColor(state_.bkColor);
    src.bgOpaque = state_.bkMode == OPAQUE;
    src.originX = state_.brushOrg.x;
    src.originY = state_.brushOrg.y;
  }
  return src;
}

RECT DeviceContextRecord::VisibleBounds() { return VisibleBounds(Surface()); }

// The surface cut to the bounding box of the clip region. For a region of several rectangles this
// is only an outer limit, and the runs must still be clipped one by one. A surface 100 wide with a
// clip from 90 to 120 gives 90 to 100.
RECT DeviceContextRecord::VisibleBounds(const PixelSurface* s) const {
  if (!s) return RECT{0, 0, 0, 0};
  RECT r{0, 0, s->Width(), s->Height()};
  if (state_.hasClip) {
    const RECT c = state_.clip.Bounds();
    r.left = std::max(r.left, c.left);
    r.top = std::max(r.top, c.top);
    r.right = std::min(r.right, c.right);
    r.bottom = std::min(r.bottom, c.bottom);
    // A clip beside the surface leaves left past right while top and bottom still look valid.
    // Emptying the whole rectangle lets callers test the height alone.
    if (r.left >= r.right || r.top >= r.bottom) r = RECT{0, 0, 0, 0};
  }
  return r;
}

// An empty rectangle is not reported. That includes the inverted box left when no pixel was
// painted, so callers can pass their box on unchecked.
void DeviceContextRecord::Touch(int left, int top, int right, int bottom) {
  if (target_ && left < right && top < bottom) target_->Touched(RECT{left, top, right, bottom});
}

// Fills polygons given in device coordinates, taken together as one shape: winding selects the
// rule that decides what lies inside where they overlap.
void DeviceContextRecord::FillPolygons(const std::vector<Polygon2D>& polygons, bool winding,
                                       const BrushObject* brush, int rop2) {
  if (!brush || brush->style == BS_NULL) return;
  // Comes before the surface is asked for, because a recording DC may have no pixels and would
  // otherwise return early with nothing recorded.
  if (recorder) {
    std::vector<Figure2D> figures;
    for (const Polygon2D& polygon : polygons) figures.push_back(Figure2D{polygon, true});
    recorder->Fill(figures, winding, *brush);
    return;
  }
  PixelSurface* s = Surface();
  const RECT vis = VisibleBounds(s);
  // Also the way out when there is no surface, since the bounds are then empty; below this line s
  // is not null.
  if (vis.top >= vis.bottom) return;
  // scan_ is a member reused between fills, so nothing may collect other edges between this call
  // and FillEdges.
  CollectEdges(polygons, vis.top, vis.bottom, scan_);
  FillEdges(s, vis, winding, SourceForBrush(brush), rop2);
}

// Does for figures what FillPolygons does for polygons; a recorder gets them unchanged, with their
// own closed flags.
void DeviceContextRecord::FillFigures(const std::vector<Figure2D>& figures, bool winding,
                                      const BrushObject* brush, int rop2) {
  if (!brush || brush->style == BS_NULL) return;
  if (recorder) {
    recorder->Fill(figures, winding, *brush);
    return;
  }
  PixelSurface* s = Surface();
  const RECT vis = VisibleBounds(s);
  if (vis.top >= vis.bottom) return;
  CollectEdges(figures, vis.top, vis.bottom, scan_);
  FillEdges(s, vis, winding, SourceForBrush(brush), rop2);
}

// Paints a region given in device pixels. Rows are cut to the visible rows here, and the sides are
// left to PaintSpans.
void DeviceContextRecord::FillRegionShape(const SpanRegion& shape, const PaintSource& source,
                                          int rop2) {
  std::vector<PixelSpan> spans;
  const RECT vis = VisibleBounds();
  for (const SpanRegion::Band& band : shape.Bands()) {
    const int top = std::max(band.top, static_cast<int>(vis.top));
    const int bottom = std::min(band.bottom, static_cast<int>(vis.bottom));
    for (int y = top; y < bottom; ++y) {
      // xs holds pairs of left and exclusive right edges that hold for every row of the band: rows
      // 2 to 4 with {1, 5, 8, 10} give the spans 1 to 5 and 8 to 10 on rows 2 and 3.
      for (std::size_t i = 0; i + 1 < band.xs.size(); i += 2)
        spans.push_back({y, band.xs[i], band.xs[i + 1]});
    }
  }
  PaintSpans(spans, source, rop2);
}

namespace {

using Fill32Function = void (*)(std::uint32_t* p, int n, std::uint32_t value);

// Fills a run of pixels with the widest stores the processor offers; the
// compiler leaves plain loops of 32-bit stores unvectorized at the build's
// optimisation level. The last store of a run overlaps the one before it
// instead of finishing pixel by pixel, which a fill may do and a mix may not.
__attribute__((target("avx2"))) void Fill32Wide(std::uint32_t* p, int n, std::uint32_t value) {
  using Oct = std::uint32_t __attribute__((vector_size(32)));
  using Quad = std::uint32_t __attribute__((vector_size(16)));
  // For 11 pixels last is p + 3: one store covers 0 to 7 and the final one 3 to 10. For exactly 8
  // the loop does not run and the final store does it all. memcpy is used since a run may start at
  // an address that is not aligned for the vector.
  if (n >= 8) {
    const Oct oct = {value, value, value, value, value, value, value, value};
    std::uint32_t* const last = p + (n - 8);
    for (; p < last; p += 8) std::memcpy(p, &oct, 32);
    std::memcpy(last, &oct, 32);
  } else if (n >= 4) {
    // For 4 to 7 pixels two stores from both ends meet or overlap: 6 pixels are covered by 0 to 3
    // and 2 to 5.
    const Quad quad = {value, value, value, value};
    std::memcpy(p, &quad, 16);
    std::memcpy(p + (n - 4), &quad, 16);
  } else {
    for (int i = 0; i < n; ++i) p[i] = value;
  }
}

// The same scheme with 16-byte stores, for processors without AVX2: 10 pixels take stores at 0, 4
// and 6.
void Fill32Narrow(std::uint32_t* p, int n, std::uint32_t value) {
  using Quad = std::uint32_t __attribute__((vector_size(16)));
  if (n >= 4) {
    const Quad quad = {value, value, value, value};
    std::uint32_t* const last = p + (n - 4);
    for (; p < last; p += 4) std::memcpy(p, &quad, 16);
    std::memcpy(last, &quad, 16);
  } else {
    for (int i = 0; i < n; ++i) p[i] = value;
  }
}

// Picks the fill once per process. Fill32Wide must be reached only through this check, as its
// instructions are illegal on a processor without AVX2.
Fill32Function Fill32() {
  static const Fill32Function fill = [] {
    // Needed before the feature test in case the first fill happens during static initialisation,
    // before the runtime has read the processor's features.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &Fill32Wide : &Fill32Narrow;
  }();
  return fill;
}

// D' = onClear ^ (D & (onSet ^ onClear)) over a run, four pixels at a time.
void Mix32(std::uint32_t* p, int n, Rop2RunMix mix) {
  using Quad = std::uint32_t __attribute__((vector_size(16)));
  // For each bit, a set destination bit yields onClear ^ onSet ^ onClear = onSet, and a clear one
  // yields onClear. With onSet 0 and onClear 1 the bit is inverted.
  const std::uint32_t keep = mix.onSet ^ mix.onClear;
  const Quad keep4 = {keep, keep, keep, keep};
  const Quad flip4 = {mix.onClear, mix.onClear, mix.onClear, mix.onClear};
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Quad d;
    std::memcpy(&d, p + i, 16);
    d = flip4 ^ (d & keep4);
    std::memcpy(p + i, &d, 16);
  }
  // The one to three pixels left over are mixed singly; an overlapping vector would mix some of
  // them twice, and an inverting mix would then undo itself.
  for (; i < n; ++i) p[i] = mix.onClear ^ (p[i] & keep);
}

// How runs of one colour under one mix are painted on 32-bit pixels.
struct RunPainter {
  Rop2RunMix mix;
  Fill32Function fill;

  bool idle;  // the mix leaves every pixel the source paints as it is

  RunPainter(int rop2, const PaintSource& source)
      : mix(Rop2ForRun(rop2, source.fg)), fill(Fill32()), idle(LeavesAlone(mix)) {
    // An opaque hatch paints its gaps as well, so the painter is idle only if the background
    // colour changes nothing either.
    if (source.hatched && source.bgOpaque) idle = idle && LeavesAlone(Rop2ForRun(rop2, source.bg));
  }
  static bool LeavesAlone(Rop2RunMix m) { return m.onSet == 0xffffffffu && m.onClear == 0; }
  // When both results are equal the old pixel does not matter, so the run can be stored without
  // reading it.
  bool Fills() const { return mix.onSet == mix.onClear; }
  void Paint(std::uint32_t* p, int n) const {
    if (Fills()) {
      fill(p, n, mix.onSet);
    } else {
      Mix32(p, n, mix);
    }
  }
};

// Paints the visible run x0 to x1 of row y, pixel by pixel where the depth
// or a hatch needs it.
void PaintRun(PixelSurface* s, int y, int x0, int x1, const PaintSource& source, int rop2,
              const RunPainter& painter) {
  // Whole runs are only possible when a row is an array of 32-bit pixels and has one colour; the
  // run must already be clipped, as nothing is checked here.
  if (s->BitsPerPixel() == 32 && !source.hatched) {
    painter.Paint(reinterpret_cast<std::uint32_t*>(s->Row(y)) + x0, x1 - x0);
    return;
  }
  for (int x = x0; x < x1; ++x) {
    std::uint32_t value;
    if (!source.At(x, y, &value)) continue;
    s->Write(x, y, Rop2Apply(rop2, value, s->Read(x, y)));
  }
}

// The smallest rectangle around the runs painted.
struct TouchedBox {
  // Starts inside out, so the first run sets all four sides, and a box that got no run is ignored
  // by Touch.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  void Add(int y, int x0, int x1) {
    left = std::min(left, x0);
    right = std::max(right, x1);
    top = std::min(top, y);
    bottom = std::max(bottom, y + 1);
  }
};

}  // namespace

// Paints the edges gathered in scan_. Needs a valid surface and the same visible rectangle the
// edges were collected for.
void DeviceContextRecord::FillEdges(PixelSurface* s, const RECT& vis, bool winding,
                                    const PaintSource& source, int rop2) {
  const RunPainter painter(rop2, source);
  if (painter.idle) return;
  TouchedBox box;
  // With no clip, or a clip of one rectangle, vis is the exact visible area, so clamping to its
  // sides is full clipping. A clip of several rectangles has to take the slower way below.
  const bool direct = s->BitsPerPixel() == 32 && !source.hatched &&
                      (!state_.hasClip || state_.clip.Complexity() == SIMPLEREGION);
  if (direct) {
    // Rows are limited to the visible rectangle already; runs are clamped to
    // its sides and painted whole.
    const int left = vis.left, right = vis.right;
    // Wraps a painting function with the clamping and the record of what was touched, so that fill
    // or mix is chosen once for the shape instead of at each run.
    auto clamped = [&box, s, left, right](auto paint) {
      return [&box, s, left, right, paint](int y, int x0, int x1) {
        x0 = std::max(x0, left);
        x1 = std::min(x1, right);
        if (x0 >= x1) return;
        box.Add(y, x0, x1);
        paint(reinterpret_cast<std::uint32_t*>(s->Row(y)) + x0, x1 - x0);
      };
    };
    if (painter.Fills()) {
      const Fill32Function fill = painter.fill;
      const std::uint32_t value = painter.mix.onSet;
      ScanEdges(scan_, winding,
                clamped([fill, value](std::uint32_t* p, int n) { fill(p, n, value); }));
    } else {
      const Rop2RunMix mix = painter.mix;
      ScanEdges(scan_, winding, clamped([mix](std::uint32_t* p, int n) { Mix32(p, n, mix); }));
    }
  } else {
    ScanEdges(scan_, winding, [&](int y, int x0, int x1) {
      // One run can come back as several pieces a to b where the clip region has holes.
      ForEachVisibleSpan(s, y, x0, x1, [&](int a, int b) {
        box.Add(y, a, b);
        PaintRun(s, y, a, b, source, rop2, painter);
      });
    });
  }
  Touch(box.left, box.top, box.right, box.bottom);
}

// The spans may come in any order, but they should not overlap: a pixel in two of them is mixed
// twice, which an inverting mix would show.
void DeviceContextRecord::PaintSpans(const std::vector<PixelSpan>& spans, const PaintSource& source,
                                     int rop2) {
  PixelSurface* s = Surface();
  if (!s || spans.empty()) return;
  const RunPainter painter(rop2, source);
  if (painter.idle) return;
  TouchedBox box;
  for (const PixelSpan& span : spans) {
    ForEachVisibleSpan(s, span.y, span.x0, span.x1, [&](int a, int b) {
      box.Add(span.y, a, b);
      PaintRun(s, span.y, a, b, source, rop2, painter);
    });
  }
  Touch(box.left, box.top, box.right, box.bottom);
}

// Whether a device pixel lies on the surface and inside the clip region; false when there is no
// surface.
bool DeviceContextRecord::Visible(int x, int y) {
  PixelSurface* s = Surface();
  if (!s || x < 0 || y < 0 || x >= s->Width() || y >= s->Height()) return false;
  return !state_.hasClip || state_.clip.Contains(x, y);
}

namespace {

// Dash patterns of one-pixel pens, in pixels (on, off, ...).
std::vector<int> CosmeticPattern(const PenObject* pen) {
  switch (pen->DashStyle()) {
    case PS_DASH:
      return {18, 6};
    case PS_DOT:
      return {3, 3};
    case PS_DASHDOT:
      return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
      return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE:
      return {1, 1};
    case PS_USERSTYLE: {
      std::vector<int> p;
      // Each entry takes at least one pixel, as the plotting loop advances by whole pixels.
      for (DWORD d : pen->userStyle) p.push_back(std::max<int>(1, static_cast<int>(d)));
      // Even entries are drawn and odd ones are gaps, so the count must be even or the last dash
      // would run into the first on wrapping: {5, 2, 3} becomes {5, 2, 3, 3}. An empty style stays
      // empty and gives a solid line.
      if (p.size() % 2) p.push_back(p.back());
      return p;
    }
    default:
      return {};
  }
}

// Dash patterns of wide pens, in multiples of the width.
std::vector<double> GeometricPattern(const PenObject* pen, double width) {
  switch (pen->DashStyle()) {
    case PS_DASH:
      return {3, 1};
    case PS_DOT:
      return {1, 1};
    case PS_DASHDOT:
      return {3, 1, 1, 1};
    case PS_DASHDOTDOT:
      return {3, 1, 1, 1, 1, 1};
    case PS_USERSTYLE: {
      std::vector<double> p;
      // Turns lengths into multiples of the width, like the fixed patterns: 20 at width 4 gives 5.
      for (DWORD d : pen->userStyle) p.push_back(d / std::max(width, 1.0));
      return p;
    }
    default:
      return {};
  }
}

}  // namespace

// Strokes figures given in device coordinates. Only the pen width is scaled, and a cosmetic pen
// stays one pixel wide at any scale.
void DeviceContextRecord::StrokeFigures(const std::vector<Figure2D>& figures,
                                        const PenObject* pen) {
  if (!pen || pen->DashStyle() == PS_NULL || figures.empty()) return;
  const bool cosmeticType = pen->extended && (pen->style & PS_TYPE_MASK) == PS_COSMETIC;
  const double width = cosmeticType ? 1.0 : DeviceWidth(pen->width);
  if (recorder) {
    recorder->Stroke(figures, *pen, width);
    return;
  }
  // Thin pens, including width 0, are drawn as one-pixel lines: a pen of width 2 at scale 0.5 has
  // width 1 and goes this way.
  if (width <= 1.5) {
    StrokeCosmetic(figures, pen);
    return;
  }
  StrokeStyle style;
  style.width = width;
  // Pens made by CreatePen are round at their ends and corners.
  style.cap = pen->extended ? static_cast<int>(pen->style & PS_ENDCAP_MASK) : 0;
  style.join = pen->extended ? static_cast<int>(pen->style & PS_JOIN_MASK) : 0;
  style.miterLimit = state_.miterLimit;
  // Only extended pens are dashed when wide; other wide pens come out solid whatever their style.
  if (pen->extended) style.dashes = GeometricPattern(pen, width);
  // One-pixel lines light the pixel a whole coordinate names; wide pens are
  // centred on that pixel's middle too.
  std::vector<Figure2D> centred = figures;
  // A line of width 3 along x 10 is centred at 10.5 and covers 9 to 12, which is the pixels 9, 10
  // and 11.
  for (Figure2D& f : centred)
    for (PointD& p : f.points) p = {p.x + 0.5, p.y + 0.5};
  const std::vector<Polygon2D> outline = StrokeOutline(centred, style);
  BrushObject brush;
  brush.color = pen->color;
  // The winding rule keeps the stroke solid where pieces of the outline overlap, and filling it as
  // one shape mixes each pixel once.
  FillPolygons(outline, true, &brush, state_.rop2);
}

void DeviceContextRecord::StrokeCosmetic(const std::vector<Figure2D>& figures,
                                         const PenObject* pen) {
  const std::vector<int> pattern = CosmeticPattern(pen);
  const std::uint32_t fg = PixelFromColor(pen->color);
  const std::uint32_t bg = PixelFromColor(state_.bkColor);
  const bool opaqueGaps = state_.bkMode == OPAQUE;
  const int rop2 = state_.rop2;
  // The place in the pattern is kept outside the loops, so dashes continue round corners and from
  // one figure to the next.
  std::size_t dash = 0;
  int left_in_dash = pattern.empty() ? 0 : pattern[0];
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  PixelSurface* s = Surface();
  if (!s) return;
  auto plot = [&](int x, int y) {
    bool on = true;
    if (!pattern.empty()) {
      on = (dash % 2) == 0;
      // Counts before the clip tests, so hidden pixels use up the pattern too and a partial
      // repaint puts the dashes in the same places. With {3, 3} the third pixel still has on set
      // while the state moves to the gap.
      if (--left_in_dash <= 0) {
        dash = (dash + 1) % pattern.size();
        left_in_dash = pattern[dash];
      }
      // In a gap a transparent background leaves the pixel alone; an opaque one gets the
      // background colour through the same mix.
      if (!on && !opaqueGaps) return;
    }
    if (x < 0 || y < 0 || x >= s->Width() || y >= s->Height()) return;
    if (state_.hasClip && !state_.clip.Contains(x, y)) return;
    s->Write(x, y, Rop2Apply(rop2, on ? fg : bg, s->Read(x, y)));
    left = std::min(left, x);
    right = std::max(right, x + 1);
    top = std::min(top, y);
    bottom = std::max(bottom, y + 1);
  };
  for (const Figure2D& f : figures) {
    const std::size_t n = f.points.size();
    if (n < 2) continue;
    // Rounds a point to the nearest pixel, halves upwards. The index wraps, so the last segment of
    // a closed figure ends at point 0.
    auto px = [&](std::size_t i) {
      return POINT{static_cast<LONG>(std::floor(f.points[i % n].x + 0.5)),
                   static_cast<LONG>(std::floor(f.points[i % n].y + 0.5))};
    };
    // Four points make four segments when closed and three when open.
    const std::size_t segments = f.closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      const POINT a = px(i);
      const POINT b = px(i + 1);
      ForEachLinePixel(a.x, a.y, b.x, b.y, false, plot);
    }
  }
  Touch(left, top, right, bottom);
}

// The handle is the record's own address, so it is checked against the registry before anyone
// follows it; a handle that is not registered gives null.
DeviceContextRecord* DcFromHandle(HDC hdc) {
  if (!GdiObjectRegistry::Instance().IsLiveDC(hdc)) return nullptr;
  return hdc;
}

// Has to run before the handle is used, since DcFromHandle refuses a DC the registry does not
// list.
HDC RegisterDC(DeviceContextRecord* dc) {
  GdiObjectRegistry::Instance().AddDC(dc);
  return dc;
}
