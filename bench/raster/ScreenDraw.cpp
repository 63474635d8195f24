// A full screen drawing (DrawToScreen through the standard engine) of a
// layout of 10,000 letter-sized graphics, each an outer ring of arcs and a
// Bezier-cornered counter in a first colour and a bar in a second, into a
// 1920 x 1080 surface; against the same outlines filled by QPainter into a
// QImage. A second case redraws after a scroll, reusing the device nodes.
// The raster engine (the default display) draws a layout of its own, the
// same, full and after a scroll, against plain AGG filling the same
// outlines; both report a hash of their pixels. The *Optimized cases draw the same with
// "Globals.OptimizedRendering" on: chord counts that follow the device size,
// cut again only when the device scale changes (ScreenZoomOptimized and
// RasterZoomOptimized zoom in and out at every iteration, so that each draw
// regenerates every graphic it shows once). A scroll moves the view by whole
// pixels, so the raster engine moves its cells rather than making them.
#include <benchmark/benchmark.h>

#include <agg2/agg_ellipse.h>
#include <agg2/agg_path_storage.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/PixelHash.h"
#include "editor/PartEditor.h"
#include "geometry/GeometrySettings.h"
#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/host/GraphicHost.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/AGGEngine2.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawRequest.h"
#include "render/DrawingEngineSelection.h"
#include "render/ScreenDrawingEngine.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr int kColumns = 125;
constexpr int kRows = 80;  // 10,000 letters
constexpr float kPixelsPerUnit = 10;
constexpr float kCell = kW / kPixelsPerUnit / kColumns;  // 1.536 units
constexpr COLORREF kFirst = 0x00206BD0;
constexpr COLORREF kSecond = 0x002080F0;

class BenchHost : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return kViewShowColors | kViewShowStrokes; }
  void Show(HDC dc, float left, float bottom, float zoom = 1) {
    window.m_hDC = dc;
    window.m_World.InitLBRT(left, bottom, left + kW / kPixelsPerUnit / zoom,
                            bottom + kH / kPixelsPerUnit / zoom);
    window.m_DevWidth = kW;
    window.m_DevHeight = kH;
    window.m_DevRect = RECT{0, 0, kW, kH};
    window.UpdateMapping();
  }
  CRealWnd window;
};

// The letter in its own units (0 to 1 across): a ring of four arcs, a
// counter of four Beziers, then the second colour's bar.
void AddLetter(CGraphic& g) {
  const float c = 0.5f, r = 0.45f, k = 0.22f;
  g.AddVector(VEC(VT_START, c + r, c), false, false, true);
  for (int i = 1; i <= 4; ++i) {
    const double a = -std::numbers::pi / 2 * i;
    VEC arc;
    const FPOINT end(i == 4 ? c + r : static_cast<float>(c + r * std::cos(a)),
                     i == 4 ? c : static_cast<float>(c + r * std::sin(a)));
    arc.SetArc(end, FPOINT(c, c), -std::numbers::pi / 2, VT_ARC | (i == 4 ? VT_END : 0));
    g.AddVector(arc, false, false, true);
  }
  g.AddVector(VEC(VT_START, c + k, c), true, true, true);
  VEC bezier;
  bezier.SetBezier(FPOINT(c + k * 0.55f, c + k), FPOINT(c + k, c + k * 0.55f), FPOINT(c, c + k));
  bezier.flags = VT_END | VT_BEZIER;
  g.AddVector(bezier, true, true, true);
  VEC change(VT_NEWCOLOR, c, c);
  change.SetColor(kSecond);
  g.AddVector(change, false, false, true);
  g.AddRectLoop(0.8f, 0.9f, 0.95f, 0.1f);
}

struct Layout {
  Layout() {
    surface.Create(kW, kH, 0, "bench");
    host.Show(surface.GetMemDC(), 0, 0);
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    REALWNDSETUP setup;
    setup.dc = surface.GetMemDC();
    setup.world = host.window.m_World;
    setup.device = RECT{0, 0, kW, kH};
    editor.Setup(setup);
    editor.SetViewFlags(kViewShowColors | kViewShowStrokes, true);
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kColumns; ++col) {
        CGraphic* g = editor.EmplaceGraphic<CGraphic>();
        g->Create(nullptr, &host, false);
        g->Editor = &host;
        g->Stroke.Init();
        for (STROKE& s : g->Strokes) s.Init();
        AddLetter(*g);
        g->Org = FPOINT(col * kCell, row * (kH / kPixelsPerUnit / kRows));
        g->scale = kCell * 0.9f;
        g->CalcBoundsFromVectors();
        g->FillColor.SetFromCOLORREF(kFirst, true);
        g->Type |= EO_REGEN;
      }
  }
  ~Layout() {
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
  }
  // Scrolls (the view's left and bottom in layout units) or zooms the view:
  // the graphics' window and the editor's own, which the paint's clip
  // takes.
  void Show(float left, float bottom, float zoom = 1) {
    host.Show(surface.GetMemDC(), left, bottom, zoom);
    REALWNDSETUP setup;
    setup.dc = surface.GetMemDC();
    setup.world = host.window.m_World;
    setup.device = RECT{0, 0, kW, kH};
    editor.Setup(setup);
  }
  CDIBRenderSurface surface;
  BenchHost host;
  CPartEditor editor;
};

// The standard engine's cases draw one layout, the raster engine's another
// (both made when the first case starts).
Layout& TheLayout();
Layout& TheRasterLayout();

// The timed loop of a full draw: every graphic regenerated, then drawn onto
// a white surface.
void TimeFullDraws(benchmark::State& state, Layout& layout) {
  DRAWREQUEST request;
  request.rect = RECT{0, 0, kW, kH};
  for (auto _ : state) {
    state.PauseTiming();
    layout.surface.FillPixels(0xFFFFFFFF);
    void* position = nullptr;
    while (CGraphic* g = layout.editor.GetNextGraphic(position)) g->Type |= EO_REGEN;
    state.ResumeTiming();
    benchmark::DoNotOptimize(DrawToScreen(&layout.editor, request));
  }
}

// The raster engine's full regenerations in the timed draws of a loop (the
// engine counts those of one paint).
long& RasterRegenerations() {
  static long count = 0;
  return count;
}

// The timed loop of a redraw after a scroll: one draw first, then each
// iteration moves the view by one unit (and back) and draws again. The draw
// counters count the timed draws alone.
void TimeScrolledDraws(benchmark::State& state, Layout& layout) {
  DRAWREQUEST request;
  request.rect = RECT{0, 0, kW, kH};
  DrawToScreen(&layout.editor, request);
  GetPartDrawCounters() = PARTDRAWCOUNTERS{};
  RasterRegenerations() = 0;
  float shift = 0;
  for (auto _ : state) {
    state.PauseTiming();
    layout.surface.FillPixels(0xFFFFFFFF);
    shift = shift == 0 ? 1 : 0;
    layout.Show(shift, 0);
    CAGG2DrawingEngine::Engine().fullRegenCount = 0;
    CAGG2DrawingEngine::Engine().screenRegenCount = 0;
    state.ResumeTiming();
    benchmark::DoNotOptimize(DrawToScreen(&layout.editor, request));
    RasterRegenerations() += CAGG2DrawingEngine::Engine().fullRegenCount +
                             CAGG2DrawingEngine::Engine().screenRegenCount;
  }
}

// The timed loop of a redraw after a zoom: one draw first, then each
// iteration zooms the view in by a quarter (and back) and draws again.
void TimeZoomedDraws(benchmark::State& state, Layout& layout) {
  DRAWREQUEST request;
  request.rect = RECT{0, 0, kW, kH};
  DrawToScreen(&layout.editor, request);
  GetPartDrawCounters() = PARTDRAWCOUNTERS{};
  RasterRegenerations() = 0;
  float zoom = 1;
  for (auto _ : state) {
    state.PauseTiming();
    layout.surface.FillPixels(0xFFFFFFFF);
    zoom = zoom == 1 ? 1.25f : 1;
    layout.Show(0, 0, zoom);
    CAGG2DrawingEngine::Engine().fullRegenCount = 0;
    CAGG2DrawingEngine::Engine().screenRegenCount = 0;
    state.ResumeTiming();
    benchmark::DoNotOptimize(DrawToScreen(&layout.editor, request));
    RasterRegenerations() += CAGG2DrawingEngine::Engine().fullRegenCount +
                             CAGG2DrawingEngine::Engine().screenRegenCount;
  }
  layout.Show(0, 0);
}

// "Globals.OptimizedRendering" on for the case, in both places it is read:
// the program's settings and the geometry's chord rules.
struct OptimizedRendering {
  OptimizedRendering() { Set("1", 1); }
  ~OptimizedRendering() { Set(nullptr, 0); }
  static void Set(const char* value, int on) {
    CurrentSettingsStore->SetString("Globals.OptimizedRendering", value);
    ReloadGeometrySettings();
    Globals.OptimizedRendering = on;
  }
};

std::string SurfaceHash(CDIBRenderSurface& surface);

// The hash of the unshifted view, whatever the number of iterations.
std::string UnshiftedHash(Layout& layout) {
  layout.Show(0, 0);
  layout.surface.FillPixels(0xFFFFFFFF);
  DRAWREQUEST request;
  request.rect = RECT{0, 0, kW, kH};
  DrawToScreen(&layout.editor, request);
  return SurfaceHash(layout.surface);
}

// The standard engine's regenerations of the timed draws and the layout's
// generated nodes.
void CountGenerated(benchmark::State& state, Layout& layout) {
  state.counters["regenerations"] = static_cast<double>(GetPartDrawCounters().regenerations);
  long nodes = 0;
  void* position = nullptr;
  while (CGraphic* g = layout.editor.GetNextGraphic(position))
    nodes += g->GetGeneratedVectorCount();
  state.counters["nodes"] = static_cast<double>(nodes);
}

void ScreenDrawFull(benchmark::State& state) {
  Globals.DrawingMode = kStandardDrawingMode;
  Layout& layout = TheLayout();
  TimeFullDraws(state, layout);
  state.SetLabel(SurfaceHash(layout.surface));
}

void ScreenDrawAfterScroll(benchmark::State& state) {
  Globals.DrawingMode = kStandardDrawingMode;
  Layout& layout = TheLayout();
  TimeScrolledDraws(state, layout);
  CountGenerated(state, layout);
  state.SetLabel(UnshiftedHash(layout));
}

void ScreenDrawFullOptimized(benchmark::State& state) {
  OptimizedRendering on;
  ScreenDrawFull(state);
}

void ScreenDrawAfterScrollOptimized(benchmark::State& state) {
  OptimizedRendering on;
  ScreenDrawAfterScroll(state);
}

void ScreenZoomOptimized(benchmark::State& state) {
  OptimizedRendering on;
  Globals.DrawingMode = kStandardDrawingMode;
  Layout& layout = TheLayout();
  TimeZoomedDraws(state, layout);
  CountGenerated(state, layout);
  state.SetLabel(UnshiftedHash(layout));
}

// The same outlines in device pixels filled by QPainter.
void QPainterFill(benchmark::State& state) {
  QImage image(kW, kH, QImage::Format_RGB32);
  std::vector<QPainterPath> first, second;
  const float rowStep = kH / kPixelsPerUnit / kRows;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      const double s = kCell * 0.9 * kPixelsPerUnit;
      const double x = col * kCell * kPixelsPerUnit;
      const double y = kH - row * rowStep * kPixelsPerUnit - s;
      QPainterPath letter;
      letter.addEllipse(QRectF(x + 0.05 * s, y + 0.05 * s, 0.9 * s, 0.9 * s));
      letter.addEllipse(QRectF(x + 0.28 * s, y + 0.28 * s, 0.44 * s, 0.44 * s));
      first.push_back(letter);
      QPainterPath bar;
      bar.addRect(QRectF(x + 0.8 * s, y + 0.1 * s, 0.15 * s, 0.8 * s));
      second.push_back(bar);
    }
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    for (std::size_t i = 0; i < first.size(); ++i) {
      painter.fillPath(first[i], QColor(0xD0, 0x6B, 0x20));
      painter.fillPath(second[i], QColor(0xF0, 0x80, 0x20));
    }
  }
}

std::string SurfaceHash(CDIBRenderSurface& surface) {
  return PixelHash(surface.GetBits(), static_cast<std::size_t>(kW) * kH * 4);
}

// The raster engine current, drawing into the layout's surface.
struct RasterMode {
  explicit RasterMode(Layout& layout) : layout_(layout) {
    SetRasterDrawingEngines(nullptr, &TheFirstAGG2DrawingEngine(), &TheSecondAGG2DrawingEngine());
    SelectDrawingEngine(kRasterDrawingMode, true);
    layout_.surface.MakeCurrent();
  }
  ~RasterMode() {
    layout_.surface.RestorePrevious();
    SelectDrawingEngine(kStandardDrawingMode, true);
    SetRasterDrawingEngines(nullptr, nullptr, nullptr);
  }
  Layout& layout_;
};

// The two layouts, the raster engine's drawn once by it as soon as both
// are made, as the program's default display draws a document after its
// load: each graphic's node array, screen array and cell stores are then
// made in drawing order, about 5.8 kB from one graphic's to the next's.
// Made by a first raster draw after the standard engine's draws of the same
// graphics, they lie between that engine's generated nodes and path
// caches, about 57 kB apart, and every later raster draw of the process
// reads them there: 54 to 60 ms a full draw instead of 44 to 47.
struct Layouts {
  Layouts() {
    RasterMode mode(raster);
    raster.surface.FillPixels(0xFFFFFFFF);
    DRAWREQUEST request;
    request.rect = RECT{0, 0, kW, kH};
    DrawToScreen(&raster.editor, request);
  }
  Layout standard;
  Layout raster;
};

Layouts& TheLayouts() {
  static Layouts layouts;
  return layouts;
}

Layout& TheLayout() {
  Layout& layout = TheLayouts().standard;
  CPartEditor::SetCurrent(&layout.editor);
  return layout;
}

Layout& TheRasterLayout() {
  Layout& layout = TheLayouts().raster;
  CPartEditor::SetCurrent(&layout.editor);
  return layout;
}

void RasterDrawFull(benchmark::State& state) {
  Layout& layout = TheRasterLayout();
  RasterMode raster(layout);
  TimeFullDraws(state, layout);
  state.SetLabel(SurfaceHash(layout.surface));
}

// The node arrays the raster engine drew (the screen's own with the
// setting off): their nodes and the regenerations of the timed draws.
void CountRasterNodes(benchmark::State& state, Layout& layout) {
  long nodes = 0;
  void* position = nullptr;
  while (CGraphic* g = layout.editor.GetNextGraphic(position))
    if (const CNodeArray* drawn = ScreenDrawNodes(*g))
      nodes += static_cast<long>(drawn->Nodes.size());
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["regenerations"] = static_cast<double>(RasterRegenerations());
}

void RasterDrawAfterScroll(benchmark::State& state) {
  Layout& layout = TheRasterLayout();
  RasterMode raster(layout);
  TimeScrolledDraws(state, layout);
  CountRasterNodes(state, layout);
  state.SetLabel(UnshiftedHash(layout));
}

void RasterDrawFullOptimized(benchmark::State& state) {
  OptimizedRendering on;
  RasterDrawFull(state);
}

void RasterDrawAfterScrollOptimized(benchmark::State& state) {
  OptimizedRendering on;
  RasterDrawAfterScroll(state);
}

void RasterZoomOptimized(benchmark::State& state) {
  OptimizedRendering on;
  Layout& layout = TheRasterLayout();
  RasterMode raster(layout);
  TimeZoomedDraws(state, layout);
  CountRasterNodes(state, layout);
  state.SetLabel(UnshiftedHash(layout));
}

// The same outlines in device pixels filled by plain AGG: one even-odd path
// of two ellipses per letter in the first colour, then the bar in the
// second, into a BGRA buffer of the same size.
void PlainAGGFill(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kW) * kH * 4);
  agg::rendering_buffer buffer(pixels.data(), kW, kH, kW * 4);
  agg::pixfmt_bgra32 format(buffer);
  agg::renderer_base<agg::pixfmt_bgra32> base(format);
  agg::renderer_scanline_aa_solid<agg::renderer_base<agg::pixfmt_bgra32>> solid(base);
  agg::rasterizer_scanline_aa<> rasterizer;
  rasterizer.filling_rule(agg::fill_even_odd);
  agg::scanline_u8 scanline;
  std::vector<agg::path_storage> first, second;
  const float rowStep = kH / kPixelsPerUnit / kRows;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      const double s = kCell * 0.9 * kPixelsPerUnit;
      const double x = col * kCell * kPixelsPerUnit;
      const double y = kH - row * rowStep * kPixelsPerUnit - s;
      agg::path_storage letter;
      agg::ellipse outer(x + 0.5 * s, y + 0.5 * s, 0.45 * s, 0.45 * s);
      agg::ellipse inner(x + 0.5 * s, y + 0.5 * s, 0.22 * s, 0.22 * s);
      letter.concat_path(outer);
      letter.concat_path(inner);
      first.push_back(std::move(letter));
      agg::path_storage bar;
      bar.move_to(x + 0.8 * s, y + 0.1 * s);
      bar.line_to(x + 0.95 * s, y + 0.1 * s);
      bar.line_to(x + 0.95 * s, y + 0.9 * s);
      bar.line_to(x + 0.8 * s, y + 0.9 * s);
      bar.close_polygon();
      second.push_back(std::move(bar));
    }
  const agg::rgba8 firstColour(0xD0, 0x6B, 0x20);
  const agg::rgba8 secondColour(0xF0, 0x80, 0x20);
  for (auto _ : state) {
    base.clear(agg::rgba8(255, 255, 255));
    for (std::size_t i = 0; i < first.size(); ++i) {
      rasterizer.reset();
      rasterizer.add_path(first[i]);
      solid.color(firstColour);
      agg::render_scanlines(rasterizer, scanline, solid);
      rasterizer.reset();
      rasterizer.add_path(second[i]);
      solid.color(secondColour);
      agg::render_scanlines(rasterizer, scanline, solid);
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetLabel(PixelHash(pixels.data(), pixels.size()));
}

BENCHMARK(ScreenDrawFull)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenDrawAfterScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterFill)->Unit(benchmark::kMillisecond);
BENCHMARK(RasterDrawFull)->Unit(benchmark::kMillisecond);
BENCHMARK(RasterDrawAfterScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainAGGFill)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenDrawFullOptimized)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenDrawAfterScrollOptimized)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenZoomOptimized)->Unit(benchmark::kMillisecond);
BENCHMARK(RasterDrawFullOptimized)->Unit(benchmark::kMillisecond);
BENCHMARK(RasterDrawAfterScrollOptimized)->Unit(benchmark::kMillisecond);
BENCHMARK(RasterZoomOptimized)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
