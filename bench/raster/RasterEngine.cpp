// The raster engine's hot paths.
//
// Letters: 1,000 glyph outlines of DejaVu Sans (the 100 letters of
// bench/LEDLetters.h ten times over, 120 pixels to the em, 40 to a row) on
// a 4000 x 3000 surface, filled in a solid colour and with a linear
// gradient across each letter:
// - through CAGGEngine2::DrawGraphic with the node arrays prepared (the
//   paint's precalculation done once), and again with every graphic
//   regenerated and rasterized at each draw (DE_FULLREGEN);
// - by plain AGG 2.6 (path_storage, conv_curve, rasterizer_scanline_aa,
//   scanline_u8, renderer_scanline_aa_solid; span_gradient with
//   span_allocator) from the same outlines;
// - by QPainter on QImage::Format_ARGB32_Premultiplied with antialiasing
//   (fillPath; QLinearGradient).
// Each surface is made once and cleared outside the timed part of every
// iteration; the counter "covered" is the pixels a case changed, to show the
// peers cover the same area.
//
// Blend: a full 4000 x 3000 surface blended row by row through the pixel
// formats with a translucent solid source (full cover), against memcpy of
// the same 48 MB.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// agg_blur.h uses renderer_base without including it. GCC takes the
// reallocation of AGG's pod_vector inside the stack blur for a use after
// free (a false report at AGG's allocator line).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#include <agg2/agg_renderer_base.h>

#include <agg2/agg_blur.h>
#pragma GCC diagnostic pop

#include <agg2/agg_conv_curve.h>
#include <agg2/agg_conv_transform.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>
#include <agg2/agg_span_allocator.h>
#include <agg2/agg_span_gradient.h>
#include <agg2/agg_span_interpolator_linear.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/CoveredPixels.h"
#include "bench/LEDLetters.h"
#include "bitmaps/blends/Blender.h"
#include "editor/PartEditor.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/host/GraphicHost.h"
#include "raster/AGGEngine2.h"
#include "raster/blur/StackBlur.h"
#include "raster/pixfmt/PixFmtLerp.h"
#include "raster/pixfmt/PixFmtLerpOpaque.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr unsigned kWidth = 4000;
constexpr unsigned kHeight = 3000;
constexpr std::size_t kBytes = std::size_t{4} * kWidth * kHeight;

// ---- Letters.

constexpr int kLetters = 1000;
constexpr int kColumns = 40;
constexpr double kPixelsPerInch = 20;  // the 6-inch em is 120 pixels
constexpr float kCellWidth = 5;        // inches: 100 pixels
constexpr float kCellHeight = 6;       // inches: 120 pixels
constexpr float kBaseline = 1.5f;      // inches above the cell's bottom
// The fill colour and the gradient's two colours (red, green, blue).
constexpr int kFill[3] = {30, 90, 200};
constexpr int kFrom[3] = {220, 40, 0};
constexpr int kTo[3] = {0, 60, 220};

class BenchHost : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return kViewShowColors | kViewShowStrokes; }
  CRealWnd window;
};

// Where letter i stands: its origin in inches.
FPOINT Origin(int i) {
  return FPOINT(static_cast<float>(i % kColumns) * kCellWidth,
                static_cast<float>(i / kColumns) * kCellHeight + kBaseline);
}

struct Letters {
  bool Make() {
    outlines = bench_led::LoadLetters();
    if (outlines.size() < 100) return false;
    outlines.resize(100);
    return true;
  }
  const bench_led::Letter& Of(int i) const { return outlines[static_cast<std::size_t>(i) % 100]; }
  std::vector<bench_led::Letter> outlines;
};

const Letters* TheLetters(benchmark::State& state) {
  static std::unique_ptr<Letters> letters;
  if (!letters) {
    letters = std::make_unique<Letters>();
    if (!letters->Make()) {
      letters.reset();
      state.SkipWithError("DejaVu Sans gave fewer than 100 letters");
      return nullptr;
    }
  }
  return letters.get();
}

long Covered(const std::uint8_t* bits, std::size_t stride) {
  return bench::CoveredPixels(bits, stride, kWidth, kHeight);
}

// The engine's scene: one graphic per letter through the engine's view of
// the whole surface.
struct EngineScene {
  bool Make(const Letters& letters, bool gradient) {
    if (!surface.Create(kWidth, kHeight, 0, "raster")) return false;
    host.window.m_World.InitLBRT(0, 0, static_cast<float>(kWidth / kPixelsPerInch),
                                 static_cast<float>(kHeight / kPixelsPerInch));
    host.window.m_DevWidth = kWidth;
    host.window.m_DevHeight = kHeight;
    host.window.m_DevRect = RECT{0, 0, static_cast<LONG>(kWidth), static_cast<LONG>(kHeight)};
    host.window.UpdateMapping();
    const float world[4] = {0, static_cast<float>(kHeight / kPixelsPerInch),
                            static_cast<float>(kWidth / kPixelsPerInch), 0};
    const int device[4] = {0, 0, static_cast<int>(kWidth), static_cast<int>(kHeight)};
    engine.PushClip(world, device, device, 0);
    engine.target = &surface;
    for (int i = 0; i < kLetters; ++i) {
      auto g = std::make_unique<CGraphic>();
      g->Create(nullptr, &host, false);
      g->Editor = &host;
      g->Stroke.Init();
      for (STROKE& s : g->Strokes) s.Init();
      g->Flags3 &= ~0x1000u;  // no stroke behind
      g->Vecs->CopyFrom(letters.Of(i).vecs.get());
      g->CalcBoundsFromVectors();
      g->Org = Origin(i);
      g->FillColor.InitFromCOLORREF(RGB(kFill[0], kFill[1], kFill[2]));
      if (gradient) {
        if (!g->Blender) g->Blender = new CBlender;
        CBlender& b = *g->Blender;
        b.SetOwner(g.get());
        b.Kind = 1;
        b.Type = 0;
        b.Feather = 0;
        b.Colors[0] = CColor6(nullptr, nullptr, RGB(kFrom[0], kFrom[1], kFrom[2]));
        b.Colors[1] = CColor6(nullptr, nullptr, RGB(kTo[0], kTo[1], kTo[2]));
        b.ControlPoints[0][0] = FPOINT(0, 3);
        b.ControlPoints[0][1] = FPOINT(kCellWidth, 3);
      }
      graphics.push_back(std::move(g));
    }
    // The paint's precalculation: every node array regenerated and
    // rasterized once.
    Globals.PreCalcMode = 0;
    for (auto& g : graphics) {
      engine.PartialRegen(g.get(), 0);
      g->Nodes->DrawToClipScratch(0);
    }
    return true;
  }
  void Draw(DWORD flags) {
    for (auto& g : graphics) engine.DrawGraphic(g.get(), flags);
  }

  CDIBRenderSurface surface;
  BenchHost host;
  CAGGEngine2 engine;
  std::vector<std::unique_ptr<CGraphic>> graphics;
};

void RunEngine(benchmark::State& state, bool gradient, bool regenerate) {
  const Letters* letters = TheLetters(state);
  if (!letters) return;
  const GlobalSettingsRecord saved = Globals;
  EngineScene scene;
  if (!scene.Make(*letters, gradient)) {
    state.SkipWithError("no surface");
    return;
  }
  // Prepared: drawing takes the cells as they stand. Regenerated: every
  // draw rebuilds the node array and its cells.
  Globals.PreCalcMode = regenerate ? 0 : 1;
  const DWORD flags = regenerate ? DE_FULLREGEN : 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.surface.FillPixels(0xFFFFFFFFu);
    state.ResumeTiming();
    scene.Draw(flags);
    benchmark::ClobberMemory();
  }
  state.counters["covered"] = static_cast<double>(
      Covered(scene.surface.GetBits(), std::size_t{4} * scene.surface.GetWidth()));
  Globals = saved;
}

void BM_EngineSolid(benchmark::State& state) { RunEngine(state, false, false); }
void BM_EngineSolidRegen(benchmark::State& state) { RunEngine(state, false, true); }
void BM_EngineGradient(benchmark::State& state) { RunEngine(state, true, false); }
void BM_EngineGradientRegen(benchmark::State& state) { RunEngine(state, true, true); }

// The device transform of letter i: inches to pixels, y down.
agg::trans_affine DeviceTransform(int i) {
  const FPOINT o = Origin(i);
  agg::trans_affine m;
  m *= agg::trans_affine_translation(o.x, o.y);
  m *= agg::trans_affine_scaling(kPixelsPerInch, -kPixelsPerInch);
  m *= agg::trans_affine_translation(0, kHeight);
  return m;
}

using AggFormat = agg::pixfmt_bgra32;
using AggBase = agg::renderer_base<AggFormat>;

// A 256-entry colour ramp for span_gradient.
struct Ramp {
  Ramp() {
    for (int i = 0; i < 256; ++i) {
      auto mix = [i](int a, int b) { return static_cast<agg::int8u>(a + (b - a) * i / 255); };
      colours[i] = agg::rgba8(mix(kFrom[0], kTo[0]), mix(kFrom[1], kTo[1]), mix(kFrom[2], kTo[2]));
    }
  }
  static unsigned size() { return 256; }
  const agg::rgba8& operator[](unsigned i) const { return colours[i]; }
  agg::rgba8 colours[256];
};

void RunPlainAgg(benchmark::State& state, bool gradient) {
  const Letters* letters = TheLetters(state);
  if (!letters) return;
  std::vector<std::uint8_t> pixels(kBytes, 255);
  agg::rendering_buffer rows(pixels.data(), kWidth, kHeight, static_cast<int>(4 * kWidth));
  AggFormat format(rows);
  AggBase base(format);
  agg::rasterizer_scanline_aa<> rasterizer;
  // The engine fills letters even-odd, as the painter peer does.
  rasterizer.filling_rule(agg::fill_even_odd);
  agg::scanline_u8 scanline;
  agg::renderer_scanline_aa_solid<AggBase> solid(base);
  solid.color(agg::rgba8(kFill[0], kFill[1], kFill[2]));
  agg::span_allocator<agg::rgba8> allocator;
  Ramp ramp;
  agg::gradient_x shape;
  std::vector<agg::trans_affine> transforms;
  for (int i = 0; i < kLetters; ++i) transforms.push_back(DeviceTransform(i));
  for (auto _ : state) {
    state.PauseTiming();
    std::memset(pixels.data(), 255, kBytes);
    state.ResumeTiming();
    for (int i = 0; i < kLetters; ++i) {
      // conv_curve reads the path it is given without changing it.
      auto& path = const_cast<agg::path_storage&>(letters->Of(i).path);
      agg::conv_curve<agg::path_storage> curves(path);
      agg::conv_transform<agg::conv_curve<agg::path_storage>> device(curves, transforms[i]);
      rasterizer.reset();
      rasterizer.add_path(device);
      if (!gradient) {
        agg::render_scanlines(rasterizer, scanline, solid);
        continue;
      }
      // The ramp from the letter's cell's left edge to its right, in
      // device pixels: the gradient's own frame is the cell's x.
      agg::trans_affine toGradient;
      toGradient *= agg::trans_affine_scaling(kCellWidth * kPixelsPerInch / 255.0);
      toGradient *= agg::trans_affine_translation(Origin(i).x * kPixelsPerInch, 0);
      toGradient.invert();
      agg::span_interpolator_linear<> interpolator(toGradient);
      agg::span_gradient<agg::rgba8, agg::span_interpolator_linear<>, agg::gradient_x, Ramp> span(
          interpolator, shape, ramp, 0, 255);
      agg::render_scanlines_aa(rasterizer, scanline, base, allocator, span);
    }
    benchmark::ClobberMemory();
  }
  state.counters["covered"] = static_cast<double>(Covered(pixels.data(), 4 * kWidth));
}

void BM_PlainAggSolid(benchmark::State& state) { RunPlainAgg(state, false); }
void BM_PlainAggGradient(benchmark::State& state) { RunPlainAgg(state, true); }

void RunQPainter(benchmark::State& state, bool gradient) {
  const Letters* letters = TheLetters(state);
  if (!letters) return;
  // The outlines as painter paths in device pixels, made once.
  std::vector<QPainterPath> paths;
  for (int i = 0; i < kLetters; ++i) {
    const agg::trans_affine m = DeviceTransform(i);
    auto& path = const_cast<agg::path_storage&>(letters->Of(i).path);
    QPainterPath p;
    p.setFillRule(Qt::OddEvenFill);
    double cx = 0, cy = 0;
    for (unsigned v = 0; v < path.total_vertices(); ++v) {
      double x, y;
      const unsigned cmd = path.vertex(v, &x, &y);
      m.transform(&x, &y);
      if (agg::is_move_to(cmd)) {
        p.moveTo(x, y);
      } else if (agg::is_curve3(cmd)) {
        // The control point, then the end point.
        cx = x;
        cy = y;
        double ex, ey;
        path.vertex(++v, &ex, &ey);
        m.transform(&ex, &ey);
        p.quadTo(cx, cy, ex, ey);
      } else if (agg::is_curve4(cmd)) {
        double x2, y2, ex, ey;
        path.vertex(++v, &x2, &y2);
        path.vertex(++v, &ex, &ey);
        m.transform(&x2, &y2);
        m.transform(&ex, &ey);
        p.cubicTo(x, y, x2, y2, ex, ey);
      } else if (agg::is_vertex(cmd)) {
        p.lineTo(x, y);
      }
    }
    paths.push_back(p);
  }
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    state.PauseTiming();
    image.fill(Qt::white);
    state.ResumeTiming();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor fill(kFill[0], kFill[1], kFill[2]);
    for (int i = 0; i < kLetters; ++i) {
      if (gradient) {
        const double left = Origin(i).x * kPixelsPerInch;
        QLinearGradient ramp(left, 0, left + kCellWidth * kPixelsPerInch, 0);
        ramp.setColorAt(0, QColor(kFrom[0], kFrom[1], kFrom[2]));
        ramp.setColorAt(1, QColor(kTo[0], kTo[1], kTo[2]));
        painter.fillPath(paths[i], ramp);
      } else {
        painter.fillPath(paths[i], fill);
      }
    }
    painter.end();
    benchmark::ClobberMemory();
  }
  state.counters["covered"] = static_cast<double>(
      Covered(image.constBits(), static_cast<std::size_t>(image.bytesPerLine())));
}

void BM_QPainterSolid(benchmark::State& state) { RunQPainter(state, false); }
void BM_QPainterGradient(benchmark::State& state) { RunQPainter(state, true); }

// ---- Blend.

struct SolidSource {
  EnginePixel m_color{40, 120, 200, 160};
};

template <class Format>
void FullSurfaceBlend(benchmark::State& state) {
  std::vector<std::uint8_t> surface(kBytes, 90);
  std::vector<std::uint8_t> covers(kWidth, 255);
  Format format;
  format.limit = kWidth;
  format.width = kWidth;
  SolidSource source;
  for (auto _ : state) {
    for (unsigned y = 0; y < kHeight; ++y) {
      format.BlendSpan(surface.data() + std::size_t{4} * kWidth * y, static_cast<int>(y), 0, kWidth,
                       covers.data(), source);
    }
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void Memcpy(benchmark::State& state) {
  std::vector<std::uint8_t> from(kBytes, 90), to(kBytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

// ---- Blur: radius 20, every byte of a 4000 x 3000 surface of random bytes.

constexpr unsigned kBlurRadius = 20;

std::vector<std::uint8_t> BlurSurface() {
  std::vector<std::uint8_t> surface(kBytes);
  std::uint32_t x = 12345;
  for (std::uint8_t& b : surface) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<std::uint8_t>(x >> 24);
  }
  return surface;
}

template <class Blur>
void RunBlur(benchmark::State& state, Blur blur) {
  const std::vector<std::uint8_t> original = BlurSurface();
  std::vector<std::uint8_t> surface = original;
  for (auto _ : state) {
    state.PauseTiming();
    surface = original;
    state.ResumeTiming();
    blur(surface.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void BM_BlurSerial(benchmark::State& state) {
  RunBlur(state, [](std::uint8_t* bits) {
    StackBlurSerial(MakeBlurView(bits, kWidth, kHeight, true, 0, 0, kWidth, kHeight), kBlurRadius,
                    kBlurRadius);
  });
}

void BM_BlurFourBands(benchmark::State& state) {
  RunBlur(state, [](std::uint8_t* bits) {
    StackBlurInBands(MakeBlurView(bits, kWidth, kHeight, true, 0, 0, kWidth, kHeight), kBlurRadius,
                     kBlurRadius);
  });
}

void BM_BlurPlainAgg(benchmark::State& state) {
  RunBlur(state, [](std::uint8_t* bits) {
    agg::rendering_buffer rows(bits, kWidth, kHeight, 4 * kWidth);
    agg::pixfmt_bgra32 pixels(rows);
    agg::stack_blur_rgba32(pixels, kBlurRadius, kBlurRadius);
  });
}

}  // namespace

BENCHMARK(BM_EngineSolid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSolidRegen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainAggSolid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterSolid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineGradient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineGradientRegen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainAggGradient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterGradient)->Unit(benchmark::kMillisecond);
BENCHMARK(FullSurfaceBlend<PixFmtLerp>)->Unit(benchmark::kMillisecond);
BENCHMARK(FullSurfaceBlend<PixFmtLerpOpaque>)->Unit(benchmark::kMillisecond);
BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurSerial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlurFourBands)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BlurPlainAgg)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
