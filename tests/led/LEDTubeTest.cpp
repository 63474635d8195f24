// The LED tube of a graphic laid with tube modules: segments offset to the
// side, the closed band around a run with its two round caps, the outlines
// and look settings rebuilt from the runs, and the band drawn as an outline
// or as the glowing preview into a surface (pixel probes).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "led/LEDData.h"
#include "led/LEDTubeBuild.h"
#include "led/LEDTubeDraw.h"
#include "led/LEDTubeOutline.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/GlobalSettings.h"

namespace {

LINESEG Segment(float x0, float y0, float x1, float y1) {
  LINESEG s;
  s.InitPoints(FPOINT(x0, y0), FPOINT(x1, y1));
  return s;
}

TEST(LEDTubeOutlineTest, AxisSegmentsMoveExactlyAlongAnAxis) {
  struct Case {
    LINESEG segment;
    float dx, dy;
  };
  // Coordinates that angle arithmetic would not leave exact.
  const float a = 1.1f, b = 7.3f, d = 0.3f;
  const Case cases[] = {
      {Segment(a, b, a + 5, b), 0, d},   // +x: to its left is up
      {Segment(a + 5, b, a, b), 0, -d},  // -x
      {Segment(a, b, a, b + 5), -d, 0},  // +y
      {Segment(a, b + 5, a, b), d, 0},   // -y
  };
  for (const Case& c : cases) {
    const LINESEG moved = OffsetSegment(c.segment, d);
    EXPECT_EQ(moved.start.x, c.segment.start.x + c.dx);
    EXPECT_EQ(moved.start.y, c.segment.start.y + c.dy);
    EXPECT_EQ(moved.end.x, c.segment.end.x + c.dx);
    EXPECT_EQ(moved.end.y, c.segment.end.y + c.dy);
    EXPECT_EQ(moved.angle, c.segment.angle);
  }
  // A diagonal moves a quarter turn left of its direction.
  const LINESEG diagonal = OffsetSegment(Segment(0, 0, 1, 1), 1);
  EXPECT_NEAR(diagonal.start.x, -0.70710678f, 1e-5);
  EXPECT_NEAR(diagonal.start.y, 0.70710678f, 1e-5);
}

TEST(LEDTubeOutlineTest, ThreePointsGiveAClosedBandWithTwoRoundCaps) {
  std::vector<LEDTUBEPOINT> outline;
  BuildTubeOutline(outline, {FPOINT(0, 0), FPOINT(5, 0)}, 1);
  EXPECT_TRUE(outline.empty()) << "two points are one segment: no band";
  BuildTubeOutline(outline, {}, 1);
  EXPECT_TRUE(outline.empty());

  BuildTubeOutline(outline, {FPOINT(0, 0), FPOINT(5, 0), FPOINT(10, 0)}, 1);
  // The start, two left starts, the end cap (21), one right start, the start
  // cap (21).
  ASSERT_EQ(outline.size(), 1u + 2 + 21 + 1 + 21);
  EXPECT_EQ(outline[0].kind, 1);
  for (std::size_t i = 1; i < outline.size(); ++i) EXPECT_EQ(outline[i].kind, 2) << i;
  EXPECT_FLOAT_EQ(outline[0].x, 0);
  EXPECT_FLOAT_EQ(outline[0].y, 0.5f);
  // The end cap runs from the left side round past the run's end to the
  // right side, the start cap round behind its start.
  float maxX = -1e9f, minX = 1e9f;
  for (const LEDTUBEPOINT& p : outline) {
    maxX = std::max(maxX, p.x);
    minX = std::min(minX, p.x);
    EXPECT_LE(std::fabs(p.y), 0.5f + 1e-5f);
  }
  EXPECT_GT(maxX, 10.3f);
  EXPECT_LT(minX, -0.3f);
  const LEDTUBEPOINT& endCapStart = outline[3];
  const LEDTUBEPOINT& endCapEnd = outline[3 + 20];
  EXPECT_FLOAT_EQ(endCapStart.x, 10);
  EXPECT_FLOAT_EQ(endCapStart.y, 0.5f);
  EXPECT_FLOAT_EQ(endCapEnd.x, 10);
  EXPECT_FLOAT_EQ(endCapEnd.y, -0.5f);
  EXPECT_FLOAT_EQ(outline.back().x, 0);
  EXPECT_FLOAT_EQ(outline.back().y, 0.5f);
}

constexpr int kW = 200;
constexpr int kH = 100;
constexpr float kPixelsPerUnit = 10;

class Host : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  CRealWnd window;
};

class LEDTubeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target.Create(kW, kH, 0, "tube"));
    target.FillPixels(0xFF000000);  // opaque black
    window.m_hDC = target.GetMemDC();
    window.m_World.InitLBRT(0, 0, kW / kPixelsPerUnit, kH / kPixelsPerUnit);
    window.m_DevWidth = kW;
    window.m_DevHeight = kH;
    window.m_DevRect = RECT{0, 0, kW, kH};
    window.UpdateMapping();
    graphic.Create(nullptr, nullptr, false);
    graphic.AddRectLoop(0, 10, 20, 0);
    graphic.CalcBoundsFromVectors();
    graphic.LEDParams.Runs = new CLEDRuns;
    savedOutline = Globals.ShowLTOutline;
    savedPreview = Globals.ShowLTPreview;
  }
  void TearDown() override {
    Globals.ShowLTOutline = savedOutline;
    Globals.ShowLTPreview = savedPreview;
  }
  // A run of tube modules 1 wide along the height y, from x0 to x1.
  void AddRun(float y, float x0, float x1, int modules) {
    CLEDRun& run = graphic.LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
    for (int i = 0; i < modules; ++i) {
      CLEDModule m;
      m.x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(modules - 1);
      m.y = y;
      m.Length = 1;
      m.Width = 1;
      m.Color = RGB(0, 0, 255);
      std::strcpy(m.Codes, "TUBE");
      run.AddModule(m);
    }
  }
  DWORD Pixel(int x, int y) { return *target.GetPixelPtrChecked(x, y) & 0xFFFFFF; }
  // The window pixel of a layout point.
  DWORD At(float x, float y) {
    const POINT p = window.RealToWindow(FPOINT(x, y));
    return Pixel(p.x, p.y);
  }
  void Draw(bool outlineOnly) {
    DrawLEDTube(graphic, outlineOnly, target, window, POINT{0, 0});
  }

  CDIBRenderSurface target;
  CRealWnd window;
  CGraphic graphic;
  int savedOutline = 0;
  int savedPreview = 0;
};

TEST_F(LEDTubeTest, TwoRunsGiveTwoClosedOutlinesAndTheDefaultLook) {
  AddRun(3, 2, 18, 5);
  AddRun(7, 2, 18, 5);
  UpdateLEDTube(&graphic, false);
  ASSERT_TRUE(HasLEDTube(graphic));
  for (const auto* list : {&graphic.LEDParams.TubeOutlines->Inner,
                           &graphic.LEDParams.TubeOutlines->Outer})
    EXPECT_EQ(std::count_if(list->begin(), list->end(),
                            [](const LEDTUBEPOINT& p) { return p.kind == 1; }),
              2);
  const LEDTUBE& look = graphic.LEDParams.TubeLook;
  EXPECT_FLOAT_EQ(look.InnerFeather, 0.45f);
  EXPECT_FLOAT_EQ(look.InnerOpacity, 0.95f);
  EXPECT_FLOAT_EQ(look.OuterFeather, 0);
  EXPECT_FLOAT_EQ(look.OuterOpacity, 0.9f);
  EXPECT_FLOAT_EQ(look.OuterGlowOpacity, 0.8f);
  EXPECT_FLOAT_EQ(look.OuterGlowFeather, 5);
  EXPECT_FLOAT_EQ(look.OuterGlowThickness, 1);
  EXPECT_EQ(look.TubeColor, static_cast<DWORD>(RGB(0, 0, 255)));
  EXPECT_EQ(Globals.ShowLTPreview, 1);
  EXPECT_EQ(Globals.ShowLTOutline, 1);

  // Chosen settings stay across rebuilds; InnerFeather 0 brings all seven
  // defaults back.
  graphic.LEDParams.TubeLook.OuterOpacity = 0.2f;
  graphic.LEDParams.TubeLook.OuterGlowFeather = 9;
  UpdateLEDTube(&graphic, true);
  EXPECT_FLOAT_EQ(look.OuterOpacity, 0.2f);
  graphic.LEDParams.TubeLook.InnerFeather = 0;
  UpdateLEDTube(&graphic, true);
  EXPECT_FLOAT_EQ(look.OuterOpacity, 0.9f);
  EXPECT_FLOAT_EQ(look.OuterGlowFeather, 5);
  EXPECT_FLOAT_EQ(look.InnerFeather, 0.45f);
}

TEST_F(LEDTubeTest, OnlyIfPresentLeavesAGraphicWithoutTubeAlone) {
  AddRun(5, 2, 18, 5);
  UpdateLEDTube(&graphic, true);
  EXPECT_EQ(graphic.LEDParams.TubeOutlines, nullptr);
  EXPECT_FALSE(HasLEDTube(graphic));
}

TEST_F(LEDTubeTest, ARunTooShortForAPathGivesNoOutlineAndDrawsNothing) {
  AddRun(5, 10, 10, 1);
  UpdateLEDTube(&graphic, false);
  EXPECT_FALSE(HasLEDTube(graphic));
  Draw(false);
  EXPECT_EQ(Pixel(100, 50), 0u);
}

TEST_F(LEDTubeTest, OutlineOnlyDrawsTheBlackOuterOutlineAlone) {
  target.FillPixels(0xFFFFFFFF);
  AddRun(5, 4, 16, 5);
  UpdateLEDTube(&graphic, false);
  Draw(true);
  // The middle of the band stays white (no core, no tube, no glow); its
  // outer edge 0.6 above the run is drawn black.
  EXPECT_EQ(At(10, 5), 0xFFFFFFu);
  EXPECT_EQ(At(10, 9), 0xFFFFFFu);
  const POINT edge = window.RealToWindow(FPOINT(10, 5.6f));
  bool dark = false;
  for (int dy = -1; dy <= 1; ++dy) dark = dark || (Pixel(edge.x, edge.y + dy) & 0xFF) < 128;
  EXPECT_TRUE(dark);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const DWORD p = Pixel(x, y);
      ASSERT_TRUE((p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 16) & 0xFF))
          << "only grey: no colour at " << x << "," << y;
    }
}

TEST_F(LEDTubeTest, OpacityOneCompositesAtFullStrengthAndZeroLeavesTheTarget) {
  AddRun(5, 4, 16, 5);
  UpdateLEDTube(&graphic, false);
  LEDTUBE& look = graphic.LEDParams.TubeLook;
  look.OuterGlowOpacity = 0;
  look.InnerOpacity = 0;
  look.OuterFeather = 0;
  look.OuterOpacity = 0;
  Draw(false);
  EXPECT_EQ(At(10, 5), 0u) << "all three layers at 0 leave the black target";
  EXPECT_EQ(At(10, 8), 0u);

  look.OuterOpacity = 1;
  Draw(false);
  // The tube's own colour in the band beside the core, the core white.
  const DWORD tube = At(10, 5.45f);
  EXPECT_EQ(tube & 0xFF, 0xFFu) << std::hex << tube;  // blue, full strength
  EXPECT_EQ((tube >> 16) & 0xFF, 0u);
  look.InnerOpacity = 1;
  look.InnerFeather = 0.01f;
  Draw(false);
  EXPECT_EQ(At(10, 5), 0xFFFFFFu);
  EXPECT_EQ(At(10, 9), 0u) << "far outside the band nothing is drawn";
}

}  // namespace
