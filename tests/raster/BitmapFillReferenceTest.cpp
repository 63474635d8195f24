// Bitmap graphics through the raster engine's fill dispatch: a 4 x 4
// checker scaled by ten, nearest and bilinear, turned by 30 degrees, with
// uniform and linear transparency, a feather and a group clip mask,
// compared with plain AGG drawing the same image through the same
// matrices (AGG's own rasterizer, interpolator, accessor and filters); and
// the placements of the set-ups: their own paths, scales and centres, the
// alpha policy, the colour transform switch and images too small to place.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>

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

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/FillDispatch.h"
#include "raster/fills/BitmapPlacement.h"
#include "raster/fills/PixGenBitmap.h"
#include "raster/fills/PixGenSolid.h"
#include "raster/renderers/OutlineRasterizer.h"
#include "tests/raster/RasterFixtures.h"
#include "tests/raster/ShapeFillScene.h"

namespace {

constexpr int kSize = 100;
constexpr double kTurn30 = 3.14159265358979323846 / 6;

// Bytes B, G, R, A of the checker's two colours.
constexpr DWORD kLight = 0xFFF0C828u;  // R 240, G 200, B 40
constexpr DWORD kDark = 0xFF1E3CA0u;   // R 30, G 60, B 160

// A 40 x 40 square about the origin in a 100 x 100 view of one unit per
// pixel centred on it (device pixels 30 to 70), filled with an image of its
// blend record, on opaque black.
struct BitmapScene : ShapeFillScene {
  BitmapScene(int imageWidth = 4, int imageHeight = 4) : ShapeFillScene(kSize, kSize) {
    const float world[4] = {-50, 50, 50, -50};
    const int device[4] = {0, 0, kSize, kSize};
    const int clip[4] = {0, 0, kSize, kSize};
    engine.BeginRender(world, device, clip, nullptr, 0, 0);
    Rect(-20, -20, 40, 40);
    delete g.Blender;  // the one Create made
    g.Blender = new CBlender;
    std::vector<DWORD> pixels(static_cast<std::size_t>(imageWidth) * imageHeight);
    for (int y = 0; y < imageHeight; ++y)
      for (int x = 0; x < imageWidth; ++x)
        pixels[y * imageWidth + x] = ((x + y) & 1) ? kDark : kLight;
    g.Blender->SetBitmapFromPixels(pixels.data(), imageWidth, imageHeight, false, false);
    g.Blender->Transparency = 0;
    g.Blender->TransparencyStrength = 1;
  }
  QImage Draw(DWORD flags = 0) {
    Prepare();
    engine.UpdateFeatherMask(&g, RGB(255, 255, 255), surface, RECT{0, 0, kSize, kSize}, flags);
    return ToImage(surface);
  }
  // The opacity every pixel gets from coverage, transparency and masks: the
  // same graphic filled with opaque white over black by its solid row.
  QImage Opacity(DWORD flags, const std::function<void(BitmapScene&)>& masks) {
    BitmapScene solid;
    solid.g.Rotation = g.Rotation;
    solid.g.Blender->FreeBitmap();
    solid.g.Blender->Kind = 0;
    solid.g.Blender->Type = g.Blender->Type;
    solid.g.Blender->Transparency = g.Blender->Transparency;
    solid.g.Blender->Feather = g.Blender->Feather;
    for (int i = 0; i < 4; ++i) solid.g.Blender->ControlPoints[1][i] = g.Blender->ControlPoints[1][i];
    solid.g.FillColor = CColor6(nullptr, nullptr, RGB(255, 255, 255));
    solid.Prepare();
    if (masks) masks(solid);
    solid.engine.UpdateFeatherMask(&solid.g, RGB(255, 255, 255), solid.surface,
                                   RECT{0, 0, kSize, kSize}, flags);
    return ToImage(solid.surface);
  }
};

// Plain AGG: the image through the device-to-image matrix, sampled by the
// filter, over the path (AGG's rasterizer, even-odd) onto opaque black; a
// null path samples every pixel at full coverage.
template <bool kBilinear>
QImage PlainAgg(CDIBRenderSurface& image, const agg::trans_affine& deviceToImage,
                const std::vector<PathNode>* path) {
  QImage out(kSize, kSize, QImage::Format_ARGB32);
  out.fill(0xFF000000u);
  agg::rendering_buffer dst(out.bits(), kSize, kSize, out.bytesPerLine());
  agg::pixfmt_bgra32 dstFmt(dst);
  agg::renderer_base<agg::pixfmt_bgra32> base(dstFmt);
  agg::rendering_buffer src(image.GetBits(), image.GetWidth(), image.GetHeight(),
                            image.IsTopDown() ? 4 * image.GetWidth() : -4 * image.GetWidth());
  agg::pixfmt_bgra32 srcFmt(src);
  agg::image_accessor_clip<agg::pixfmt_bgra32> accessor(srcFmt, agg::rgba8(255, 255, 255, 0));
  agg::trans_affine mtx = deviceToImage;
  agg::span_interpolator_linear<> interpolator(mtx);
  agg::span_allocator<agg::rgba8> allocator;
  agg::rasterizer_scanline_aa<> ras;
  ras.filling_rule(agg::fill_even_odd);
  // The engine's coverage gamma.
  ras.gamma([](double x) { return DefaultCoverageGamma[static_cast<int>(x * 255 + 0.5)] / 255.0; });
  if (path) {
    for (const PathNode& n : *path) {
      if (n.flags & 1) ras.move_to_d(n.x, n.y);
      else ras.line_to_d(n.x, n.y);
    }
  } else {
    ras.move_to_d(0, 0);
    ras.line_to_d(kSize, 0);
    ras.line_to_d(kSize, kSize);
    ras.line_to_d(0, kSize);
  }
  agg::scanline_u8 sl;
  if constexpr (kBilinear) {
    agg::span_image_filter_rgba_bilinear<decltype(accessor), decltype(interpolator)> filter(
        accessor, interpolator);
    agg::render_scanlines_aa(ras, sl, base, allocator, filter);
  } else {
    agg::span_image_filter_rgba_nn<decltype(accessor), decltype(interpolator)> filter(
        accessor, interpolator);
    agg::render_scanlines_aa(ras, sl, base, allocator, filter);
  }
  return out;
}

// The bilinear set-up's matrix, stated from its rectangles: the image's
// centre on the centre of the rotated bounds, width - 2 image pixels over
// the unrotated destination width.
agg::trans_affine BilinearMatrix(int w, int h, const RECT& dev, const RECT& realDev, double angle) {
  const double w2 = w - 2.0, h2 = h - 2.0;
  agg::trans_affine m = agg::trans_affine_translation(-w / 2.0, -h / 2.0) *
                        agg::trans_affine_scaling((dev.right - dev.left) / w2,
                                                  (dev.bottom - dev.top) / h2) *
                        agg::trans_affine_rotation(-angle) *
                        agg::trans_affine_translation((realDev.left + realDev.right) / 2,
                                                      (realDev.top + realDev.bottom) / 2);
  m.invert();
  return m;
}

int WorstDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) worst = std::max(worst, Difference(a.pixel(x, y), b.pixel(x, y)));
  return worst;
}

// The sample image S blended over black with the opacity map A (the red
// byte of the solid row's white-on-black drawing).
QImage Composite(const QImage& samples, const QImage& opacity) {
  QImage out(kSize, kSize, QImage::Format_ARGB32);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const QRgb s = samples.pixel(x, y);
      const int a = qRed(opacity.pixel(x, y));
      out.setPixel(x, y, qRgba(qRed(s) * a / 255, qGreen(s) * a / 255, qBlue(s) * a / 255,
                               qAlpha(opacity.pixel(x, y))));
    }
  }
  return out;
}

}  // namespace

TEST(BitmapFillReference, PlainPlacementsAgreeWithPlainAgg) {
  struct Case {
    const char* name;
    double angle;
    bool nearest;
  };
  const Case cases[] = {
      {"nearest x10", 0, true},
      {"bilinear x10", 0, false},
      {"nearest x10 turned 30 degrees", kTurn30, true},
      {"bilinear x10 turned 30 degrees", kTurn30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapScene scene;
    scene.g.Rotation = static_cast<float>(c.angle);
    scene.Prepare();
    CDIBRenderSurface* image = BitmapFillSource(scene.g);
    ASSERT_NE(image, nullptr);
    const RECT realDev = MapRealRectToDevice(scene.engine.state, scene.g.Nodes->CalcBounds());
    const RECT dev =
        MapRealRectToDevice(scene.engine.state, scene.g.Nodes->CalcBoundsWithoutRotation());
    const int cx = (realDev.left + realDev.right) / 2, cy = (realDev.top + realDev.bottom) / 2;
    TransparencyParams params;
    QImage ours, theirs;
    std::vector<PathNode> path;
    if (c.nearest) {
      // The whole image over the destination; the turned form fills the
      // rotated bounds, the unturned one the graphic's outline.
      agg::trans_affine m = agg::trans_affine_translation(-2, -2) *
                            agg::trans_affine_scaling((dev.right - dev.left) / 4.0,
                                                      (dev.bottom - dev.top) / 4.0) *
                            agg::trans_affine_rotation(-c.angle) *
                            agg::trans_affine_translation(cx, cy);
      m.invert();
      if (c.angle != 0) {
        path = {{double(realDev.left), double(realDev.top), 1},
                {double(realDev.right), double(realDev.top), 2},
                {double(realDev.right), double(realDev.bottom), 2},
                {double(realDev.left), double(realDev.bottom), 2}};
      } else {
        path = {{30, 30, 1}, {70, 30, 2}, {70, 70, 2}, {30, 70, 2}};
      }
      theirs = PlainAgg<false>(*image, m, &path);
      PixGenBitmapNearest<> fill;
      fill.Init(scene.g, params, scene.engine.state);
      scene.Fill(fill);
      ours = ToImage(scene.surface);
    } else {
      const agg::trans_affine m = BilinearMatrix(4, 4, dev, realDev, c.angle);
      // The path: the destination rectangle turned with the image.
      const double corners[5][2] = {{1, 1}, {1, 3}, {3, 3}, {3, 1}, {1, 1}};
      agg::trans_affine forward = m;
      forward.invert();
      for (int i = 0; i < 5; ++i) {
        double x = corners[i][0], y = corners[i][1];
        forward.transform(&x, &y);
        path.emplace_back(x, y, i == 0 ? 1u : 2u);
      }
      theirs = PlainAgg<true>(*image, m, &path);
      ours = scene.Draw();  // through the fill dispatch
    }
    // AGG's linear interpolator steps along each span with a rounding that
    // depends on the span's length; the engine's spans end where its cells
    // do, so a turned bilinear image may differ by a few levels inside.
    EXPECT_LE(WorstDifference(ours, theirs), c.nearest || c.angle == 0 ? 1 : 3);
  }
}

// The steps and masks: the samples of plain AGG at every pixel, blended
// with the opacity the solid row gives the same graphic.
TEST(BitmapFillReference, TransparencyFeatherAndClipMaskAgreeWithPlainAgg) {
  struct Case {
    const char* name;
    std::function<void(BitmapScene&)> setUp;
    DWORD flags;
    std::function<void(BitmapScene&)> masks;
  };
  // A group clip mask: the left half of the view visible, the right half
  // a ramp down to 0.
  auto clipMask = [](BitmapScene& s) {
    CMaskBuffer& m = s.engine.OVE2_MaskBuffer;
    for (int y = 0; y < m.GetHeight(); ++y)
      for (int x = 0; x < m.GetWidth(); ++x) {
        const int dx = x + m.GetXOrigin();
        const DWORD v = dx < 50 ? 255 : static_cast<DWORD>(255 - (dx - 50) * 5);
        *reinterpret_cast<DWORD*>(m.GetPixelPtr(x, y)) = 0xFF000000u | v * 0x010101u;
      }
  };
  const Case cases[] = {
      {"uniform 50%",
       [](BitmapScene& s) {
         s.g.Blender->Type = 1;
         s.g.Blender->Transparency = 0.5f;
       },
       0, nullptr},
      {"linear ramp",
       [](BitmapScene& s) {
         s.g.Blender->Type = 2;
         s.g.Blender->ControlPoints[1][0] = FPOINT(-20, 0);
         s.g.Blender->ControlPoints[1][1] = FPOINT(20, 0);
       },
       0, nullptr},
      {"feather", [](BitmapScene& s) { s.g.Blender->Feather = 6; }, 0, nullptr},
      {"group clip mask", [](BitmapScene&) {}, 0x2, clipMask},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapScene scene;
    c.setUp(scene);
    scene.Prepare();
    if (c.masks) c.masks(scene);
    scene.engine.UpdateFeatherMask(&scene.g, RGB(255, 255, 255), scene.surface,
                                   RECT{0, 0, kSize, kSize}, c.flags);
    const QImage ours = ToImage(scene.surface);
    CDIBRenderSurface* image = BitmapFillSource(scene.g);
    ASSERT_NE(image, nullptr);
    const RECT dev = MapRealRectToDevice(scene.engine.state, scene.g.Nodes->CalcBounds());
    const QImage samples = PlainAgg<true>(*image, BilinearMatrix(4, 4, dev, dev, 0), nullptr);
    const QImage expected = Composite(samples, scene.Opacity(c.flags, c.masks));
    EXPECT_LE(WorstDifference(ours, expected), 1);
    // The step shows: some pixel inside is neither black nor fully opaque.
    const QRgb centre = ours.pixel(50, 50);
    if (c.masks == nullptr && c.name[0] == 'u')
      EXPECT_NEAR(qRed(centre), qRed(samples.pixel(50, 50)) / 2, 2);
  }
}

TEST(BitmapFillReference, NearestScalesEachImagePixelToTenDevicePixels) {
  BitmapScene scene;
  scene.Prepare();
  TransparencyParams params;
  PixGenBitmapNearest<> fill;
  fill.Init(scene.g, params, scene.engine.state);
  ASSERT_TRUE(fill.m_bEnabled);
  // Unturned: no own path, the graphic's outline is filled.
  EXPECT_TRUE(fill.m_nodes.empty());
  scene.Fill(fill, SFR_LERP_OPAQUE);
  const QImage ours = ToImage(scene.surface);
  // Each checker cell is 10 x 10 device pixels of one colour.
  EXPECT_EQ(ours.pixel(31, 31), ours.pixel(39, 39));
  EXPECT_EQ(ours.pixel(31, 31) & 0xFFFFFFu, kLight & 0xFFFFFFu);
  EXPECT_EQ(ours.pixel(41, 31) & 0xFFFFFFu, kDark & 0xFFFFFFu);
}

TEST(BitmapPlacement, OwnPathsScalesAndCentres) {
  {
    // Bilinear, unturned: the clipped destination rectangle, down first.
    BitmapScene scene(102, 52);
    scene.Prepare();
    const BitmapPlacement p = PlaceBitmapBiLinear(scene.g, scene.engine.state);
    ASSERT_NE(p.source, nullptr);
    ASSERT_EQ(p.nodes.size(), 5u);
    const double want[5][2] = {{30, 30}, {30, 70}, {70, 70}, {70, 30}, {30, 30}};
    const DWORD flags[5] = {1, 2, 2, 2, 0x12};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(p.nodes[i].x, want[i][0]);
      EXPECT_EQ(p.nodes[i].y, want[i][1]);
      EXPECT_EQ(p.nodes[i].flags, flags[i]);
    }
    // 100 image pixels over 40 device pixels; the centre (50, 50) is
    // image position (51, 26).
    EXPECT_DOUBLE_EQ(p.deviceToImage.sx, 100.0 / 40);
    EXPECT_DOUBLE_EQ(p.deviceToImage.sy, 50.0 / 40);
    double x = 50, y = 50;
    p.deviceToImage.transform(&x, &y);
    EXPECT_DOUBLE_EQ(x, 51);
    EXPECT_DOUBLE_EQ(y, 26);
  }
  {
    // Nearest, 101 pixels wide: moved by -50 (not -50.5); scale the float
    // nearest 40 / 101.
    BitmapScene scene(101, 4);
    scene.Prepare();
    const BitmapPlacement p = PlaceBitmapNearest(scene.g, scene.engine.state);
    ASSERT_NE(p.source, nullptr);
    EXPECT_TRUE(p.nodes.empty());
    agg::trans_affine forward = p.deviceToImage;
    forward.invert();
    EXPECT_DOUBLE_EQ(forward.sx, static_cast<double>(static_cast<float>(40.0 / 101)));
    double x = 50, y = 50;
    p.deviceToImage.transform(&x, &y);
    EXPECT_NEAR(x, 50, 1e-9);
  }
  {
    // Nearest, turned, wholly outside the clip: the clip itself is the path.
    BitmapScene scene;
    scene.g.Rotation = 0.3f;
    scene.Prepare();
    scene.engine.state.clip[0] = 80;
    scene.engine.state.clip[1] = 80;
    const BitmapPlacement p = PlaceBitmapNearest(scene.g, scene.engine.state);
    ASSERT_EQ(p.nodes.size(), 5u);
    EXPECT_EQ(p.nodes[0].x, 80);
    EXPECT_EQ(p.nodes[2].x, kSize);
    EXPECT_EQ(p.nodes[2].y, kSize);
  }
}

TEST(BitmapPlacement, AlphaPolicyColourTransformAndDegenerateImages) {
  {
    // The image's own transparency is used only with PF4_TRANSBITMAP.
    BitmapScene scene;
    std::vector<DWORD> pixels(16, 0x80FFFFFFu);
    scene.g.Blender->FreeBitmap();
    scene.g.Blender->SetBitmapFromPixels(pixels.data(), 4, 4, false, true);
    scene.Prepare();
    EXPECT_FALSE(PlaceBitmapBiLinear(scene.g, scene.engine.state).hasAlpha);
    scene.g.Flags4 |= PF4_TRANSBITMAP;
    EXPECT_TRUE(PlaceBitmapBiLinear(scene.g, scene.engine.state).hasAlpha);
    // No colour management here, and PF6_NO_CM switches it off anyway.
    scene.g.Flags6 |= PF6_NO_CM;
    EXPECT_EQ(BitmapColourTransform(scene.g), nullptr);
    EXPECT_EQ(PlaceBitmapBiLinear(scene.g, scene.engine.state).colourTable, nullptr);
  }
  {
    // A 2 x 2 image has no bilinear placement (width - 2 is 0) but a
    // nearest one. A 1 x 1 image is moved by its truncated half size (0),
    // so it covers the square's bottom right quarter; the rest samples
    // outside it, where the accessor gives transparent white.
    BitmapScene small(2, 2);
    small.Prepare();
    EXPECT_EQ(PlaceBitmapBiLinear(small.g, small.engine.state).source, nullptr);
    TransparencyParams params;
    PixGenBitmapBiLinear<> disabled;
    disabled.Init(small.g, params, small.engine.state);
    EXPECT_FALSE(disabled.m_bEnabled);
    BitmapScene one(1, 1);
    one.Prepare();
    PixGenBitmapNearest<> fill;
    fill.Init(one.g, params, one.engine.state);
    ASSERT_TRUE(fill.m_bEnabled);
    one.Fill(fill, SFR_LERP_OPAQUE);
    for (int y = 31; y < 69; y += 6) {
      for (int x = 31; x < 69; x += 6) {
        if (x > 50 && y > 50)
          EXPECT_EQ(one.At(x, y) & 0xFFFFFFu, kLight & 0xFFFFFFu);
        else
          EXPECT_EQ(one.At(x, y), 0xFF000000u);
      }
    }
  }
}

TEST(BitmapPlacement, MapRealRectToDeviceTruncates) {
  BitmapScene scene;
  const float world[4] = {0, 50, 50, 0};  // two pixels per unit
  const int device[4] = {0, 0, kSize, kSize};
  const int clip[4] = {0, 0, kSize, kSize};
  scene.engine.BeginRender(world, device, clip, nullptr, 0, 0);
  FRECT r;
  r.InitLBRT(1.3f, 2.7f, 10.9f, 20.2f);
  const RECT d = MapRealRectToDevice(scene.engine.state, r);
  EXPECT_EQ(d.left, 2);
  EXPECT_EQ(d.right, 21);
  EXPECT_EQ(d.top, kSize - 40);
  EXPECT_EQ(d.bottom, kSize - 5);
}
