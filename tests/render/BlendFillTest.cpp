// Blend fills drawn through the standard engine (and the quick copies,
// whose see-through look is a blend): the fill rendered into the
// record's cache surface inside the outline, the cache reused, rebuilt and
// moved, and the transparency combine over the background (uniform,
// feathered). With LUMAFORM_SAVE_PNG set to a folder the pictures are saved
// there.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/BlendVisibility.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/BlenderCache.h"
#include "graphics/base/GraphicFlags.h"
#include "render/DrawHook.h"
#include "render/DrawingEngine.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"
#include "tests/render/PartDrawFixture.h"

namespace {

using partdraw_test::DrawHost;

constexpr int kW = 200;
constexpr int kH = 100;

int R(DWORD v) { return static_cast<int>((v >> 16) & 0xFF); }
int G(DWORD v) { return static_cast<int>((v >> 8) & 0xFF); }
int B(DWORD v) { return static_cast<int>(v & 0xFF); }
// Each channel within the tolerance: a gradient's table steps in HSV, so a
// colour comes back a few steps off its end colour.
bool Close(DWORD a, DWORD b, int tolerance = 12) {
  return std::abs(R(a) - R(b)) <= tolerance && std::abs(G(a) - G(b)) <= tolerance &&
         std::abs(B(a) - B(b)) <= tolerance;
}

class BlenderDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(surface.Create(kW, kH, 0, "blend draw"));
    for (CDIBRenderSurface* s : {&back, &mask, &alpha}) ASSERT_TRUE(s->Create(kW, kH, 0, nullptr));
    CBlenderCache::SetScreenScratch(&back, &mask, &alpha);
    surface.FillPixels(0xFFFFFFFF);
    host.Show(surface.GetMemDC(), 0, 0, 10, kW, kH);
    GetStandardDrawingEngine()->SetUpdateRect(RECT{0, 0, kW, kH});
    // A rectangle from (2, 2) to (12, 8): window pixels 20..120 by 20..80.
    g.Create(nullptr, &host, false);
    g.Editor = &host;
    g.FillColor.SetFromCOLORREF(RGB(255, 0, 0), true);
    g.Stroke.Init();
    for (STROKE& s : g.Strokes) s.Init();
    g.AddVector(VEC(VT_START, 2, 2), false, false, true);
    g.AddVector(VEC(VT_LINE, 12, 2), false, false, true);
    g.AddVector(VEC(VT_LINE, 12, 8), false, false, true);
    g.AddVector(VEC(VT_LINE, 2, 8), false, false, true);
    g.AddVector(VEC(VT_LINE | VT_END, 2, 2), false, false, true);
    g.CalcBoundsFromVectors();
    g.Type |= EO_REGEN;
    blend().SetOwner(&g);
  }
  void TearDown() override { CBlenderCache::SetScreenScratch(nullptr, nullptr, nullptr); }

  CBlender& blend() { return *g.Blender; }
  int Draw(DWORD flags = 0) {
    DRAWREQUEST request;
    return GetStandardDrawingEngine()->DrawGraphic(&g, surface.GetMemDC(), request, flags);
  }
  DWORD At(int x, int y) { return surface.GetPixelPtr(x, y)[0] & 0xFFFFFF; }
  void Linear(COLORREF from, COLORREF to) {
    blend().Kind = BLEND_KIND_LINEAR;
    blend().ControlPoints[0][0] = FPOINT(2, 5);
    blend().ControlPoints[0][1] = FPOINT(12, 5);
    blend().Colors[0].SetFromCOLORREF(from, true);
    blend().Colors[1].SetFromCOLORREF(to, true);
    blend().Invalidate();
  }
  void SavePng(const char* name) {
    const char* folder = std::getenv("LUMAFORM_SAVE_PNG");
    if (!folder) return;
    QImage image(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) image.setPixel(x, y, 0xFF000000u | At(x, y));
    image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"), "PNG");
  }

  CDIBRenderSurface surface, back, mask, alpha;
  DrawHost host;
  CGraphic g;
};

TEST_F(BlenderDrawTest, LinearGradientFillsTheOutlineFromTheFirstColourToTheSecond) {
  Linear(RGB(255, 0, 0), RGB(0, 0, 255));
  Draw();
  SavePng("blend-linear");
  EXPECT_TRUE(Close(At(20, 50), 0xFF0000u));
  EXPECT_TRUE(Close(At(119, 30), 0x0000FFu));
  // Red to blue the short way round passes through magenta.
  const DWORD middle = At(70, 60);
  EXPECT_GT(R(middle), 200);
  EXPECT_GT(B(middle), 200);
  EXPECT_LT(G(middle), 10);
  // Only inside the outline.
  EXPECT_EQ(At(10, 50), 0xFFFFFFu);
  EXPECT_EQ(At(70, 10), 0xFFFFFFu);
  EXPECT_EQ(At(70, 90), 0xFFFFFFu);
}

TEST_F(BlenderDrawTest, StrokesGoOverTheGradient) {
  Linear(RGB(255, 0, 0), RGB(0, 0, 255));
  g.Stroke.Color.SetFromCOLORREF(RGB(0, 0, 0), true);
  g.Stroke.Width = 0.4f;  // 4 pixels
  g.Type |= EO_REGEN;
  Draw();
  EXPECT_EQ(At(70, 20), 0x000000u);
  EXPECT_EQ(At(20, 50), 0x000000u);
  // Inside the stroke the gradient shows.
  EXPECT_EQ(R(At(30, 50)), 255);
  EXPECT_GT(B(At(70, 50)), 200);
}

TEST_F(BlenderDrawTest, PlacedBitmapCoversTheBoundsTopRowFirst) {
  CBlender& b = blend();
  ASSERT_TRUE(b.NewBitmap(2, 2, 32));
  b.GetLeadBitmap()->SetPixel(0, 0, 0xFFFF0000u);  // red, top left
  b.GetLeadBitmap()->SetPixel(1, 0, 0xFF00FF00u);
  b.GetLeadBitmap()->SetPixel(0, 1, 0xFF0000FFu);
  b.GetLeadBitmap()->SetPixel(1, 1, 0xFFFFFF00u);
  b.Kind = BLEND_KIND_BITMAP;
  b.Invalidate();
  Draw();
  SavePng("blend-bitmap");
  EXPECT_EQ(At(30, 30), 0xFF0000u);
  EXPECT_EQ(At(110, 30), 0x00FF00u);
  EXPECT_EQ(At(30, 70), 0x0000FFu);
  EXPECT_EQ(At(110, 70), 0xFFFF00u);
  EXPECT_EQ(At(130, 70), 0xFFFFFFu);
}

TEST_F(BlenderDrawTest, BitmapAdjustmentsChangeTheDrawnPixelsOnly) {
  // Left half (200, 100, 50), right half pure red.
  CBlender& b = blend();
  ASSERT_TRUE(b.NewBitmap(2, 1, 32));
  b.GetLeadBitmap()->SetPixel(0, 0, 0xFFC86432u);
  b.GetLeadBitmap()->SetPixel(1, 0, 0xFFFF0000u);
  b.Kind = BLEND_KIND_BITMAP;
  struct Case {
    float saturation, contrast, brightness;
    DWORD left, right;
  };
  const Case cases[] = {
      {0, 0, 0, 0xC86432u, 0xFF0000u},
      // Grey at the luma: 124.2 and 76.2.
      {-1000, 0, 0, 0x7C7C7Cu, 0x4C4C4Cu},
      // Twice the distance from 128, then 51 brighter; the fractions are
      // dropped.
      {0, 500.9f, 200.5f, 0xFF7B33u, 0xFF3333u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saturation + c.contrast + c.brightness);
    b.FileSettings.BitmapSaturation = c.saturation;
    b.FileSettings.BitmapContrast = c.contrast;
    b.FileSettings.BitmapBrightness = c.brightness;
    b.Invalidate();
    Draw();
    EXPECT_EQ(At(40, 50), c.left);
    EXPECT_EQ(At(100, 50), c.right);
    EXPECT_EQ(b.GetLeadBitmap()->GetPixel(0, 0), 0xFFC86432u);
    EXPECT_EQ(b.GetLeadBitmap()->GetPixel(1, 0), 0xFFFF0000u);
  }
}

TEST_F(BlenderDrawTest, ImageFillRepeatsItsTileInsideTheOutline) {
  const std::string saved = Globals.ImageFillsPath;
  const std::filesystem::path library =
      std::filesystem::path(::testing::TempDir()) / "blend-fill-tiles";
  std::filesystem::create_directories(library / "Stone");
  Globals.ImageFillsPath = library.string();
  // Quarters red, blue (top right), green, yellow; the picture's pixels
  // are 7.5 window pixels (60 / (4 - 2) x 0.25): tiles of 30 x 30 from
  // the bounds' corner (20, 20).
  const unsigned quarters[2][2] = {{0xFFFF0000u, 0xFF0000FFu}, {0xFF00FF00u, 0xFFFFFF00u}};
  for (const int bits : {24, 32}) {
    SCOPED_TRACE(bits);
    CLeadBitmap tile;
    ASSERT_EQ(tile.Create(4, 4, bits), LEAD_SUCCESS);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) tile.SetPixel(x, y, quarters[y / 2][x / 2]);
    const std::string name = "Quarters" + std::to_string(bits) + ".png";
    ASSERT_EQ(tile.SaveFile((library / "Stone" / name).string(), 75, 0, nullptr), LEAD_SUCCESS);
    blend().SetTileImage(name.c_str(), "Stone");
    blend().ImageScale = 0.25f;
    blend().ImageOffset = FPOINT(0, 0);
    blend().Invalidate();
    Draw();
    SavePng("blend-image-fill");
    struct Probe {
      int x, y;
      DWORD colour;
    };
    const Probe probes[] = {{27, 27, 0xFF0000u},  {42, 27, 0x0000FFu}, {27, 42, 0x00FF00u},
                            {42, 42, 0xFFFF00u},  {57, 57, 0xFF0000u}, {87, 42, 0x00FF00u},
                            {117, 72, 0x00FF00u}, {10, 50, 0xFFFFFFu}, {130, 50, 0xFFFFFFu},
                            {70, 10, 0xFFFFFFu}};
    for (const Probe& p : probes) EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
    // Half a unit to the right moves the grid by 5 pixels.
    blend().ImageOffset = FPOINT(0.5f, 0);
    blend().Invalidate();
    Draw();
    EXPECT_EQ(At(22, 27), 0x0000FFu);
    EXPECT_EQ(At(27, 27), 0xFF0000u);
    // The tiling levels: hue 120 turns the red quarter green and the blue
    // one red.
    blend().ImageOffset = FPOINT(0, 0);
    blend().FileSettings.TilingLevelHue = 120;
    blend().Invalidate();
    Draw();
    const DWORD wasRed = At(27, 27), wasBlue = At(42, 27);
    EXPECT_GT((wasRed >> 8) & 0xFF, 200u) << std::hex << wasRed;
    EXPECT_LT((wasRed >> 16) & 0xFF, 60u) << std::hex << wasRed;
    EXPECT_GT((wasBlue >> 16) & 0xFF, 200u) << std::hex << wasBlue;
    EXPECT_LT(wasBlue & 0xFF, 60u) << std::hex << wasBlue;
    blend().FileSettings.TilingLevelHue = 0;
  }
  Globals.ImageFillsPath = saved;
}

TEST_F(BlenderDrawTest, CmykPlanesShowTheirInksOffWhite) {
  // One pixel of the planes: full cyan and half black; the other: no ink.
  auto planes = std::make_shared<BLENDPLANES>();
  const int inks[2][4] = {{255, 0, 0, 128}, {0, 0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    planes->Planes[i] = new CLeadBitmap;
    ASSERT_EQ(planes->Planes[i]->Create(2, 1, 32), LEAD_SUCCESS);
    for (int x = 0; x < 2; ++x) {
      const unsigned v = static_cast<unsigned>(inks[x][i]);
      planes->Planes[i]->SetPixel(x, 0, 0xFF000000u | v << 16 | v << 8 | v);
    }
  }
  planes->Count = 4;
  blend().m_pImageList = planes;
  blend().Kind = BLEND_KIND_CMYK_PLANES;
  blend().Invalidate();
  Draw();
  EXPECT_EQ(At(40, 50), 0x007F7Fu);  // (255 - 255, 127, 127)
  EXPECT_EQ(At(100, 50), 0xFFFFFFu);
}

// A 60 x 100 picture of ramps: red along x, green along y, blue fixed.
DWORD RampPixel(int x, int y) {
  return 0xFF000000u | static_cast<DWORD>(2 * x + 10) << 16 | static_cast<DWORD>(2 * y + 20) << 8 |
         77u;
}
void SetRamp(CBlender& b, int w, int h) {
  std::vector<DWORD> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[y * w + x] = RampPixel(x, y);
  ASSERT_EQ(b.SetBitmapFromPixels(pixels.data(), w, h, false, false), 1);
}
// The worst channel difference inside window pixels 21..119 by 21..79 (the
// edge pixels left out) against the reference of each pixel.
template <class Reference>
int WorstInside(CDIBRenderSurface& surface, Reference reference) {
  int worst = 0;
  for (int y = 21; y < 79; ++y)
    for (int x = 21; x < 119; ++x) {
      const DWORD a = surface.GetPixelPtr(x, y)[0], r = reference(x - 20, y - 20);
      for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>(a >> shift & 255) -
                                         static_cast<int>(r >> shift & 255)));
    }
  return worst;
}

TEST_F(BlenderDrawTest, BitmapTurnedAQuarterShowsItsTopRowDownTheLeftSide) {
  // A portrait graphic of 6 x 10 units at the origin turned 90 degrees
  // counter-clockwise lies over layout x -10..0, y 0..6: with the view
  // moved, window pixels 20..120 by 20..80 again.
  CGraphic turned;
  turned.Create(nullptr, &host, false);
  turned.Editor = &host;
  turned.Stroke.Init();
  for (STROKE& s : turned.Strokes) s.Init();
  turned.AddVector(VEC(VT_START, 0, 0), false, false, true);
  turned.AddVector(VEC(VT_LINE, 6, 0), false, false, true);
  turned.AddVector(VEC(VT_LINE, 6, 10), false, false, true);
  turned.AddVector(VEC(VT_LINE, 0, 10), false, false, true);
  turned.AddVector(VEC(VT_LINE | VT_END, 0, 0), false, false, true);
  turned.CalcBoundsFromVectors();
  turned.Rotation = static_cast<float>(3.14159265358979323846 / 2);
  turned.Type |= EO_REGEN;
  CBlender& b = *turned.Blender;
  b.SetOwner(&turned);
  SetRamp(b, 60, 100);
  b.Invalidate();
  host.Show(surface.GetMemDC(), -12, -2, 10, kW, kH);
  DRAWREQUEST request;
  GetStandardDrawingEngine()->DrawGraphic(&turned, surface.GetMemDC(), request, 0);
  SavePng("blend-bitmap-turned");
  // The picture's top row runs up the left side: window (x, y) shows the
  // picture's pixel (59 - y, x).
  EXPECT_LE(WorstInside(surface, [](int x, int y) { return RampPixel(59 - y, x); }), 2);
  // The record's own pixels are not turned.
  EXPECT_EQ(b.GetLeadBitmap()->GetWidth(), 60);
}

TEST_F(BlenderDrawTest, GreyWithMoreContrastMatchesItsReference) {
  CBlender& b = blend();
  SetRamp(b, 100, 60);
  // Saturation -1000 leaves the luma; contrast 333 moves every level 1.5
  // times as far from 128.
  b.FileSettings.BitmapSaturation = -1000;
  b.FileSettings.BitmapContrast = 333.5f;
  b.Invalidate();
  Draw();
  SavePng("blend-bitmap-grey-contrast");
  const auto reference = [](int x, int y) {
    const DWORD p = RampPixel(x, y);
    const double luma = 0.299 * (p >> 16 & 255) + 0.587 * (p >> 8 & 255) + 0.114 * (p & 255);
    const double grey = std::round(luma);
    const int v = static_cast<int>(std::clamp(std::round(128 + (grey - 128) * 1.5), 0.0, 255.0));
    return static_cast<DWORD>(v) * 0x010101u;
  };
  EXPECT_LE(WorstInside(surface, reference), 2);
}

TEST_F(BlenderDrawTest, CmykPlanesSplitDrawAndMergeBackToThePicture) {
  CBlender& b = blend();
  SetRamp(b, 100, 60);
  CLeadBitmap* original = b.GetLeadBitmap();
  EXPECT_EQ(b.SplitToCMYKPlanes(), LEAD_SUCCESS);
  EXPECT_EQ(b.Kind, BLEND_KIND_CMYK_PLANES);
  ASSERT_TRUE(b.HasPlanes());
  EXPECT_EQ(b.GetLeadBitmap(), original) << "the split leaves the bitmap";
  EXPECT_EQ(b.m_pImageList->Planes[3]->GetWidth(), 100);
  // Pure inks of the ramp's first pixel (10, 20, 77): black 178 and the
  // colours out of what it leaves.
  EXPECT_EQ(b.m_pImageList->Planes[3]->GetPixel(0, 0) & 255, 178u);
  Draw();
  SavePng("blend-cmyk-planes");
  EXPECT_LE(WorstInside(surface, RampPixel), 2);

  EXPECT_EQ(b.MergeCMYKPlanes(), 0);
  EXPECT_EQ(b.Kind, BLEND_KIND_BITMAP);
  EXPECT_FALSE(b.HasPlanes());
  ASSERT_TRUE(b.HasBitmap());
  surface.FillPixels(0xFFFFFFFF);
  Draw();
  EXPECT_LE(WorstInside(surface, RampPixel), 2);
  // Without planes there is nothing to merge.
  EXPECT_EQ(b.MergeCMYKPlanes(), 0);
  EXPECT_TRUE(b.HasBitmap());
}

TEST_F(BlenderDrawTest, OpaqueAlphaIsMadeForBitmapsWithoutOne) {
  CBlender& b = blend();
  CLeadBitmap grey;
  ASSERT_EQ(grey.Create(3, 2, 8), LEAD_SUCCESS);
  grey.SetPixel(1, 1, 0xFF808080u);
  b.EnsureOpaqueAlpha(&grey);
  EXPECT_EQ(grey.GetBitsPerPixel(), 32);
  EXPECT_EQ(grey.GetPixel(1, 1), 0xFF808080u);
  EXPECT_EQ(grey.GetPixel(0, 0) >> 24, 255u);
  // A 32-bit bitmap of a bitmap record keeps its own alpha.
  CLeadBitmap clear;
  ASSERT_EQ(clear.Create(2, 2, 32), LEAD_SUCCESS);
  clear.SetPixel(0, 0, 0x40FF0000u);
  b.Kind = BLEND_KIND_BITMAP;
  b.EnsureOpaqueAlpha(&clear);
  EXPECT_EQ(clear.GetPixel(0, 0) >> 24, 0x40u);
  b.Kind = BLEND_KIND_LINEAR;
  b.EnsureOpaqueAlpha(&clear);
  EXPECT_EQ(clear.GetPixel(0, 0) >> 24, 255u);
}

TEST_F(BlenderDrawTest, AMarkedRecordRendersAgainAndOnlyItself) {
  // A second graphic beside the first, at layout (14, 2) to (18, 8).
  CGraphic other;
  other.Create(nullptr, &host, false);
  other.Editor = &host;
  other.Stroke.Init();
  for (STROKE& s : other.Strokes) s.Init();
  other.AddVector(VEC(VT_START, 14, 2), false, false, true);
  other.AddVector(VEC(VT_LINE, 18, 2), false, false, true);
  other.AddVector(VEC(VT_LINE, 18, 8), false, false, true);
  other.AddVector(VEC(VT_LINE | VT_END, 14, 2), false, false, true);
  other.CalcBoundsFromVectors();
  other.Type |= EO_REGEN;
  CBlender& second = *other.Blender;
  second.SetOwner(&other);
  second.Kind = BLEND_KIND_LINEAR;
  second.ControlPoints[0][0] = FPOINT(14, 5);
  second.ControlPoints[0][1] = FPOINT(18, 5);
  for (CColor6& c : second.Colors) c.SetFromCOLORREF(RGB(0, 0, 255), true);
  second.Invalidate();
  Linear(RGB(255, 0, 0), RGB(255, 0, 0));
  DRAWREQUEST request;
  const auto drawBoth = [&] {
    surface.FillPixels(0xFFFFFFFF);
    Draw();
    GetStandardDrawingEngine()->DrawGraphic(&other, surface.GetMemDC(), request, 0);
  };
  drawBoth();
  ASSERT_TRUE(Close(At(70, 50), 0xFF0000u));
  ASSERT_TRUE(Close(At(170, 60), 0x0000FFu));

  // Both change; only the first is marked, as a turn or a change of its
  // bitmap's adjustments marks it.
  for (CColor6& c : blend().Colors) c.SetFromCOLORREF(RGB(0, 255, 0), true);
  for (CColor6& c : second.Colors) c.SetFromCOLORREF(RGB(255, 255, 0), true);
  blend().RebuildMark = 1;
  drawBoth();
  EXPECT_TRUE(Close(At(70, 50), 0x00FF00u)) << "rendered again";
  EXPECT_EQ(blend().RebuildMark, 0);
  EXPECT_TRUE(Close(At(170, 60), 0x0000FFu)) << "the other kept its rendering";
  EXPECT_EQ(second.m_Cache.bValid, 1);
}

TEST_F(BlenderDrawTest, CacheIsReusedUntilInvalidatedAndMovedWithTheGraphic) {
  Linear(RGB(255, 0, 0), RGB(255, 0, 0));
  Draw();
  ASSERT_EQ(blend().m_Cache.bValid, 1);
  CDIBRenderSurface* cached = blend().m_Cache.pSurface;
  // A change the record is not told of: the cached red is drawn again.
  blend().Colors[0].SetFromCOLORREF(RGB(0, 255, 0), true);
  blend().Colors[1].SetFromCOLORREF(RGB(0, 255, 0), true);
  surface.FillPixels(0xFFFFFFFF);
  Draw();
  EXPECT_TRUE(Close(At(70, 50), 0xFF0000u));
  EXPECT_EQ(blend().m_Cache.pSurface, cached);

  // Shown 5 pixels further right and 5 lower: drawn from the moved cache.
  host.Show(surface.GetMemDC(), -0.5f, 0.5f, 10, kW, kH);
  surface.FillPixels(0xFFFFFFFF);
  Draw();
  EXPECT_EQ(blend().m_Cache.rcCache.left, 25);
  EXPECT_EQ(blend().m_Cache.rcCache.top, 25);
  EXPECT_EQ(blend().m_Cache.bValid, 1);
  EXPECT_TRUE(Close(At(26, 26), 0xFF0000u));
  EXPECT_TRUE(Close(At(124, 84), 0xFF0000u));
  EXPECT_EQ(At(22, 50), 0xFFFFFFu);

  // Invalidated, it renders the new colours.
  blend().Invalidate();
  surface.FillPixels(0xFFFFFFFF);
  Draw();
  EXPECT_TRUE(Close(At(70, 50), 0x00FF00u));
}

TEST_F(BlenderDrawTest, HalfUniformTransparencyMixesWithTheBackground) {
  CBlender& b = blend();
  b.Type = BLEND_TRANS_UNIFORM;
  b.Transparency = 0.5f;
  b.Invalidate();
  surface.FillPixels(0xFF0000FFu);  // blue background
  Draw();
  SavePng("blend-uniform");
  const DWORD mixed = At(70, 50);
  EXPECT_NEAR(R(mixed), 128, 2);
  EXPECT_NEAR(G(mixed), 0, 2);
  EXPECT_NEAR(B(mixed), 127, 2);
  EXPECT_EQ(At(10, 50), 0x0000FFu);
  // A combine leaves the cache to be rendered again.
  EXPECT_EQ(b.m_Cache.bValid, 0);

  // Transparency hidden by the view: copied opaque.
  host.view |= VIEW_HIDE_TRANSPARENCY;
  surface.FillPixels(0xFF0000FFu);
  Draw();
  EXPECT_EQ(At(70, 50), 0xFF0000u);
}

TEST_F(BlenderDrawTest, LinearTransparencyFadesThePlainFillFromItsFirstNode) {
  CBlender& b = blend();
  b.Type = 2;
  b.TransparencyStrength = 1;
  b.ControlPoints[1][0] = FPOINT(2, 5);
  b.ControlPoints[1][1] = FPOINT(12, 5);
  b.Invalidate();
  surface.FillPixels(0xFF0000FFu);
  Draw();
  // The background at the first node, the owner's red at the second.
  EXPECT_TRUE(Close(At(20, 50), 0x0000FFu, 8));
  EXPECT_TRUE(Close(At(119, 50), 0xFF0000u, 8));
  const DWORD middle = At(70, 50);
  EXPECT_NEAR(R(middle), 128, 8);
  EXPECT_NEAR(B(middle), 127, 8);
}

TEST_F(BlenderDrawTest, FeatherFadesTheFillTowardsTheOutline) {
  CBlender& b = blend();
  b.Type = BLEND_TRANS_UNIFORM;
  b.Transparency = 0;
  b.SetFeather(0.2f);
  b.Invalidate();
  Draw();
  SavePng("blend-feather");
  ASSERT_NE(b.m_pFeatherBitmap, nullptr);
  EXPECT_EQ(b.m_bFeatherDone, 1);
  // Deep inside the fill is opaque red (uniform 0 keeps 255 of 256).
  EXPECT_LT(G(At(70, 50)), 3);
  // Towards the edge white shows through more and more.
  const int edge = G(At(70, 21));
  const int nearer = G(At(70, 26));
  const int inner = G(At(70, 35));
  EXPECT_GT(edge, 60);
  EXPECT_GT(edge, nearer);
  EXPECT_GT(nearer, inner);
  EXPECT_EQ(R(At(70, 21)), 255);
}

}  // namespace

// Quick copies on the screen: the fill of each copy see-through by
// "Globals.QCTrans" (the graphic's own record untouched), copies outside
// the window left out, and fast copies taken as the pixels of the first
// wholly visible one. At 4 pixels a unit the rectangle covers window
// pixels 8..48 by 68..92, and copies 11 units apart stand at 52, 96, 140
// and 184.
class QuickCopiesDrawTest : public BlenderDrawTest {
 protected:
  class CountingHook : public CDrawHook {
   public:
    void BeforeDraw(CGraphic*) override { ++draws; }
    void AfterDraw(CGraphic*) override {}
    int draws = 0;
  };
  void SetUp() override {
    BlenderDrawTest::SetUp();
    host.Show(surface.GetMemDC(), 0, 0, 4, kW, kH);
    saved_ = Globals.QCTrans;
    g.QuickCopies.SpacingX = 11;
    g.QuickCopies.Point = FPOINT(4, 1);
    g.QuickCopies.Count = 4;
    g.QuickCopies.Activate();
    surface.FillPixels(0xFF0000FFu);  // blue background
    SetDrawHook(&hook);
  }
  void TearDown() override {
    SetDrawHook(nullptr);
    Globals.QCTrans = saved_;
    g_bRenderingForOutput = false;
    BlenderDrawTest::TearDown();
  }
  float saved_ = 0;
  CountingHook hook;
};

TEST_F(QuickCopiesDrawTest, CopiesAreSeeThroughOnTheScreenOnly) {
  const struct {
    const char* what;
    float transparency;
    bool hidden;  // PF6_HIDE_TRANS
    bool output;
    DWORD copy;
  } cases[] = {
      {"half", 0.5f, false, false, 0x800080u},
      {"opaque", 0, false, false, 0xFF0000u},
      {"no opacity left", 1, false, false, 0xFF0000u},
      {"transparency hidden", 0.5f, true, false, 0xFF0000u},
      {"output", 0.5f, false, true, 0xFF0000u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Globals.QCTrans = c.transparency;
    g.Flags6 = c.hidden ? (g.Flags6 | PF6_HIDE_TRANS) : (g.Flags6 & ~PF6_HIDE_TRANS);
    g_bRenderingForOutput = c.output;
    surface.FillPixels(0xFF0000FFu);
    Draw();
    g_bRenderingForOutput = false;
    EXPECT_EQ(At(28, 80), 0xFF0000u);
    for (int x : {72, 116, 160}) EXPECT_TRUE(Close(At(x, 80), c.copy, 3)) << x << " " << At(x, 80);
    // The graphic's own fill record is as it was.
    EXPECT_EQ(blend().Type, 0);
    EXPECT_EQ(blend().GetTransparency(), 0.0f);
    EXPECT_TRUE(g.QuickCopies.IsActive());
  }
}

TEST_F(QuickCopiesDrawTest, CopiesOutsideTheWindowAreLeftOutUnlessForOutput) {
  Globals.QCTrans = 0;
  g.QuickCopies.Point = FPOINT(10, 1);
  g.QuickCopies.Count = 10;
  Draw();
  // The source and the copies at 52, 96, 140 and 184 pixels.
  EXPECT_EQ(hook.draws, 5);
  // The bounds still count every copy.
  EXPECT_NEAR(g.QuickCopies.Bounds.right, 12 + 9 * 11, 1);
  hook.draws = 0;
  g_bRenderingForOutput = true;
  Draw();
  EXPECT_EQ(hook.draws, 10);
}

TEST_F(QuickCopiesDrawTest, FastCopiesTakeThePixelsOfTheFirstWhollyVisibleCopy) {
  Globals.QCTrans = 0.5f;
  g.QuickCopies.SetFlag(QC_FAST, true);
  Draw();
  // The source and the first copy are drawn; the others are its pixels.
  EXPECT_EQ(hook.draws, 2);
  for (int x : {116, 160}) EXPECT_EQ(At(x, 80), At(72, 80)) << x;
  EXPECT_TRUE(Close(At(160, 80), 0x800080u, 3));
  EXPECT_EQ(At(94, 80), 0x0000FFu);
  // For output every copy is drawn.
  hook.draws = 0;
  g_bRenderingForOutput = true;
  Draw();
  EXPECT_EQ(hook.draws, 4);
}
