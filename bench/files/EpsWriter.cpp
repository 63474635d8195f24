// The EPS writer against Cairo's PostScript surface in EPS mode writing the
// same paths; the gradient renderers against QPainter's gradients filling a
// QImage of the same size.
#include <benchmark/benchmark.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bitmaps/blends/Blender.h"
#include "exchange/KestrovaEPSOut.h"
#include "render/Dib.h"

namespace {

// 10,000 closed paths of 100 operations each (a move, 79 lines and 20
// curves): one million path operations on a 40 x 40 inch page, fixed seed.
struct PathOp {
  int kind;  // 0 move, 1 line, 2 curve
  LONG p[6];
};

const std::vector<std::vector<PathOp>>& Paths() {
  static const std::vector<std::vector<PathOp>> paths = [] {
    std::mt19937 random(20261217);
    std::uniform_int_distribution<LONG> coordinate(0, 40 * 72000);
    std::vector<std::vector<PathOp>> all(10000);
    for (auto& path : all) {
      path.resize(100);
      for (int i = 0; i < 100; ++i) {
        PathOp& op = path[static_cast<std::size_t>(i)];
        op.kind = i == 0 ? 0 : (i % 5 == 0 ? 2 : 1);
        for (LONG& v : op.p) v = coordinate(random);
      }
    }
    return all;
  }();
  return paths;
}

std::string OutputPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

void EpsWriterPaths(benchmark::State& state) {
  const auto& paths = Paths();
  const std::string path = OutputPath("bench-eps-writer.eps");
  const CColor6 fill(nullptr, nullptr, 0x336699);
  for (auto _ : state) {
    CKestrovaEPSOut out;
    out.OpenFile(path.c_str(), 0);
    out.SetOutputScale(0.001f);
    out.WriteHeader(0, 0, 40 * 72000, 40 * 72000, 0, 0, 0, 0, "");
    for (const auto& ops : paths) {
      out.BeginPath();
      out.SetFillColor(fill);
      for (const PathOp& op : ops) {
        if (op.kind == 0)
          out.MoveTo(op.p[0], op.p[1]);
        else if (op.kind == 1)
          out.LineTo(op.p[0], op.p[1]);
        else
          out.CurveTo(op.p[0], op.p[1], op.p[2], op.p[3], op.p[4], op.p[5]);
      }
      out.EndLoop(1, PSLOOP_FILL | PSLOOP_END);
    }
    out.EndPage();
    out.CloseFile();
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(EpsWriterPaths)->Unit(benchmark::kMillisecond);

void CairoEpsPaths(benchmark::State& state) {
  const auto& paths = Paths();
  const std::string path = OutputPath("bench-eps-cairo.eps");
  const double page = 40 * 72.0;
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_ps_surface_create(path.c_str(), page, page);
    cairo_ps_surface_set_eps(surface, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.6, 0.4, 0.2);
    for (const auto& ops : paths) {
      cairo_new_path(cr);
      for (const PathOp& op : ops) {
        // Device units to points, y up from the bottom, as the writer does.
        const auto x = [](LONG v) { return v * 0.001; };
        const auto y = [page](LONG v) { return page - v * 0.001; };
        if (op.kind == 0)
          cairo_move_to(cr, x(op.p[0]), y(op.p[1]));
        else if (op.kind == 1)
          cairo_line_to(cr, x(op.p[0]), y(op.p[1]));
        else
          cairo_curve_to(cr, x(op.p[0]), y(op.p[1]), x(op.p[2]), y(op.p[3]), x(op.p[4]),
                         y(op.p[5]));
      }
      cairo_close_path(cr);
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(CairoEpsPaths)->Unit(benchmark::kMillisecond);

// 200 blends of 4 x 4 inches at the default 50 pixels an inch: 200 x 200
// pixels each, half linear and half circular.
constexpr int kSide = 200;

void BlendRenderers(benchmark::State& state) {
  CBlender linear;
  linear.Kind = BLEND_KIND_LINEAR;
  linear.Colors[0] = CColor6(nullptr, nullptr, 0x0000FF);
  linear.Colors[1] = CColor6(nullptr, nullptr, 0xFF0000);
  linear.ControlPoints[0][0] = FPOINT(0, 50000);
  linear.ControlPoints[0][1] = FPOINT(288000, 200000);
  linear.Rect = RECT{0, 0, 288000, 288000};
  CBlender circular;
  circular.Kind = BLEND_KIND_CIRCULAR;
  circular.Colors[0] = linear.Colors[0];
  circular.Colors[1] = linear.Colors[1];
  circular.ControlPoints[0][0] = FPOINT(144000, 144000);
  circular.ControlPoints[0][1] = FPOINT(288000, 144000);
  circular.Rect = linear.Rect;
  const double s = kSide / 288000.0;
  // As the export does: one surface kept from blend to blend, not cleared
  // when the renderer writes every pixel.
  CDib surface;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      surface.Create(kSide, kSide, 32, false);
      if (!linear.PSRenderLinearBlend(surface, s)) state.SkipWithError("linear blend not drawn");
      benchmark::DoNotOptimize(surface.GetRow(0));
      benchmark::ClobberMemory();
      surface.Create(kSide, kSide, 32, false);
      if (!circular.PSRenderCircularBlend(surface, s))
        state.SkipWithError("circular blend not drawn");
      benchmark::DoNotOptimize(surface.GetRow(0));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
// Process CPU time as well as the thread's: QPainter hands large gradient
// fills to Qt's pool of painting threads, whose time the calling thread's
// CPU time leaves out.
BENCHMARK(BlendRenderers)->Unit(benchmark::kMillisecond);
BENCHMARK(BlendRenderers)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void QPainterGradients(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      QImage a(kSide, kSide, QImage::Format_ARGB32);
      {
        QPainter p(&a);
        QLinearGradient g(QPointF(0, 50000 * kSide / 288000.0),
                          QPointF(kSide, 200000 * kSide / 288000.0));
        g.setColorAt(0, Qt::red);
        g.setColorAt(1, Qt::blue);
        p.fillRect(a.rect(), g);
      }
      QImage b(kSide, kSide, QImage::Format_ARGB32);
      {
        QPainter p(&b);
        QRadialGradient g(QPointF(kSide / 2.0, kSide / 2.0), kSide / 2.0);
        g.setColorAt(0, Qt::red);
        g.setColorAt(1, Qt::blue);
        p.fillRect(b.rect(), g);
      }
      benchmark::DoNotOptimize(a.constBits());
      benchmark::DoNotOptimize(b.constBits());
    }
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(QPainterGradients)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterGradients)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
