// The LED tube preview against plain AGG: a graphic of 100 tube runs (a
// 10 x 10 grid of gently bent runs of 8 modules each, half an inch wide)
// drawn as its glowing preview (glow, tube and core, each filled feathered
// and composited) into a 1920 x 1080 surface at 8 pixels per inch. The peer
// fills the same outlines, already in pixels, with AGG's rasterizer and
// conv_contour, blurs them with AGG's own stack_blur_rgba32 and composites
// them with AGG's blender: the least an AGG program does for the same
// three layers. Both redraw every frame from the outlines.
#include <benchmark/benchmark.h>

#include <agg2/agg_conv_contour.h>
#include <agg2/agg_path_storage.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>
// After the renderers, which it uses.
#include <agg2/agg_blur.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/LEDTubeBuild.h"
#include "led/LEDTubeDraw.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "render/DIBRenderSurface.h"

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr float kPixelsPerInch = 8;

struct Scene {
  CGraphic graphic;
  CRealWnd window;
  CDIBRenderSurface target;
  CDIBRenderSurface scratch;

  Scene() {
    target.Create(kW, kH, 0, "bench");
    scratch.Create(kW, kH, 0, "benchscratch");
    window.m_hDC = target.GetMemDC();
    window.m_World.InitLBRT(0, 0, kW / kPixelsPerInch, kH / kPixelsPerInch);
    window.m_DevWidth = kW;
    window.m_DevHeight = kH;
    window.m_DevRect = RECT{0, 0, kW, kH};
    window.UpdateMapping();
    graphic.Create(nullptr, nullptr, false);
    graphic.AddRectLoop(0, kH / kPixelsPerInch, kW / kPixelsPerInch, 0);
    graphic.CalcBoundsFromVectors();
    graphic.LEDParams.Runs = new CLEDRuns;
    for (int row = 0; row < 10; ++row)
      for (int column = 0; column < 10; ++column) {
        CLEDRun& run = graphic.LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
        const float x0 = 10 + 23 * static_cast<float>(column);
        const float y0 = 8 + 12.5f * static_cast<float>(row);
        for (int i = 0; i < 8; ++i) {
          CLEDModule m;
          m.x = x0 + 2.5f * static_cast<float>(i);
          m.y = y0 + 1.5f * std::sin(static_cast<float>(i) * 0.8f);
          m.Length = 1;
          m.Width = 0.5f;
          m.Color = RGB(255, 40, 40);
          std::strcpy(m.Codes, "TUBE");
          run.AddModule(m);
        }
      }
    UpdateLEDTube(&graphic, false);
  }
  // The outline in window pixels as AGG's path.
  void PathOf(const std::vector<LEDTUBEPOINT>& outline, agg::path_storage& path) const {
    for (const LEDTUBEPOINT& p : outline) {
      const FPOINT w = window.RealToWindowF(FPOINT(p.x, p.y));
      if (p.kind == 1) {
        path.close_polygon();
        path.move_to(w.x, w.y);
      } else {
        path.line_to(w.x, w.y);
      }
    }
    path.close_polygon();
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_LEDTubePreview(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    s.target.FillPixels(0xFF000000);
    DrawLEDTube(s.graphic, false, s.target, s.window, POINT{0, 0});
    benchmark::DoNotOptimize(s.target.GetBits());
  }
}
BENCHMARK(BM_LEDTubePreview)->Unit(benchmark::kMillisecond);

// One layer the AGG way: the path filled (grown by the contour) into the
// cleared scratch, blurred, then blended onto the target at the opacity.
void PeerLayer(agg::rendering_buffer& target, agg::rendering_buffer& scratch,
               agg::path_storage& path, agg::rgba8 colour, double grow, unsigned blur,
               unsigned opacity) {
  agg::pixfmt_bgra32 scratchFormat(scratch);
  agg::renderer_base<agg::pixfmt_bgra32> base(scratchFormat);
  base.clear(agg::rgba8(255, 255, 255, 0));
  agg::conv_contour<agg::path_storage> contour(path);
  contour.width(grow);
  agg::rasterizer_scanline_aa<> rasterizer;
  rasterizer.add_path(contour);
  agg::scanline_u8 scanline;
  agg::render_scanlines_aa_solid(rasterizer, scanline, base, colour);
  if (blur > 0) agg::stack_blur_rgba32(scratchFormat, blur, blur);
  agg::pixfmt_bgra32 targetFormat(target);
  for (int y = 0; y < kH; ++y)
    targetFormat.blend_from(scratchFormat, 0, y, 0, y, kW, static_cast<agg::int8u>(opacity));
}

void BM_PlainAGGPeer(benchmark::State& state) {
  Scene& s = TheScene();
  const LEDTUBE& look = s.graphic.LEDParams.TubeLook;
  agg::rendering_buffer target(s.target.GetBits(), kW, kH, kW * 4);
  agg::rendering_buffer scratch(s.scratch.GetBits(), kW, kH, kW * 4);
  const unsigned glow = static_cast<unsigned>(std::lround(look.OuterGlowFeather * kPixelsPerInch));
  const double thickness = look.OuterGlowThickness * kPixelsPerInch;
  const unsigned core = static_cast<unsigned>(std::lround(look.InnerFeather * kPixelsPerInch));
  const agg::rgba8 colour(255, 40, 40, 255);
  for (auto _ : state) {
    s.target.FillPixels(0xFF000000);
    agg::path_storage outer, inner;
    s.PathOf(s.graphic.LEDParams.TubeOutlines->Outer, outer);
    s.PathOf(s.graphic.LEDParams.TubeOutlines->Inner, inner);
    PeerLayer(target, scratch, outer, colour, thickness, glow, 204);
    PeerLayer(target, scratch, outer, colour, 0, 0, 230);
    PeerLayer(target, scratch, inner, agg::rgba8(255, 255, 255, 255), 0, core, 242);
    benchmark::DoNotOptimize(s.target.GetBits());
  }
}
BENCHMARK(BM_PlainAGGPeer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
