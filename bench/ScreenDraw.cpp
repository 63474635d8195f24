// A full screen drawing (DrawToScreen through the standard engine) of a
// layout of 10,000 letter-sized graphics, each an outer ring of arcs and a
// Bezier-cornered counter in a first colour and a bar in a second, into a
// 1920 x 1080 surface; against the same outlines filled by QPainter into a
// QImage. A second case redraws after a scroll, reusing the device nodes.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <numbers>
#include <vector>

#include "app/GlobalSettings.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicHost.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawRequest.h"
#include "render/DrawingEngineSelection.h"
#include "render/RealWnd.h"
#include "render/ScreenDrawingEngine.h"
#include "render/partdraw.h"

namespace {

// One static Layout, built on first use, holds the surface, the host with its window mapping and
// the editor with its letters, and both DrawToScreen cases share it. ScreenDrawFull marks every
// graphic for regeneration before each draw, while ScreenDrawAfterScroll only moves the mapping
// between draws. Because the state is shared, a case that moves the view has to put it back.
// QPainterFill uses none of it and rebuilds the shapes directly in pixels.
constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr int kColumns = 125;
constexpr int kRows = 80;  // 10,000 letters
constexpr float kPixelsPerUnit = 10;
constexpr float kCell = kW / kPixelsPerUnit / kColumns;  // 1.536 units
// COLORREF keeps red in the low byte, so 0x00206BD0 is red D0, green 6B, blue 20, the colour
// QPainterFill passes to QColor. Change both together.
constexpr COLORREF kFirst = 0x00206BD0;
constexpr COLORREF kSecond = 0x002080F0;

class BenchHost : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return kViewShowColors | kViewShowStrokes; }
  // Maps a 192 x 108 unit window with its lower left corner at (left, bottom) onto the whole
  // surface. UpdateMapping comes last because the world and device sizes must be set first.
  void Show(HDC dc, float left, float bottom) {
    window.m_hDC = dc;
    window.m_World.InitLBRT(left, bottom, left + kW / kPixelsPerUnit, bottom + kH / kPixelsPerUnit);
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
    // The angle steps clockwise by a quarter turn: the ends are (0.5, 0.05), (0.05, 0.5), (0.5,
    // 0.95) and then the start.
    const double a = -std::numbers::pi / 2 * i;
    VEC arc;
    // The last end is written as the start point itself, not through cos and sin, so rounding
    // can't leave a gap in the ring.
    const FPOINT end(i == 4 ? c + r : static_cast<float>(c + r * std::cos(a)),
                     i == 4 ? c : static_cast<float>(c + r * std::sin(a)));
    arc.SetArc(end, FPOINT(c, c), -std::numbers::pi / 2, VT_ARC | (i == 4 ? VT_END : 0));
    g.AddVector(arc, false, false, true);
  }
  // The control points sit 0.55 of the radius along the tangents, close to the 0.5523 that makes a
  // cubic follow a quarter circle: (0.72, 0.621) and (0.621, 0.72), ending at (0.5, 0.72).
  g.AddBezierLoop(0, c + k, c, FPOINT(c + k, c + k * 0.55f), FPOINT(c + k * 0.55f, c + k),
                  FPOINT(c, c + k));
  VEC change(VT_NEWCOLOR, c, c);
  change.SetColor(kSecond);
  g.AddVector(change, false, false, true);
  g.AddRectLoop(0.8f, 0.9f, 0.95f, 0.1f);
}

struct Layout {
  Layout() {
    surface.Create(kW, kH, 0, "bench");
    // Must precede the editor's setup, which takes its world rectangle from the host's window.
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
        // Rows are 1.35 units apart and a letter is scaled to 1.3824, but its outline covers only
        // 0.05 to 0.95 of that, about 1.244 units, so neighbouring rows don't touch.
        g->Org = FPOINT(col * kCell, row * (kH / kPixelsPerUnit / kRows));
        g->scale = kCell * 0.9f;
        g->CalcBoundsFromVectors();
        g->FillColor.SetFromCOLORREF(kFirst, true);
        g->Type |= EO_REGEN;
      }
  }
  // Clears the current editor before closing it. The members then go in reverse order, editor
  // first, so the host outlives the graphics that point to it.
  ~Layout() {
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
  }
  CDIBRenderSurface surface;
  BenchHost host;
  CPartEditor editor;
};

Layout& TheLayout() {
  static Layout layout;
  return layout;
}

void ScreenDrawFull(benchmark::State& state) {
  Globals.DrawingMode = kStandardDrawingMode;
  Layout& layout = TheLayout();
  DRAWREQUEST request;
  request.rect = RECT{0, 0, kW, kH};
  for (auto _ : state) {
    // Clearing the surface and setting the flags again stay out of the measured time.
    state.PauseTiming();
    layout.surface.FillPixels(0xFFFFFFFF);
    void* position = nullptr;
    while (CGraphic* g = layout.editor.GetNextGraphic(position)) g->Type |= EO_REGEN;
    state.ResumeTiming();
    benchmark::DoNotOptimize(DrawToScreen(&layout.editor, request));
  }
}

void ScreenDrawAfterScroll(benchmark::State& state) {
  Globals.DrawingMode = kStandardDrawingMode;
  Layout& layout = TheLayout();
  DRAWREQUEST request;
  request.rect = RECT{0, 0, kW, kH};
  // An untimed draw first, so that the letters' initial regeneration is done; the counters are
  // then reset to leave it out of the reported figure.
  DrawToScreen(&layout.editor, request);
  GetPartDrawCounters() = PARTDRAWCOUNTERS{};
  float shift = 0;
  for (auto _ : state) {
    state.PauseTiming();
    layout.surface.FillPixels(0xFFFFFFFF);
    // Alternates between 0 and 1 unit, a scroll of 10 pixels, so each draw sees a different origin
    // from the one before.
    shift = shift == 0 ? 1 : 0;
    layout.host.Show(layout.surface.GetMemDC(), shift, 0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(DrawToScreen(&layout.editor, request));
  }
  // A total over all timed iterations, not a figure per draw.
  state.counters["regenerations"] = static_cast<double>(GetPartDrawCounters().regenerations);
  long nodes = 0;
  void* position = nullptr;
  while (CGraphic* g = layout.editor.GetNextGraphic(position))
    nodes += g->GetGeneratedVectorCount();
  state.counters["nodes"] = static_cast<double>(nodes);
  // Back to the origin, since ScreenDrawFull draws with whatever mapping it finds.
  layout.host.Show(layout.surface.GetMemDC(), 0, 0);
}

// The same outlines in device pixels filled by QPainter.
void QPainterFill(benchmark::State& state) {
  QImage image(kW, kH, QImage::Format_RGB32);
  std::vector<QPainterPath> first, second;
  const float rowStep = kH / kPixelsPerUnit / kRows;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      // 13.824 pixels, the same 0.9 of a cell that Layout gives a letter.
      const double s = kCell * 0.9 * kPixelsPerUnit;
      const double x = col * kCell * kPixelsPerUnit;
      // Image rows run downwards while layout units run up, so row 0 lands at the bottom, with its
      // top at 1080 - 13.824 = 1066.176.
      const double y = kH - row * rowStep * kPixelsPerUnit - s;
      QPainterPath letter;
      letter.addEllipse(QRectF(x + 0.05 * s, y + 0.05 * s, 0.9 * s, 0.9 * s));
      // QPainterPath fills odd-even by default, so the inner ellipse, 0.5 ± 0.22 of the letter,
      // becomes a hole.
      letter.addEllipse(QRectF(x + 0.28 * s, y + 0.28 * s, 0.44 * s, 0.44 * s));
      first.push_back(letter);
      QPainterPath bar;
      bar.addRect(QRectF(x + 0.8 * s, y + 0.1 * s, 0.15 * s, 0.8 * s));
      second.push_back(bar);
    }
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    // The bar goes on after its ring because the two overlap from 0.8 to 0.95 across.
    for (std::size_t i = 0; i < first.size(); ++i) {
      painter.fillPath(first[i], QColor(0xD0, 0x6B, 0x20));
      painter.fillPath(second[i], QColor(0xF0, 0x80, 0x20));
    }
  }
}

BENCHMARK(ScreenDrawFull)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenDrawAfterScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
