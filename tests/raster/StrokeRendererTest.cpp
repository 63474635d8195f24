// The stroke renderer on the engine's surface: the least width, the dash
// patterns by route and pen style, contour-cut paths drawn inverted and
// dotted in the clip-path line width, the raster offset, the clip mask,
// the column guard of the prepared stroke cells, the thin outline's
// width, and reference images of a letter's dashed, inverted and
// direction-coloured outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/colormanagement/ICCProfilesList.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/records/StrokeRecord.h"
#include "raster/AGGEngine2.h"
#include "raster/renderers/GraphicStrokeRenderer.h"
#include "raster/MaskBuffer.h"
#include "raster/fills/PixGen.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/graphics/MappingHost.h"
#include "tests/raster/RasterFixtures.h"
#include "tests/support/TestPaths.h"

namespace {

// The layout 0..20 x 0..10 at 10 pixels per unit.
class StrokeHost : public MappingHost {
 public:
  StrokeHost() : MappingHost(0, 0, 20, 10, 200, 100) {}
  WORD GetViewFlags() const override { return flags; }
  WORD flags = kViewShowColors | kViewShowStrokes;
};

constexpr DWORD kWireOutline = 0x100;
constexpr DWORD kWireStroke = 0x1000;
constexpr DWORD kWireContour = 0x4000;

class StrokeRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Globals;
    Globals.PreCalcMode = 0;
    Globals.OptimizedRendering = 0;
    ASSERT_TRUE(display.Create(200, 100, 0, "display"));
    display.FillPixels(0xFFFFFFFFu);
    const float world[4] = {0, 10, 20, 0};
    const int device[4] = {0, 0, 200, 100};
    const int clip[4] = {0, 0, 200, 100};
    engine.PushClip(world, device, clip, 0);
    engine.target = &display;
    g.Create(nullptr, &host, false);
    g.Editor = &host;
    g.scale = 1;
    g.xScale = 1;
    g.Rotation = 0;
    g.Italic = 0;
    g.Shear = 0;
    g.Org = FPOINT(0, 0);
    g.Stroke.Color.InitFromCOLORREF(RGB(0, 0, 0));
    g.Stroke.EndCap = STROKE_CAP_FLAT;
  }
  void TearDown() override { Globals = saved_; }

  // An open horizontal line at device row 50 from device column x0 to x1
  // (layout units are tenths of the columns), stroked width (layout) wide.
  void Line(float x0, float x1, float width) {
    g.AddVector(VEC(VT_START, x0 / 10, 5), true, true, true);
    g.AddVector(VEC(VT_LINE | VT_END, x1 / 10, 5), true, true, true);
    g.CalcBoundsFromVectors();
    g.Stroke.Width = width;
    Prepare();
  }
  void Prepare() {
    g.Type |= EO_REGEN;
    ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
    ScreenDrawNodes(g)->DrawToClipScratch(0);
  }
  int Red(int x, int y) { return (*display.GetPixelPtr(x, y) >> 16) & 0xFF; }
  // The ink of a column: the darkening of each pixel's lowest colour byte
  // summed over its rows, in pixels.
  double Ink(int x) {
    double sum = 0;
    for (int y = 0; y < 100; ++y) {
      const DWORD p = *display.GetPixelPtr(x, y);
      const int low = std::min({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF});
      sum += (255 - low) / 255.0;
    }
    return sum;
  }
  std::vector<DWORD> Pixels() {
    std::vector<DWORD> out;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) out.push_back(*display.GetPixelPtr(x, y));
    return out;
  }
  // The surface is the earlier one moved by (3, -2), away from the edges.
  void ExpectMoved(const std::vector<DWORD>& still) {
    for (int y = 10; y < 90; ++y)
      for (int x = 10; x < 190; ++x)
        ASSERT_EQ(*display.GetPixelPtr(x + 3, y - 2), still[y * 200 + x]) << x << "," << y;
  }
  // The lengths of the inked and clear runs of the columns from x0 to x1,
  // a column inked when its ink is above half the width.
  std::vector<int> Runs(int x0, int x1, double width) {
    std::vector<int> runs;
    bool inked = Ink(x0) > width / 2;
    int length = 0;
    for (int x = x0; x < x1; ++x) {
      const bool now = Ink(x) > width / 2;
      if (now != inked) {
        runs.push_back(length);
        length = 0;
        inked = now;
      }
      ++length;
    }
    return runs;
  }
  void Draw(DWORD mode) { ASSERT_EQ(engine.DrawWireframe(&g, mode, false, 0), 1); }

  GlobalSettingsRecord saved_;
  StrokeHost host;
  CDIBRenderSurface display;
  CAGGEngine2 engine;
  CGraphic g;
};

}  // namespace

// The stroke colour is the engine's pixel of the graphic's stroke colour
// through colour management: under a profile that swaps red and green a red
// stroke shows green, and a graphic with PF6_NO_CM keeps its red.
namespace {
DWORD g_cmOptions = kColorManagedOption;
std::string g_cmWorkspace = "Swapped Primaries";
LONG g_cmIntent = 0;
ColorManagementLayout SwappedLayout() { return {&g_cmOptions, &g_cmWorkspace, &g_cmIntent}; }
}  // namespace

TEST_F(StrokeRendererTest, TheStrokeColourGoesThroughColourManagement) {
  namespace fs = std::filesystem;
  const fs::path root =
      fs::temp_directory_path() / ("lumaform-stroke-icc-" + std::to_string(::getpid()));
  fs::create_directories(root / "color/icc");
  const char* keptDirs = std::getenv("XDG_DATA_DIRS");
  const std::string kept = keptDirs ? keptDirs : "";
  setenv("XDG_DATA_DIRS", root.string().c_str(), 1);
  fs::copy_file(fs::path(FixturesFolder()) / "colour/swapped-primaries.icc",
                root / "color/icc/swapped.icc", fs::copy_options::overwrite_existing);
  CICCProfilesList::Get().Load2();
  Globals.DisplayICMProfile[0] = 0;
  SetColorManagementLayoutSource(&SwappedLayout);

  g.Stroke.Color.InitFromCOLORREF(RGB(255, 0, 0));
  Line(20, 180, 0.4f);  // 4 pixels wide about row 50
  const auto green = [&] { return (*display.GetPixelPtr(100, 50) >> 8) & 0xFF; };
  Draw(kWireStroke);
  EXPECT_GT(green(), 200);
  EXPECT_LT(Red(100, 50), 60);
  g.Flags6 |= PF6_NO_CM;
  display.FillPixels(0xFFFFFFFFu);
  Draw(kWireStroke);
  EXPECT_EQ(Red(100, 50), 255);
  EXPECT_EQ(green(), 0u);

  SetColorManagementLayoutSource(nullptr);
  if (keptDirs)
    setenv("XDG_DATA_DIRS", kept.c_str(), 1);
  else
    unsetenv("XDG_DATA_DIRS");
  std::error_code error;
  fs::remove_all(root, error);
  CICCProfilesList::Get().Load2();
}

TEST_F(StrokeRendererTest, ThinStrokesAreDrawnAtLeastSevenTenthsOfAPixelWide) {
  const struct {
    float width;  // layout units, 10 pixels each
    double drawn;
  } cases[] = {{0.03f, 0.7}, {0.07f, 0.7}, {0.15f, 1.5}, {0.4f, 4.0}};
  Line(20.25f, 180.25f, 0);
  for (const auto& c : cases) {
    display.FillPixels(0xFFFFFFFFu);
    g.Stroke.Width = c.width;
    Prepare();
    Draw(kWireStroke);
    EXPECT_NEAR(Ink(100), c.drawn, 0.05) << c.width;
  }
}

TEST_F(StrokeRendererTest, PenStylesAreDashedByRoute) {
  // A dotted pen (style 2) gives 4 on, 4 off on the compositing route and
  // 8 on, 6 off on the screen; any other pen style 8 / 6 on both. The line
  // starts a quarter pixel into a column and the first dash is half a
  // pixel short, so every edge column is a quarter or three quarters
  // inked.
  Line(20.25f, 180.25f, 0.2f);
  const struct {
    LONG style;
    BYTE compositing;
    int on, off;
  } cases[] = {{2, 1, 4, 4}, {2, 0, 8, 6}, {1, 1, 8, 6}, {1, 0, 8, 6}};
  for (const auto& c : cases) {
    display.FillPixels(0xFFFFFFFFu);
    g.Stroke.Style = c.style;
    engine.renderMode = c.compositing;
    Draw(kWireStroke);
    const std::vector<int> runs = Runs(21, 120, 2);
    ASSERT_GT(runs.size(), 4u) << c.style << " " << int(c.compositing);
    // The first run is the shortened first dash; then gap, dash, gap ...
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
      EXPECT_EQ(runs[i], i % 2 ? c.off : c.on)
          << "run " << i << " style " << c.style << " compositing " << int(c.compositing);
  }
  engine.renderMode = 0;

  // A solid pen is one unbroken stroke on both routes.
  g.Stroke.Style = 0;
  for (BYTE compositing : {BYTE{0}, BYTE{1}}) {
    display.FillPixels(0xFFFFFFFFu);
    engine.renderMode = compositing;
    Draw(kWireStroke);
    EXPECT_TRUE(Runs(21, 120, 2).empty()) << int(compositing);
  }
}

TEST_F(StrokeRendererTest, AContourCutPathIsInvertedDottedInTheClipPathWidth) {
  // The left half of the surface white, the right half black; a red stroke
  // 0.4 px wide of its own.
  for (int y = 0; y < 100; ++y)
    for (int x = 100; x < 200; ++x) *display.GetPixelPtr(x, y) = 0xFF000000u;
  Line(10.25f, 190.25f, 0.04f);
  g.Stroke.Color.InitFromCOLORREF(RGB(255, 0, 0));
  g.Flags4 |= PF4_CONTOURCUTPATH;
  Globals.ClippingPathLineThickness = 6;
  Draw(kWireContour);
  // Fully covered pixels at the middle of the 6-pixel line: white became
  // black and black became 254.
  int white = 255, black = 0;
  for (int x = 10; x < 100; ++x) white = std::min(white, Red(x, 50));
  for (int x = 100; x < 190; ++x) black = std::max(black, Red(x, 50));
  EXPECT_EQ(white, 0);
  EXPECT_EQ(black, 254);
  // Dotted 4 on, 4 off over the white half.
  std::vector<int> runs = Runs(11, 99, 6);
  ASSERT_GT(runs.size(), 4u);
  for (std::size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], 4) << i;

  // A thickness of 0 or below gives 0.8 px.
  for (float thickness : {0.0f, -1.0f}) {
    display.FillPixels(0xFFFFFFFFu);
    Globals.ClippingPathLineThickness = thickness;
    Draw(kWireContour);
    double ink = 0;
    for (int x = 20; x < 100; ++x) ink += Ink(x);
    EXPECT_NEAR(ink / 80, 0.8 / 2, 0.06) << thickness;  // half of the columns inked
  }

  // As a stroke (mode bit 0x1000) the path is drawn as any other: solid,
  // red (the red bytes stay), 0.7 px.
  display.FillPixels(0xFFFFFFFFu);
  Draw(kWireStroke);
  EXPECT_TRUE(Runs(11, 190, 0.7).empty());
  EXPECT_NEAR(Ink(60), 0.7, 0.05);
  for (int y = 0; y < 100; ++y) ASSERT_EQ(Red(60, y), 255) << y;
}

TEST_F(StrokeRendererTest, TheRasterOffsetMovesTheStrokeAndIsTraced) {
  Line(20.25f, 180.25f, 0.3f);
  g.Flags4 |= PF4_CONTOURCUTPATH;
  Globals.ClippingPathLineThickness = 3;
  Draw(kWireContour);
  const std::vector<DWORD> contour = Pixels();

  display.FillPixels(0xFFFFFFFFu);
  g.RasterOffset = POINT{3, -2};
  TraceCapture capture;
  Draw(kWireContour);
  EXPECT_NE(TraceCapture::Connection().find("ren clip xor: "), std::string::npos);
  EXPECT_NE(TraceCapture::Connection().find("  shift 3 -2\n"), std::string::npos)
      << TraceCapture::Connection();
  ExpectMoved(contour);

  // The plain stroke moves too, without that trace.
  display.FillPixels(0xFFFFFFFFu);
  g.Flags4 &= ~PF4_CONTOURCUTPATH;
  g.RasterOffset = POINT{0, 0};
  Draw(kWireStroke);
  const std::vector<DWORD> plain = Pixels();
  EXPECT_NEAR(Ink(100), 3.0, 0.05);
  display.FillPixels(0xFFFFFFFFu);
  g.RasterOffset = POINT{3, -2};
  TraceCapture::Clear();
  Draw(kWireStroke);
  EXPECT_EQ(TraceCapture::Connection().find("ren clip xor"), std::string::npos);
  ExpectMoved(plain);
}

TEST_F(StrokeRendererTest, TheMaskScalesTheStrokeOnItsRowsOnly) {
  // A vertical line 4 px wide at column 50, rows 10 to 90; the mask covers
  // rows 0 to 59, 0 left of column 100 and 255 right of it, and a second
  // line at column 150.
  g.AddVector(VEC(VT_START, 5, 9), true, true, true);
  g.AddVector(VEC(VT_LINE | VT_END, 5, 1), true, true, true);
  g.AddVector(VEC(VT_START, 15, 9), true, true, true);
  g.AddVector(VEC(VT_LINE | VT_END, 15, 1), true, true, true);
  g.CalcBoundsFromVectors();
  g.Stroke.Width = 0.4f;
  Prepare();
  ASSERT_EQ(MaskBuffer::Create(engine.OVE2_MaskBuffer, RECT{0, 0, 200, 60}, 0, "mask"), 1);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) *engine.OVE2_MaskBuffer.GetPixelPtr(x, y) = x < 100 ? 0 : 255;
  for (BYTE compositing : {BYTE{0}, BYTE{1}}) {
    display.FillPixels(0xFFFFFFFFu);
    engine.renderMode = compositing;
    ASSERT_EQ(engine.DrawWireframe(&g, kWireStroke, true, 0), 1);
    EXPECT_EQ(Red(50, 30), 255) << "mask byte 0 leaves the pixel";
    EXPECT_LT(Red(50, 75), 2) << "below the mask the stroke is drawn";
    EXPECT_LT(Red(150, 30), 2) << "mask byte 255";
    EXPECT_LT(Red(150, 75), 2);
  }
}

TEST_F(StrokeRendererTest, PreparedStrokeCellsWiderThanTheGuardDrawNothing) {
  // A line 40,000 columns long: its prepared stroke cells are beyond the
  // guard, and a dashed pen, which strokes into its own outline, still
  // draws.
  Line(-20000, 20000, 0.4f);
  Draw(kWireStroke);
  EXPECT_EQ(Ink(100), 0.0);
  g.Stroke.Style = 1;
  Draw(kWireStroke);
  EXPECT_GT(Ink(100) + Ink(101) + Ink(102) + Ink(103) + Ink(104) + Ink(105) + Ink(106), 3.5);
}

TEST_F(StrokeRendererTest, TheOutlineIsHalfAPixelAtWidthZero) {
  Line(20.25f, 180.25f, 0);
  const struct {
    float width;
    double ink;
  } cases[] = {{0, 0.5}, {2, 2}};
  for (const auto& c : cases) {
    display.FillPixels(0xFFFFFFFFu);
    ASSERT_EQ(engine.DrawWireframe(&g, kWireOutline, false, c.width), 1);
    EXPECT_NEAR(Ink(100), c.ink, 0.15) << c.width;
  }
}

TEST_F(StrokeRendererTest, TheOutlineInAClipsRowsIsThatOfTheWholeOutline) {
  // Loops above the clip's rows, reaching into them by their line's width
  // or not, across them, inside and below: the rows of the clip are drawn
  // as the whole outline draws them, the others not at all.
  auto box = [&](float x0, float y0, float x1, float y1) {  // device pixels
    auto lx = [](float x) { return x / 10; };
    auto ly = [](float y) { return (100 - y) / 10; };
    g.AddVector(VEC(VT_START, lx(x0), ly(y0)), true, true, true);
    g.AddVector(VEC(VT_LINE, lx(x1), ly(y0)), true, true, true);
    g.AddVector(VEC(VT_LINE, lx(x1), ly(y1)), true, true, true);
    g.AddVector(VEC(VT_LINE, lx(x0), ly(y1)), true, true, true);
    g.AddVector(VEC(VT_LINE | VT_END, lx(x0), ly(y0)), true, true, true);
  };
  box(10.5f, 2.25f, 40.5f, 20.75f);    // above, well away
  box(50.25f, 5.5f, 80.5f, 28.5f);     // above, its bottom edge 1.5 rows short
  box(90.75f, 10.25f, 120.5f, 70.5f);  // across
  box(130.5f, 35.5f, 150.25f, 45.5f);  // inside
  box(160.5f, 61.5f, 190.5f, 95.5f);   // below, its top edge 1.5 rows short
  g.CalcBoundsFromVectors();
  g.Stroke.Width = 0.1f;
  Prepare();
  const float world[4] = {0, 10, 20, 0};
  const int device[4] = {0, 0, 200, 100};
  for (const float width : {0.0f, 1.0f, 3.0f, 6.0f}) {
    display.FillPixels(0xFFFFFFFFu);
    ASSERT_EQ(engine.DrawWireframe(&g, kWireOutline, false, width), 1);
    const std::vector<DWORD> whole = Pixels();
    const int clip[4] = {0, 30, 200, 60};
    display.FillPixels(0xFFFFFFFFu);
    engine.PushClip(world, device, clip, 0);
    ASSERT_EQ(engine.DrawWireframe(&g, kWireOutline, false, width), 1);
    engine.PopClip();
    const std::vector<DWORD> rows = Pixels();
    int inked = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * 200 + x;
        const DWORD want = y >= 30 && y < 60 ? whole[i] : 0xFFFFFFFFu;
        ASSERT_EQ(rows[i], want) << "width " << width << " at " << x << "," << y;
        inked += y >= 30 && y < 60 && want != 0xFFFFFFFFu;
      }
    EXPECT_GT(inked, 100) << width;
  }
  // The two loops just short of the rows reach into them at the widest line.
  EXPECT_NE(Pixels()[30 * 200 + 65], 0xFFFFFFFFu);
  EXPECT_NE(Pixels()[59 * 200 + 175], 0xFFFFFFFFu);
}

TEST_F(StrokeRendererTest, WithoutPixelsNothingIsDrawn) {
  Line(20.25f, 180.25f, 0.3f);
  CDIBRenderSurface empty;
  engine.target = &empty;
  EXPECT_EQ(engine.DrawWireframe(&g, kWireStroke, false, 0), 0);
  EXPECT_EQ(engine.DrawWireframe(&g, kWireOutline, false, 0), 0);
  PixGen fill;
  RenderGraphicStroke(engine, g, empty, fill, kWireStroke, false);
}

TEST_F(StrokeRendererTest, ALettersDashedInvertedAndDirectionColouredOutlines) {
  // The letter B at twice its size; the right half of the surface dark
  // blue, so that the inverted outline shows on both.
  AddLetterB(*g.Vecs, FPOINT(0, 0));
  g.CalcBoundsFromVectors();
  g.CalcAllLoopDirections();
  g.scale = 2;
  g.Org = FPOINT(2, 1);
  g.Stroke.Width = 0.08f;
  g.Stroke.EndCap = STROKE_CAP_ROUND;
  auto background = [&] {
    display.FillPixels(0xFFFFFFFFu);
    for (int y = 0; y < 100; ++y)
      for (int x = 70; x < 200; ++x) *display.GetPixelPtr(x, y) = 0xFF203070u;
  };
  const struct {
    const char* name;
    LONG style;
    DWORD pf4;
    WORD view;
    DWORD mode;
  } cases[] = {
      {"outline-dashed", 1, 0, kViewShowColors, kWireStroke},
      {"outline-inverted", 0, PF4_CONTOURCUTPATH, kViewShowColors, kWireContour},
      {"outline-directions", 0, 0, kViewShowLoopDir, kWireOutline},
  };
  Globals.ClippingPathLineThickness = 1.5f;
  for (const auto& c : cases) {
    background();
    g.Stroke.Style = c.style;
    g.Flags4 = (g.Flags4 & ~PF4_CONTOURCUTPATH) | c.pf4;
    host.flags = c.view;
    Prepare();
    ASSERT_EQ(engine.DrawWireframe(&g, c.mode, false, 1), 1);
    CompareWithFixture(ToImage(display), c.name, 2);
  }
}

TEST_F(StrokeRendererTest, AClipPathIsDashedBlueOrInvertedUnlessItClipsWithinItsGroup) {
  // A black stroke of its own, 0.4 px; the clip-path width 3 px.
  Line(20.25f, 180.25f, 0.04f);
  g.SetClipPath(true);
  Globals.ClippingPathLineThickness = 3;
  const struct {
    WORD view;
    bool inGroup;
    BYTE compositing;
    DWORD centre;  // the pixel on the line inside a dash, B G R A
    bool dashed;
  } cases[] = {
      {kViewShowStrokes, false, 0, 0xFF000000u, true},  // inverted white
      {kViewShowStrokes, false, 1, 0xFF0000FFu, true},  // blue
      {kViewShowColors, false, 0, 0xFF000000u, true},   // no group: shown
      {kViewShowStrokes, true, 0, 0xFF000000u, true},   // fills not shown
      {kViewShowColors, true, 1, 0xFF000000u, false},   // black, its own width
  };
  CGraphic group;
  for (const auto& c : cases) {
    display.FillPixels(0xFFFFFFFFu);
    host.flags = c.view;
    g.OwnerGroup = c.inGroup ? &group : nullptr;
    engine.renderMode = c.compositing;
    Draw(kWireStroke);
    const std::vector<int> runs = Runs(21, 180, c.dashed ? 3 : 0.7);
    if (c.dashed) {
      ASSERT_GT(runs.size(), 4u) << c.view << " " << c.inGroup;
      for (std::size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i], i % 2 ? 6 : 8) << i;
      // The first whole dash: columns 21 + runs[0] + runs[1] on.
      const int x = 21 + runs[0] + runs[1] + 2;
      EXPECT_EQ(*display.GetPixelPtr(x, 50), c.centre) << std::hex << *display.GetPixelPtr(x, 50);
      EXPECT_NEAR(Ink(x), 3.0, 0.05);
    } else {
      EXPECT_TRUE(runs.empty());
      EXPECT_NEAR(Ink(100), 0.7, 0.05);
    }
  }
  g.OwnerGroup = nullptr;
}

TEST_F(StrokeRendererTest, AFastDrawReachesTheStrokeModesAndTheOtherPaintFlagsDoNot) {
  Line(10.25f, 190.25f, 0.04f);
  g.Stroke.Color.InitFromCOLORREF(RGB(255, 0, 0));
  // A paint that also redraws the scroll bars, or shows loop directions,
  // strokes as any other.
  for (const DWORD paint : {DE_DRAWSCROLLBARS, DE_SHOWLOOPDIRS}) {
    display.FillPixels(0xFFFFFFFFu);
    ASSERT_EQ(engine.DrawGraphic(&g, paint), 1);
    EXPECT_TRUE(Runs(11, 190, 0.7).empty()) << paint;
    EXPECT_EQ(Red(60, 50), 255) << paint;
  }
  // Asked of the renderer, DE_DRAWSCROLLBARS is dark grey, 1 px, dashed 8/6.
  display.FillPixels(0xFFFFFFFFu);
  ASSERT_EQ(engine.DrawWireframe(&g, kWireStroke, false, 0, DE_DRAWSCROLLBARS), 1);
  std::vector<int> runs = Runs(11, 189, 1);
  ASSERT_GT(runs.size(), 4u);
  EXPECT_EQ(runs[1] + runs[2], 14);
  EXPECT_TRUE(runs[1] == 8 || runs[2] == 8);
  // The line lies on the border of rows 49 and 50: half of each, grey.
  int inked = 0, darkest = 255;
  for (int x = 11; x < 189; ++x) {
    if (Ink(x) < 0.5) continue;
    ++inked;
    const DWORD p = *display.GetPixelPtr(x, 50);
    ASSERT_EQ(p & 0xFF, (p >> 16) & 0xFF) << x;
    darkest = std::min(darkest, static_cast<int>(p & 0xFF));
  }
  EXPECT_GT(inked, 60);
  EXPECT_NEAR(darkest, (255 + 0x32) / 2, 3);
  // DE_SHOWLOOPDIRS asked of the renderer: 2 px, inverted: the white page
  // turns black.
  display.FillPixels(0xFFFFFFFFu);
  ASSERT_EQ(engine.DrawWireframe(&g, kWireStroke, false, 0, DE_SHOWLOOPDIRS), 1);
  int lowest = 255;
  for (int x = 11; x < 189; ++x) lowest = std::min(lowest, Red(x, 50));
  EXPECT_EQ(lowest, 0);
  // DE_FASTDRAW from the paint: a contour-cut path in its own colour and
  // width, solid.
  g.Flags4 |= PF4_CONTOURCUTPATH;
  display.FillPixels(0xFFFFFFFFu);
  ASSERT_EQ(engine.DrawGraphic(&g, DE_FASTDRAW), 1);
  EXPECT_TRUE(Runs(11, 190, 0.7).empty());
  for (int y = 0; y < 100; ++y) ASSERT_EQ(Red(60, y), 255) << y;
}

TEST_F(StrokeRendererTest, ANodeArrayStrokesStraightIntoASurface) {
  // A closed square over device columns and rows 40 to 80, stroked 4 px
  // wide in blue, inside the clip only.
  g.AddRectLoop(4, 6, 8, 2);
  g.CalcBoundsFromVectors();
  Prepare();
  const int clip[4] = {0, 0, 70, 100};
  engine.state.clip[2] = clip[2];
  ScreenDrawNodes(g)->RenderStroke(RGB(0, 0, 255), display, engine.state, 4);
  auto pixel = [&](int x, int y) { return *display.GetPixelPtr(x, y) & 0xFFFFFF; };
  EXPECT_EQ(pixel(40, 60), 0x0000FFu) << "the left side, blue";
  EXPECT_EQ(pixel(55, 40), 0x0000FFu) << "the top side";
  EXPECT_EQ(pixel(60, 60), 0xFFFFFFu) << "inside the square";
  EXPECT_EQ(pixel(80, 60), 0xFFFFFFu) << "right of the clip";
  EXPECT_EQ(pixel(20, 60), 0xFFFFFFu);
}
