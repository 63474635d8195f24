// The placed modules and the wires of the 100 LEDized letters of
// bench/LEDize.cpp laid out on a 1920 x 1080 surface, drawn as the screen
// paint draws them (the wires, then every module as its default drawing):
// a first paint, with every module's drawn points and wire cache stale, and
// a repaint of the unchanged letters from the caches; against one QPainter
// filling and outlining the same polygons and stroking the same cubics,
// with the paint's pens, into a QImage.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/LEDLetters.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr int kColumns = 15;
constexpr float kCell = 6.0f;  // inches: a letter's em square
constexpr float kPixelsPerUnit = kW / (kColumns * kCell);
constexpr float kBelowBaseline = 3.0f;

class BenchHost : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return 0x102; }
  CRealWnd window;
};

// The letters LEDized and shown on the surface, 15 to a row.
struct Scene {
  bool Make() {
    std::vector<bench_led::Letter> letters = bench_led::LoadLetters();
    if (letters.size() < 100 || !surface.Create(kW, kH, 0, "leddrawing")) return false;
    letters.resize(100);
    surface.FillPixels(0xFFFFFFFF);
    host.window.m_hDC = surface.GetMemDC();
    // Descenders reach below the first row's baseline.
    host.window.m_World.InitLBRT(0, -kBelowBaseline, kW / kPixelsPerUnit,
                                 kH / kPixelsPerUnit - kBelowBaseline);
    host.window.m_DevWidth = kW;
    host.window.m_DevHeight = kH;
    host.window.m_DevRect = RECT{0, 0, kW, kH};
    host.window.UpdateMapping();
    Globals.DrawLEDModulesOnDemand = 1;
    const CLEDModule module = bench_led::FixtureModule();
    for (std::size_t i = 0; i < letters.size(); ++i) {
      auto g = std::make_unique<CGraphic>();
      g->Create(nullptr, &host, false);
      g->Editor = &host;
      g->Vecs->CopyFrom(letters[i].vecs.get());
      g->Vecs->Offset(static_cast<float>(i % kColumns) * kCell,
                      static_cast<float>(i / kColumns) * kCell);
      g->SetFlag(3, PF3_LED, true);
      g->AssignLEDModule(&module);
      g->LEDParams.Flags = LEDF_FULLAUTO;
      g->CreateLED(nullptr, nullptr);
      if (g->LEDParams.Runs) modules += g->LEDParams.Runs->GetModuleCount();
      graphics.push_back(std::move(g));
    }
    CRealWnd::RenderToBitmapMode = 0;
    CRealWnd::UpdateRect = RECT{0, 0, kW, kH};
    return true;
  }
  void Paint() {
    HDC dc = surface.GetMemDC();
    for (auto& g : graphics) {
      g->DrawAccurateLEDWires(dc, true, false);
      g->DrawLEDModulesOnDemand(dc, false);
    }
  }
  void MakeStale() {
    for (auto& g : graphics)
      for (CLEDModule* m : g->LEDParams.Runs->GetModuleList()) m->InvalidateCaches();
  }

  CDIBRenderSurface surface;
  BenchHost host;
  std::vector<std::unique_ptr<CGraphic>> graphics;
  long modules = 0;
};

Scene* TheScene(benchmark::State& state) {
  static std::unique_ptr<Scene> scene;
  if (!scene) {
    scene = std::make_unique<Scene>();
    if (!scene->Make()) {
      scene.reset();
      state.SkipWithError("DejaVu Sans gave fewer than 100 letters, or no surface");
      return nullptr;
    }
  }
  return scene.get();
}

void BM_LEDFirstPaint(benchmark::State& state) {
  Scene* scene = TheScene(state);
  if (!scene) return;
  for (auto _ : state) {
    scene->MakeStale();
    scene->Paint();
  }
  state.counters["modules"] = static_cast<double>(scene->modules);
}

void BM_LEDCachedRepaint(benchmark::State& state) {
  Scene* scene = TheScene(state);
  if (!scene) return;
  scene->Paint();
  for (auto _ : state) scene->Paint();
  state.counters["modules"] = static_cast<double>(scene->modules);
}

// What the drawing draws, in window pixels: each module's figures in the
// order the paint draws them (outlines first, then the fills, each light
// fill outlined) and each wire's cubics with the paint's colour and width.
struct Figure {
  QPolygonF points;
  DWORD colour;
};
struct Wire {
  QPainterPath path;
  bool failed;
};
struct Peer {
  std::vector<Figure> figures;
  std::vector<Wire> wires;
};

constexpr DWORD kNoColour = 0xFFFFFFFF;

// A fill the paint outlines in light grey.
bool IsLight(DWORD c) { return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200; }

// A pen as the platform draws the paint's pens: one thinner than a pixel
// as a one-pixel cosmetic line.
QPen PaintPen(QColor colour, double width) {
  QPen pen(colour, width);
  if (width <= 1) {
    pen.setWidthF(1);
    pen.setCosmetic(true);
  }
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::FlatCap);
  pen.setMiterLimit(3);
  return pen;
}

Peer PeerOf(Scene& scene) {
  Peer peer;
  scene.MakeStale();
  scene.Paint();
  const CRealWnd& window = scene.host.window;
  for (auto& g : scene.graphics) {
    const std::vector<CLEDModule*> modules = g->LEDParams.Runs->GetModuleList();
    for (std::size_t i = 0; i < modules.size(); ++i) {
      const CLEDModule& m = *modules[i];
      // A module the paint skipped keeps no window points.
      if (m.DrawPoints.size() != m.Points.size()) continue;
      std::vector<CLEDModule::DRAWFIGURE> order(m.DrawFigures);
      std::stable_sort(order.begin(), order.end(),
                       [](const auto& a, const auto& b) { return a.Colour > b.Colour; });
      for (const CLEDModule::DRAWFIGURE& f : order) {
        Figure figure{QPolygonF(), f.Colour};
        for (LONG k = 0; k < f.Count; ++k) {
          const POINT& p = m.DrawPoints[static_cast<std::size_t>(f.First + k)];
          figure.points << QPointF(p.x, p.y);
        }
        peer.figures.push_back(figure);
      }
      if (i + 1 == modules.size() || modules[i + 1]->IsRunStart()) continue;
      LEDWIRE wire;
      m.LoadWireFromCache(wire);
      // A wire that does not fit is drawn as its first cubic only.
      const bool failed = wire.IsFailed1();
      for (int k = 0; k < (wire.TwoPart1 && !failed ? 2 : 1); ++k) {
        const BEZ& b = wire.Bez[k];
        const auto at = [&](const FPOINT& p) {
          const FPOINT w = window.RealToWindowF(CBaseGraphic::GetLayoutPoint(g.get(), p));
          return QPointF(w.x, w.y);
        };
        QPainterPath path(at(b.p0));
        path.cubicTo(at(b.p1), at(b.p2), at(b.p3));
        peer.wires.push_back(Wire{path, failed});
      }
    }
  }
  return peer;
}

// The peer's drawing of everything with one painter. The platform puts
// pixel centres on whole coordinates (a pixel's centre lies half a pixel
// into it for QPainter), so the peer moves by half a pixel to draw the
// same pixels.
void DrawPeer(QImage& image, const Peer& peer) {
  static const QPen wirePen = PaintPen(QColor(180, 180, 180), 2);
  static const QPen failedPen = PaintPen(QColor(220, 0, 0), 1);
  static const QPen outline = PaintPen(QColor(30, 30, 30), 0.3);
  static const QPen light = PaintPen(QColor(180, 180, 180), 0.3);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(0.5, 0.5);
  painter.setBrush(Qt::NoBrush);
  for (const Wire& wire : peer.wires) {
    painter.setPen(wire.failed ? failedPen : wirePen);
    painter.drawPath(wire.path);
  }
  for (const Figure& f : peer.figures) {
    if (f.colour == kNoColour) {
      painter.setPen(outline);
      painter.setBrush(Qt::NoBrush);
    } else {
      painter.setPen(IsLight(f.colour) ? light : QPen(Qt::NoPen));
      painter.setBrush(QColor(GetRValue(f.colour), GetGValue(f.colour), GetBValue(f.colour)));
    }
    painter.drawPolygon(f.points);
  }
}

// Pixels of a single peer drawing on white that differ from a single paint
// on white, and those of them differing by more than 8 in a channel.
void CountUnlikePixels(Scene& scene, const Peer& peer, long* unlike, long* farOff) {
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  DrawPeer(image, peer);
  scene.surface.FillPixels(0xFFFFFFFF);
  scene.Paint();
  *unlike = *farOff = 0;
  for (int y = 0; y < kH; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < kW; ++x) {
      const DWORD ours = *scene.surface.GetPixelPtr(x, y) & 0xFFFFFF;
      const QRgb theirs = row[x] & 0xFFFFFF;
      if (ours == theirs) continue;
      ++*unlike;
      for (int shift = 0; shift < 24; shift += 8) {
        const int d =
            static_cast<int>((ours >> shift) & 255) - static_cast<int>((theirs >> shift) & 255);
        if (d > 8 || d < -8) {
          ++*farOff;
          break;
        }
      }
    }
  }
}

void BM_QPainterModulesAndWires(benchmark::State& state) {
  Scene* scene = TheScene(state);
  if (!scene) return;
  const Peer peer = PeerOf(*scene);
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (auto _ : state) DrawPeer(image, peer);
  long lightOutlines = 0;
  for (const Figure& f : peer.figures) lightOutlines += f.colour != kNoColour && IsLight(f.colour);
  long unlike = 0, farOff = 0;
  CountUnlikePixels(*scene, peer, &unlike, &farOff);
  state.counters["figures"] = static_cast<double>(peer.figures.size());
  state.counters["light outlines"] = static_cast<double>(lightOutlines);
  state.counters["wires"] = static_cast<double>(peer.wires.size());
  state.counters["unlike pixels"] = static_cast<double>(unlike);
  state.counters["off by > 8"] = static_cast<double>(farOff);
}

BENCHMARK(BM_LEDFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LEDCachedRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterModulesAndWires)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
