// The raster engine's bitmap graphics: 200 graphics, each showing a
// 512 x 512 photo-like image (smooth colour ramps with a fine checker),
// scaled to 150 pixels and turned by 0 to 75 degrees, 20 to a row on a
// 4000 x 2000 surface:
// - through CAGGEngine2::DrawGraphic (the fill dispatch's bitmap row: the
//   bilinear set-up over the graphic's own quadrilateral), node arrays
//   prepared once as a paint's precalculation does;
// - by plain AGG 2.6 with the same matrices and quadrilaterals
//   (rasterizer_scanline_aa, span_interpolator_linear,
//   span_image_filter_rgba_bilinear over image_accessor_clip);
// - by QPainter::drawImage with the same transforms (SmoothPixmapTransform,
//   antialiasing) on QImage::Format_ARGB32_Premultiplied.
// The surface is cleared outside the timed part of every iteration; the
// counter "covered" is the pixels a case changed; the engine's case labels
// its result with a hash of the surface's pixels.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <agg2/agg_image_accessors.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>
#include <agg2/agg_span_allocator.h>
#include <agg2/agg_span_image_filter_rgba.h>
#include <agg2/agg_span_interpolator_linear.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/CoveredPixels.h"
#include "bench/PixelHash.h"
#include "bitmaps/blends/Blender.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/host/GraphicHost.h"
#include "raster/AGGEngine2.h"
#include "raster/fills/BitmapPlacement.h"
#include "render/DIBRenderSurface.h"
#include "render/ViewFlags.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr unsigned kWidth = 4000;
constexpr unsigned kHeight = 2000;
constexpr int kGraphics = 200;
constexpr int kColumns = 20;
constexpr int kImage = 512;
constexpr float kSide = 150;  // device pixels, one layout unit each
// At 20 columns the 200 graphics make 10 rows, so cells of 200 units fill 4000 x 2000 exactly. A
// side of 150 turned by 45 degrees reaches about 106 units from its centre, 6 past the cell's
// edge, so some corners at the surface's border are clipped.
constexpr float kCell = 200;

// Stands in for the editor that owns the graphics: the view flags and the mapping come from here.
// The window needs its world, device size and UpdateMapping set before the engine prepares a
// graphic.
class BenchHost : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return kViewShowColors | kViewShowStrokes; }
  CRealWnd window;
};

std::vector<DWORD> ImagePixels() {
  std::vector<DWORD> p(static_cast<std::size_t>(kImage) * kImage);
  for (int y = 0; y < kImage; ++y)
    for (int x = 0; x < kImage; ++x) {
      // Halving keeps 0..511 within 0..255, so each ramp fits its byte. With a larger kImage green
      // would carry into red's bits.
      const DWORD r = static_cast<DWORD>(x / 2), g = static_cast<DWORD>(y / 2);
      // Squares of 8 pixels alternate: x = 8, y = 0 gives 1 and blue 200; x = 8, y = 8 gives 2 and
      // blue 60.
      const DWORD b = ((x / 8 + y / 8) & 1) ? 200 : 60;
      p[static_cast<std::size_t>(y) * kImage + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  return p;
}

long Covered(const std::uint8_t* bits, std::size_t stride) {
  return bench::CoveredPixels(bits, stride, kWidth, kHeight);
}

// Graphics point at the host and the engine at the surface, so a Scene must stay at one address
// once made. Members are destroyed in reverse order, which lets placements and graphics go before
// the engine, host and surface they were set up with.
struct Scene {
  bool Make() {
    if (!surface.Create(kWidth, kHeight, 0, "raster")) return false;
    host.window.m_World.InitLBRT(0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight));
    host.window.m_DevWidth = kWidth;
    host.window.m_DevHeight = kHeight;
    host.window.m_DevRect = RECT{0, 0, static_cast<LONG>(kWidth), static_cast<LONG>(kHeight)};
    host.window.UpdateMapping();
    // Left, top, right, bottom with y up, against device rows counted down: world y = 2000 is
    // device row 0. One unit is one pixel, so sizes in the layout are pixel sizes.
    const float world[4] = {0, static_cast<float>(kHeight), static_cast<float>(kWidth), 0};
    const int device[4] = {0, 0, static_cast<int>(kWidth), static_cast<int>(kHeight)};
    engine.PushClip(world, device, device, 0);
    engine.target = &surface;
    const std::vector<DWORD> pixels = ImagePixels();
    for (int i = 0; i < kGraphics; ++i) {
      auto g = std::make_unique<CGraphic>();
      g->Create(nullptr, &host, false);
      g->Editor = &host;
      g->Stroke.Init();
      for (STROKE& s : g->Strokes) s.Init();
      g->Flags3 &= ~0x1000u;
      const float h = kSide / 2;
      // The square is centred on the graphic's own origin, so that Rotation turns it about its
      // middle and Org places that middle. The fifth vector returns to the first corner to close
      // the outline.
      g->Vecs->AddVec(VEC(VT_START | VT_CCW, -h, -h));
      g->Vecs->AddVec(VEC(VT_LINE, h, -h));
      g->Vecs->AddVec(VEC(VT_LINE, h, h));
      g->Vecs->AddVec(VEC(VT_LINE, -h, h));
      g->Vecs->AddVec(VEC(VT_LINE | VT_END, -h, -h));
      g->CalcBoundsFromVectors();
      // Graphic 21 is in column 1, row 1, and gets (300, 300), which is device row 1700 as y runs
      // up.
      g->Org = FPOINT((static_cast<float>(i % kColumns) + 0.5f) * kCell,
                      (static_cast<float>(i / kColumns) + 0.5f) * kCell);
      // In radians: i = 4 gives 60 degrees, about 1.047. As 20 is not a multiple of 6, the angles
      // shift from row to row.
      g->Rotation = static_cast<float>((i % 6) * 15 * 3.14159265358979323846 / 180);
      g->Blender = new CBlender;
      g->Blender->SetOwner(g.get());
      g->Blender->SetBitmapFromPixels(pixels.data(), kImage, kImage, false, false);
      graphics.push_back(std::move(g));
    }
    // The node arrays are built with the mode at 0, and each is regenerated before its cells are
    // rasterized from it. The engine's case switches the mode to 1 afterwards to draw from these
    // cells.
    Globals.PreCalcMode = 0;
    for (auto& g : graphics) {
      engine.PartialRegen(g.get(), 0);
      g->Nodes->DrawToClipScratch(0);
    }
    // Needs the clip pushed above, as the placement is worked out from the engine's state. The
    // order follows graphics, so the peers paint in the engine's order.
    for (auto& g : graphics) placements.push_back(PlaceBitmapBiLinear(*g, engine.state));
    return true;
  }
  CDIBRenderSurface surface;
  BenchHost host;
  CAGGEngine2 engine;
  std::vector<std::unique_ptr<CGraphic>> graphics;
  std::vector<BitmapPlacement> placements;
};

// Builds the scene on first use and shares it between the three cases and the repeated calls the
// library makes to settle an iteration count. A failed build is dropped, so null is returned and a
// later call tries again.
Scene* TheScene(benchmark::State& state) {
  static std::unique_ptr<Scene> scene;
  if (!scene) {
    scene = std::make_unique<Scene>();
    if (!scene->Make()) {
      scene.reset();
      state.SkipWithError("no surface");
    }
  }
  return scene.get();
}

void BM_EngineBitmaps(benchmark::State& state) {
  Scene* scene = TheScene(state);
  if (!scene) return;
  // Must follow TheScene, since Make leaves the mode at 0.
  Globals.PreCalcMode = 1;
  for (auto _ : state) {
    state.PauseTiming();
    scene->surface.FillPixels(0xFFFFFFFFu);
    state.ResumeTiming();
    for (auto& g : scene->graphics) scene->engine.DrawGraphic(g.get(), 0);
    benchmark::ClobberMemory();
  }
  state.counters["covered"] = static_cast<double>(
      Covered(scene->surface.GetBits(), std::size_t{4} * scene->surface.GetWidth()));
  state.SetLabel(PixelHash(scene->surface.GetBits(), std::size_t{4} * kWidth * kHeight));
}

// Borrows the scene's placements and source bitmaps but draws into its own buffer, leaving the
// engine's surface alone.
void BM_PlainAggBitmaps(benchmark::State& state) {
  Scene* scene = TheScene(state);
  if (!scene) return;
  std::vector<std::uint8_t> pixels(std::size_t{4} * kWidth * kHeight, 255);
  agg::rendering_buffer rows(pixels.data(), kWidth, kHeight, static_cast<int>(4 * kWidth));
  agg::pixfmt_bgra32 format(rows);
  agg::renderer_base<agg::pixfmt_bgra32> base(format);
  agg::rasterizer_scanline_aa<> ras;
  agg::scanline_u8 sl;
  agg::span_allocator<agg::rgba8> allocator;
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(pixels.begin(), pixels.end(), 255);
    state.ResumeTiming();
    for (const BitmapPlacement& p : scene->placements) {
      CDIBRenderSurface& image = *p.source;
      // A negative stride makes AGG start at the last row in memory: for 512 rows of 2048 bytes,
      // row 0 is 511 * 2048 bytes in. The base pointer is therefore passed unchanged for both row
      // orders.
      agg::rendering_buffer src(image.GetBits(), image.GetWidth(), image.GetHeight(),
                                image.IsTopDown() ? 4 * image.GetWidth() : -4 * image.GetWidth());
      agg::pixfmt_bgra32 srcFormat(src);
      // Samples beyond the image read as fully transparent white, so the bilinear filter fades the
      // picture out at its border.
      agg::image_accessor_clip<agg::pixfmt_bgra32> accessor(srcFormat,
                                                            agg::rgba8(255, 255, 255, 0));
      // The matrix runs from device to image because the filter looks up a source position for
      // each destination pixel, stepping about 3.4 image pixels at a time. The interpolator keeps
      // a pointer to it, so it has to outlive the rendering.
      agg::trans_affine mtx = p.deviceToImage;
      agg::span_interpolator_linear<> interpolator(mtx);
      agg::span_image_filter_rgba_bilinear<decltype(accessor), decltype(interpolator)> filter(
          accessor, interpolator);
      ras.reset();
      for (const PathNode& n : p.nodes) {
        // Bit 0 marks the start of a contour. The rasterizer closes an open contour itself.
        if (n.flags & 1)
          ras.move_to_d(n.x, n.y);
        else
          ras.line_to_d(n.x, n.y);
      }
      agg::render_scanlines_aa(ras, sl, base, allocator, filter);
    }
    benchmark::ClobberMemory();
  }
  state.counters["covered"] = static_cast<double>(Covered(pixels.data(), std::size_t{4} * kWidth));
}

void BM_QPainterBitmaps(benchmark::State& state) {
  Scene* scene = TheScene(state);
  if (!scene) return;
  QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  const BitmapPlacement& first = scene->placements.front();
  // One image serves all 200 draws, as Make gave each graphic the same pixels. This QImage merely
  // wraps the surface's bits; the conversion below makes a separate premultiplied copy, outside
  // the timed loop.
  QImage image(first.source->GetBits(), first.source->GetWidth(), first.source->GetHeight(),
               4 * first.source->GetWidth(), QImage::Format_ARGB32);
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    state.PauseTiming();
    target.fill(Qt::white);
    state.ResumeTiming();
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const BitmapPlacement& p : scene->placements) {
      agg::trans_affine m = p.deviceToImage;
      // QPainter maps image to device, the reverse of the stored matrix.
      m.invert();
      // Qt takes m11, m12, m21, m22, so shy comes before shx; swapping them would turn the images
      // the other way. setTransform replaces the previous matrix, so turns don't add up.
      painter.setTransform(QTransform(m.sx, m.shy, m.shx, m.sy, m.tx, m.ty));
      // The same part of the image: rows and columns 1 to size - 1.
      painter.drawImage(QRectF(1, 1, kImage - 2, kImage - 2), image,
                        QRectF(1, 1, kImage - 2, kImage - 2));
    }
    // Ends painting inside the timed part, before the next fill or the count touches the image.
    painter.end();
    benchmark::ClobberMemory();
  }
  state.counters["covered"] =
      static_cast<double>(Covered(target.constBits(), std::size_t{4} * kWidth));
}

}  // namespace

BENCHMARK(BM_EngineBitmaps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainAggBitmaps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterBitmaps)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
