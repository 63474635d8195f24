// A bevelled word drawn through the 3D view: the ten letters "LUMAFORM 3D"
// less its blank (DejaVu Sans glyphs of bench/LEDLetters.h, 6 inches to
// the em, in a row) each with a 3D bevel, drawn by CGraphic::Draw3DBevel
// onto a 1200 x 200 surface through the off-screen OpenGL view (Mesa's
// software renderer) with the lists built once beforehand; against plain
// AGG 2.6 filling the same flat outlines (path_storage, conv_curve,
// rasterizer_scanline_aa, renderer_scanline_aa_solid) onto a surface of
// the same size. Each iteration clears its surface outside the timed part.
#include <benchmark/benchmark.h>

#include <agg2/agg_conv_curve.h>
#include <agg2/agg_conv_transform.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/LEDLetters.h"
#include "graphics/Graphic.h"
#include "led/live/view3d/3DPolygonList.h"
#include "led/live/view3d/3DView.h"
#include "platform/gdi/GdiTypes.h"
#include "render/DIBRenderSurface.h"
#include "tools/bevel/BevLoops.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 200;
constexpr const char* kWord = "LUMAFORM3D";
// Layout units across the surface: ten letters of 6 inches, a little
// apart.
constexpr double kWorldWidth = 60;
constexpr double kWorldHeight = kWorldWidth * kHeight / kWidth;

struct Word {
  std::vector<bench_led::Letter> glyphs;
  std::vector<std::unique_ptr<CGraphic>> letters;
  std::vector<agg::path_storage*> paths;
  std::vector<double> offsets;
};

Word& TheWord() {
  static Word* word = [] {
    auto* w = new Word;
    std::vector<bench_led::Letter> all = bench_led::LoadLetters();
    const std::string& chars = bench_led::Characters();
    double x = 0.2;
    for (const char* c = kWord; *c; ++c) {
      const std::size_t index = chars.find(*c);
      if (index == std::string::npos || index >= all.size()) std::abort();
      auto g = std::make_unique<CGraphic>();
      g->Create(nullptr, nullptr, false);
      g->SetVectors(all[index].vecs.get(), false, true, false);
      g->CalcBoundsFromVectors();
      g->Org = FPOINT(static_cast<float>(x), 1);
      g->Add3DBevel();
      CColor6 colour;
      colour.InitFromCOLORREF(RGB(200, 40, 40));
      g->SetFillColor(colour, 0);
      w->offsets.push_back(x);
      w->paths.push_back(&all[index].path);
      w->letters.push_back(std::move(g));
      x += 5.9;
    }
    w->glyphs = std::move(all);
    return w;
  }();
  return *word;
}

View3DTarget TargetOf(CDIBRenderSurface& surface) {
  View3DTarget t;
  t.surface = &surface;
  t.world.left = 0;
  t.world.right = static_cast<float>(kWorldWidth);
  t.world.bottom = 0;
  t.world.top = static_cast<float>(kWorldHeight);
  t.device = RECT{0, 0, kWidth, kHeight};
  t.clip = t.device;
  return t;
}

// The letter's pixels, as the raster engine narrows the view to them.
RECT AreaOf(CGraphic& g) {
  const FRECT r = g.GetRotatedBounds();
  const double scale = kWidth / kWorldWidth;
  return RECT{static_cast<LONG>(r.left * scale) - 1,
              static_cast<LONG>((kWorldHeight - r.top) * scale) - 1,
              static_cast<LONG>(r.right * scale) + 2,
              static_cast<LONG>((kWorldHeight - r.bottom) * scale) + 2};
}

void DrawWord(Word& word) {
  for (auto& g : word.letters) {
    C3DView::Get().SetArea(AreaOf(*g));
    g->Draw3DBevel();
  }
}

void BM_BevelledWordThrough3DView(benchmark::State& state) {
  Set3DMeshBuilders(&BuildBevelPolygons, &BuildConvexPolygons);
  Word& word = TheWord();
  CDIBRenderSurface surface;
  surface.Create(kWidth, kHeight, 0, "bench");
  C3DView& view = C3DView::Get();
  view.SetTarget(TargetOf(surface));
  // The lists are built by the first drawing.
  DrawWord(word);
  if (!view.IsCurrent()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    surface.FillPixels(0xFFFFFFFF);
    state.ResumeTiming();
    DrawWord(word);
    benchmark::DoNotOptimize(surface.GetBits());
  }
  state.counters["letters"] = static_cast<double>(word.letters.size());
  long faces = 0, sides = 0;
  for (auto& g : word.letters) {
    faces += g->Bevel.List1->GetCount();
    sides += g->Bevel.List2->GetCount();
  }
  state.counters["face_vertices"] = static_cast<double>(faces);
  state.counters["side_vertices"] = static_cast<double>(sides);
}

// The frames alone: for each letter the view made current, begun over the
// letter's pixels (cleared, lit) and ended (read back and laid over the
// surface), nothing drawn; what a drawing costs before its geometry.
void BM_EmptyFramesThrough3DView(benchmark::State& state) {
  Set3DMeshBuilders(&BuildBevelPolygons, &BuildConvexPolygons);
  Word& word = TheWord();
  CDIBRenderSurface surface;
  surface.Create(kWidth, kHeight, 0, "bench");
  C3DView& view = C3DView::Get();
  view.SetTarget(TargetOf(surface));
  DrawWord(word);
  if (!view.IsCurrent()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  for (auto _ : state) {
    for (auto& g : word.letters) {
      view.SetArea(AreaOf(*g));
      view.MakeCurrent(view.GetTarget().surface);
      view.BeginOrtho();
      view.End();
    }
  }
}
// Mesa's renderer draws on threads of its own: their time counts too.
BENCHMARK(BM_BevelledWordThrough3DView)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_EmptyFramesThrough3DView)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_FlatWordByPlainAGG(benchmark::State& state) {
  Word& word = TheWord();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  agg::rendering_buffer rows(pixels.data(), kWidth, kHeight, kWidth * 4);
  agg::pixfmt_bgra32 format(rows);
  agg::renderer_base<agg::pixfmt_bgra32> base(format);
  agg::renderer_scanline_aa_solid<agg::renderer_base<agg::pixfmt_bgra32>> solid(base);
  agg::rasterizer_scanline_aa<> raster;
  agg::scanline_u8 line;
  const double scale = kWidth / kWorldWidth;
  solid.color(agg::rgba8(200, 40, 40, 255));
  for (auto _ : state) {
    state.PauseTiming();
    std::memset(pixels.data(), 0xFF, pixels.size());
    state.ResumeTiming();
    for (std::size_t i = 0; i < word.paths.size(); ++i) {
      // Layout units (y up) to pixels (y down).
      agg::trans_affine m = agg::trans_affine_translation(word.offsets[i], 1) *
                            agg::trans_affine_scaling(scale, -scale) *
                            agg::trans_affine_translation(0, kHeight);
      agg::conv_curve<agg::path_storage> curves(*word.paths[i]);
      agg::conv_transform<agg::conv_curve<agg::path_storage>> placed(curves, m);
      raster.reset();
      raster.add_path(placed);
      agg::render_scanlines(raster, line, solid);
    }
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_FlatWordByPlainAGG)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  return RunPlatformBenchmarks(argc, argv);
}
