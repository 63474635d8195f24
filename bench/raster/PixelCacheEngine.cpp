// The high-quality engine's pixel caches.
//
// Letters: the 1,000 glyph outlines of bench_RasterEngine (the 100 letters of
// bench/LEDLetters.h ten times over, 120 pixels to the em, 40 to a row) on a
// 4000 x 3000 view, each a graphic with a pixel cache of its own:
// - BM_CacheRender: every graphic regenerated (AGGPBRegenGraphic) and its
//   cache rendered (AGGPBPrepareCache with DE_REGENDEV: path store rebuilt,
//   coverage rasterized); BM_CacheRenderOnly the same without the
//   regeneration;
// - BM_PlainAggCoverage: plain AGG from the same outlines (path_storage,
//   conv_curve, conv_transform, rasterizer_scanline_aa, scanline_u8,
//   renderer_base over gray8) into a coverage buffer of each cache's size,
//   cleared first as the cache is;
// - BM_CacheComposite: the rendered caches (colour filled, coverage merged
//   into alpha) composited onto the view's surface;
// - BM_MemcpyCaches: memcpy of the same rows of the same caches onto the
//   surface.
// - BM_CacheRepaintSolid, BM_CacheRepaintGradient: the glyphs filled in a
//   solid colour or with the two-colour linear gradient of
//   bench_RasterEngine, each cache painted once; then every glyph drawn
//   onto the white view through AGGPBDrawGraphic with every cache valid
//   (the repaint of a paint that changed nothing); against it
//   bench_RasterEngine's BM_EngineSolid and BM_EngineGradient (the raster
//   engine's prepared paint) and BM_QPainterDrawImage: the same cached
//   pixels (straight alpha, QImage::Format_ARGB32 over each cache's colour)
//   drawn with QPainter::drawImage onto a QImage of the view.
// The counter "pixels" is the cache pixels a case touched.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <agg2/agg_conv_curve.h>
#include <agg2/agg_conv_transform.h>
#include <agg2/agg_pixfmt_gray.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/LEDLetters.h"
#include "bitmaps/blends/Blender.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/records/StrokeRecord.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/PixelCacheDraw.h"
#include "raster/pixelcache/PixelCacheRender.h"
#include "raster/pixelcache/PixelCacheState.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/ViewFlags.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kLetters = 1000;
constexpr int kColumns = 40;
constexpr double kPixelsPerInch = 20;
constexpr float kCellWidth = 5;
constexpr float kCellHeight = 6;
constexpr float kBaseline = 1.5f;

class BenchHost : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return kViewShowColors | kViewShowStrokes; }
  CRealWnd window;
};

FPOINT Origin(int i) {
  return FPOINT(static_cast<float>(i % kColumns) * kCellWidth,
                static_cast<float>(i / kColumns) * kCellHeight + kBaseline);
}

const std::vector<bench_led::Letter>* TheLetters(benchmark::State& state) {
  static std::unique_ptr<std::vector<bench_led::Letter>> letters;
  if (!letters) {
    letters = std::make_unique<std::vector<bench_led::Letter>>(bench_led::LoadLetters());
    if (letters->size() < 100) {
      letters.reset();
      state.SkipWithError("DejaVu Sans gave fewer than 100 letters");
      return nullptr;
    }
    letters->resize(100);
  }
  return letters.get();
}

struct CacheScene {
  bool Make(const std::vector<bench_led::Letter>& letters) {
    if (!surface.Create(kWidth, kHeight, RS_TOPDOWN | RS_NODEFAULTS, nullptr)) return false;
    host.window.m_World.InitLBRT(0, 0, static_cast<float>(kWidth / kPixelsPerInch),
                                 static_cast<float>(kHeight / kPixelsPerInch));
    host.window.m_DevWidth = kWidth;
    host.window.m_DevHeight = kHeight;
    host.window.m_DevRect = RECT{0, 0, kWidth, kHeight};
    host.window.UpdateMapping();
    state.update = RECT{0, 0, kWidth, kHeight};
    state.target = &surface;
    for (int i = 0; i < kLetters; ++i) {
      auto g = std::make_unique<CGraphic>();
      g->Create(nullptr, &host, false);
      g->Editor = &host;
      g->Vecs->CopyFrom(letters[static_cast<std::size_t>(i) % 100].vecs.get());
      g->CalcBoundsFromVectors();
      g->Org = Origin(i);
      graphics.push_back(std::move(g));
    }
    Render();
    return true;
  }
  void Render() {
    for (auto& g : graphics) {
      AGGPBRegenGraphic(*g, 0, &state);
      AGGPBPrepareCache(state, *g, DE_REGENDEV);
    }
  }
  AGGPixBuf* Cache(CGraphic& g) { return g.PixelCache ? g.PixelCache->pixbuf.get() : nullptr; }

  CDIBRenderSurface surface;
  BenchHost host;
  PixelCacheState state;
  std::vector<std::unique_ptr<CGraphic>> graphics;
};

long CachePixels(CacheScene& scene) {
  long pixels = 0;
  for (auto& g : scene.graphics)
    if (AGGPixBuf* p = scene.Cache(*g)) pixels += static_cast<long>(p->width) * p->height;
  return pixels;
}

void BM_CacheRender(benchmark::State& state) {
  const auto* letters = TheLetters(state);
  if (!letters) return;
  CacheScene scene;
  if (!scene.Make(*letters)) return state.SkipWithError("no surface");
  for (auto _ : state) {
    scene.Render();
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(CachePixels(scene));
  state.counters["renders"] = static_cast<double>(scene.state.renders);
}

// The caches rendered again from the nodes as they stand (no
// regeneration): the path store rebuilt and the coverage rasterized.
void BM_CacheRenderOnly(benchmark::State& state) {
  const auto* letters = TheLetters(state);
  if (!letters) return;
  CacheScene scene;
  if (!scene.Make(*letters)) return state.SkipWithError("no surface");
  for (auto _ : state) {
    for (auto& g : scene.graphics) AGGPBPrepareCache(scene.state, *g, DE_REGENDEV);
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(CachePixels(scene));
}

void BM_PlainAggCoverage(benchmark::State& state) {
  const auto* letters = TheLetters(state);
  if (!letters) return;
  // The buffers have the sizes of the engine's caches; each letter's
  // transform puts its outline where the cache has it.
  CacheScene scene;
  if (!scene.Make(*letters)) return state.SkipWithError("no surface");
  struct Buffer {
    std::vector<agg::int8u> bytes;
    int w, h;
    agg::trans_affine m;
  };
  std::vector<Buffer> buffers;
  for (int i = 0; i < kLetters; ++i) {
    AGGPixBuf& p = *scene.Cache(*scene.graphics[static_cast<std::size_t>(i)]);
    Buffer b{std::vector<agg::int8u>(static_cast<std::size_t>(p.width) * p.height), p.width,
             p.height, agg::trans_affine()};
    const FPOINT o = Origin(i);
    b.m *= agg::trans_affine_translation(o.x, o.y);
    b.m *= agg::trans_affine_scaling(kPixelsPerInch, -kPixelsPerInch);
    b.m *= agg::trans_affine_translation(-(p.effectRect.left + p.insetLeft),
                                         kHeight - (p.effectRect.top + p.insetTop - p.margin));
    buffers.push_back(std::move(b));
  }
  agg::rasterizer_scanline_aa<> ras;
  ras.filling_rule(agg::fill_even_odd);
  agg::scanline_u8 sl;
  long pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (int i = 0; i < kLetters; ++i) {
      Buffer& b = buffers[static_cast<std::size_t>(i)];
      std::memset(b.bytes.data(), 0, b.bytes.size());
      agg::rendering_buffer rows(b.bytes.data(), static_cast<unsigned>(b.w),
                                 static_cast<unsigned>(b.h), b.w);
      agg::pixfmt_gray8 format(rows);
      agg::renderer_base<agg::pixfmt_gray8> base(format);
      auto& path =
          const_cast<agg::path_storage&>((*letters)[static_cast<std::size_t>(i) % 100].path);
      agg::conv_curve<agg::path_storage> curves(path);
      agg::conv_transform<agg::conv_curve<agg::path_storage>> device(curves, b.m);
      ras.reset();
      ras.add_path(device);
      agg::render_scanlines_aa_solid(ras, sl, base, agg::gray8(255));
      pixels += static_cast<long>(b.w) * b.h;
    }
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(pixels);
}

// The caches painted in one colour with their coverage as alpha, as a
// solid fill leaves them.
void PaintCaches(CacheScene& scene) {
  for (auto& g : scene.graphics) {
    AGGPixBuf* p = scene.Cache(*g);
    if (!p) continue;
    p->FillVisible(0xFF2050C0u);
    p->blendCoverage = 0;
    p->MergeCoverageIntoAlpha();
    p->blendCoverage = 1;
  }
}

void BM_CacheComposite(benchmark::State& state) {
  const auto* letters = TheLetters(state);
  if (!letters) return;
  CacheScene scene;
  if (!scene.Make(*letters)) return state.SkipWithError("no surface");
  PaintCaches(scene);
  for (auto _ : state) {
    for (auto& g : scene.graphics) {
      AGGPixBuf* p = scene.Cache(*g);
      const int left = p->effectRect.left + p->insetLeft;
      const int top = p->effectRect.top + p->insetTop;
      p->Composite(scene.surface, left, top, left + p->width, top + p->height - 2 * p->margin,
                   nullptr);
    }
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(CachePixels(scene));
}

void BM_MemcpyCaches(benchmark::State& state) {
  const auto* letters = TheLetters(state);
  if (!letters) return;
  CacheScene scene;
  if (!scene.Make(*letters)) return state.SkipWithError("no surface");
  PaintCaches(scene);
  for (auto _ : state) {
    for (auto& g : scene.graphics) {
      AGGPixBuf* p = scene.Cache(*g);
      const int left = p->effectRect.left + p->insetLeft;
      const int top = p->effectRect.top + p->insetTop;
      const int rows = p->height - 2 * p->margin;
      for (int y = 0; y < rows; ++y) {
        if (top + y < 0 || top + y >= kHeight) continue;
        std::memcpy(scene.surface.GetPixelPtr(left, top + y), p->ColourRow(y + p->margin),
                    static_cast<std::size_t>(std::min(p->width, kWidth - left)) * 4);
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(CachePixels(scene));
}

// The glyphs filled as bench_RasterEngine fills them (solid, or its linear
// gradient across each letter's cell) and their caches painted.
void FillAndPaint(CacheScene& scene, bool gradient) {
  for (auto& g : scene.graphics) {
    g->Stroke.Init();
    for (STROKE& s : g->Strokes) s.Init();
    g->Flags3 &= ~0x1000u;
    g->FillColor.InitFromCOLORREF(RGB(32, 80, 192));
    if (gradient) {
      if (!g->Blender) g->Blender = new CBlender;
      CBlender& b = *g->Blender;
      b.SetOwner(g.get());
      b.Kind = 1;
      b.Type = 0;
      b.Feather = 0;
      b.Colors[0] = CColor6(nullptr, nullptr, RGB(220, 30, 30));
      b.Colors[1] = CColor6(nullptr, nullptr, RGB(30, 30, 220));
      b.ControlPoints[0][0] = FPOINT(0, 3);
      b.ControlPoints[0][1] = FPOINT(kCellWidth, 3);
    }
    g->Type |= EO_REGEN;
    AGGPBDrawGraphic(scene.state, *g, 0);
  }
}

void RunRepaint(benchmark::State& state, bool gradient) {
  const auto* letters = TheLetters(state);
  if (!letters) return;
  CacheScene scene;
  if (!scene.Make(*letters)) return state.SkipWithError("no surface");
  FillAndPaint(scene, gradient);
  const int painted = scene.state.renders;
  for (auto _ : state) {
    state.PauseTiming();
    scene.surface.FillPixels(0xFFFFFFFFu);
    state.ResumeTiming();
    for (auto& g : scene.graphics) AGGPBDrawGraphic(scene.state, *g, 0);
    benchmark::ClobberMemory();
  }
  if (scene.state.renders != painted) state.SkipWithError("a valid cache was painted again");
  state.counters["pixels"] = static_cast<double>(CachePixels(scene));
}

void BM_CacheRepaintSolid(benchmark::State& state) { RunRepaint(state, false); }
void BM_CacheRepaintGradient(benchmark::State& state) { RunRepaint(state, true); }

void BM_QPainterDrawImage(benchmark::State& state) {
  const auto* letters = TheLetters(state);
  if (!letters) return;
  CacheScene scene;
  if (!scene.Make(*letters)) return state.SkipWithError("no surface");
  FillAndPaint(scene, false);
  // Each cache's visible rows as an image of its own pixels.
  struct Placed {
    QImage image;
    int left, top;
  };
  std::vector<Placed> images;
  for (auto& g : scene.graphics) {
    AGGPixBuf* p = scene.Cache(*g);
    if (!p || !p->colour) continue;
    const int rows = p->height - 2 * p->margin;
    images.push_back(
        {QImage(p->ColourRow(p->margin), p->width, rows, p->width * 4, QImage::Format_ARGB32),
         p->effectRect.left + p->insetLeft, p->effectRect.top + p->insetTop});
  }
  QImage view(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    state.PauseTiming();
    view.fill(Qt::white);
    state.ResumeTiming();
    QPainter painter(&view);
    for (const Placed& i : images) painter.drawImage(i.left, i.top, i.image);
    painter.end();
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(CachePixels(scene));
}

}  // namespace

BENCHMARK(BM_CacheRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheRenderOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainAggCoverage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheComposite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyCaches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheRepaintSolid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheRepaintGradient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterDrawImage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
