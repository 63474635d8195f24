// Placed modules and their wires drawn on an image device context, checked
// by probing its pixels: the module drawing's renderers with their drawn
// points kept between draws, the module drawing of a graphic on the screen,
// into bitmaps and into report images, and the wires between modules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "led/modules/LEDDrawCounters.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr int kW = 200;
constexpr int kH = 100;
constexpr float kPixelsPerUnit = 20;
constexpr COLORREF kBlue = RGB(0, 0, 255);

// An editor window showing the layout from (0, 0) at 20 pixels per unit.
class Host : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return 0x102; }
  CRealWnd window;
};

// A pixel as a colour (0x00BBGGRR).
COLORREF AsColour(DWORD pixel) {
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

bool Near(COLORREF a, COLORREF b, int tolerance = 12) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

std::string Hex(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
  return text;
}

class LEDDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(surface.Create(kW, kH, 0, "leddraw"));
    Clear();
    host.window.m_hDC = surface.GetMemDC();
    host.window.m_World.InitLBRT(0, 0, kW / kPixelsPerUnit, kH / kPixelsPerUnit);
    host.window.m_DevWidth = kW;
    host.window.m_DevHeight = kH;
    host.window.m_DevRect = RECT{0, 0, kW, kH};
    host.window.m_ViewFlags = 0x102;  // in colour
    host.window.UpdateMapping();
    graphic.Create(nullptr, &host, false);
    graphic.Editor = &host;
    CRealWnd::RenderToBitmapMode = 0;
    CRealWnd::UpdateRect = RECT{0, 0, kW, kH};
    GetLEDDrawCounters() = LEDDRAWCOUNTERS{};
    CLEDModuleDrawingCache::Global().Clear();
  }
  void TearDown() override {
    CRealWnd::RenderToBitmapMode = 0;
    CRealWnd::UpdateRect = RECT{0, 0, 0, 0};
    delete graphic.LEDParams.Runs;
    graphic.LEDParams.Runs = nullptr;
  }
  void Clear() { surface.FillPixels(0xFFFFFFFF); }
  HDC DC() { return surface.GetMemDC(); }
  // The colour at a layout point.
  COLORREF At(float x, float y) {
    const POINT p = host.window.RealToWindow(FPOINT(x, y));
    return Pixel(p.x, p.y);
  }
  COLORREF Pixel(int x, int y) { return AsColour(*surface.GetPixelPtrChecked(x, y)); }
  // The ink (255 less the channel, summed) down the column through the
  // rows: about the line width times its darkness for a line across it.
  int InkDown(int x, int top, int bottom, int channel = 1) {
    int ink = 0;
    for (int y = top; y <= bottom; ++y) {
      const COLORREF c = Pixel(x, y);
      const int v = channel == 0 ? GetRValue(c) : channel == 1 ? GetGValue(c) : GetBValue(c);
      ink += 255 - v;
    }
    return ink;
  }
  int InkAcross(int y, int left, int right) {
    int ink = 0;
    for (int x = left; x <= right; ++x) ink += 255 - GetGValue(Pixel(x, y));
    return ink;
  }
  // A module of the size at the point, heading along +x.
  static CLEDModule Placed(float x, float y, float length, float width, COLORREF colour) {
    CLEDModule m;
    m.x = x;
    m.y = y;
    m.Length = length;
    m.Width = width;
    m.Color = colour;
    m.Max_Center_To_Center = 2;
    std::strcpy(m.Brand, "TESTLED");
    std::strcpy(m.Module_Name, "Cell");
    std::strcpy(m.Part_Number, "C-1");
    return m;
  }
  CLEDRuns& Runs() {
    if (!graphic.LEDParams.Runs) graphic.LEDParams.Runs = new CLEDRuns;
    return *graphic.LEDParams.Runs;
  }
  // A run of modules of length 1 and width 0.5 at the x positions on
  // y = 2.5, with its power supply when watts is not 0.
  CLEDRun& AddRun(std::initializer_list<float> xs, float watts = 0, bool selected = false) {
    CLEDRun& run = Runs().AddRun(std::make_unique<CLEDRun>());
    for (float x : xs) run.AddModule(Placed(x, 2.5f, 1, 0.5f, kBlue));
    run.MarkStartModule(true);
    run.PowerSupply.Watts = watts;
    if (selected) run.PowerSupply.Flags |= PSF_SELECTED;
    return run;
  }

  CDIBRenderSurface surface;
  Host host;
  CGraphic graphic;
};

}  // namespace

// ---- The anti-aliased renderer.

TEST_F(LEDDrawingTest, AModuleUnderFivePixelsIsATwoPixelSquare) {
  CLEDModuleDrawing drawing;
  CLEDModule m = Placed(5, 2.5f, 0.2f, 0.15f, kBlue);  // 4 by 3 pixels
  drawing.MakeDefault(m);
  m.ModuleDrawing = &drawing;
  EXPECT_TRUE(m.DrawDrawingAA(DC(), &graphic, false, nullptr, 0.3f, false, nullptr));
  EXPECT_EQ(Pixel(99, 49), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(100, 50), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(101, 50), RGB(255, 255, 255));
  EXPECT_EQ(Pixel(98, 50), RGB(255, 255, 255));
  EXPECT_TRUE(m.Points.empty()) << "no drawn points for a square";
}

TEST_F(LEDDrawingTest, MarksTakeTheModuleColourAndSelectedModulesAreOutlinedOnly) {
  // A 4 by 2 module with one LED: its mark is 0.5 (10 pixels) square.
  CLEDModuleDrawing drawing;
  CLEDModule m = Placed(5, 2.5f, 4, 2, kBlue);
  drawing.MakeDefault(m);
  m.ModuleDrawing = &drawing;
  ASSERT_TRUE(m.DrawDrawingAA(DC(), &graphic, false, nullptr, 1.0f, false, nullptr));
  EXPECT_TRUE(Near(At(5, 2.5f), kBlue)) << Hex(At(5, 2.5f));
  EXPECT_TRUE(Near(At(3.5f, 2.5f), RGB(255, 255, 255))) << "the body is outlined only";
  EXPECT_LT(GetGValue(Pixel(60, 40)), 200) << "the body's left edge is drawn";

  Clear();
  ASSERT_TRUE(m.DrawDrawingAA(DC(), &graphic, true, nullptr, 1.0f, false, nullptr));
  EXPECT_TRUE(Near(At(5, 2.5f), RGB(255, 255, 255))) << Hex(At(5, 2.5f));
  // The mark's left edge (x = 95) in the selected pen, 0x969696.
  EXPECT_LT(GetRValue(Pixel(95, 50)), 230);
  EXPECT_EQ(GetRValue(Pixel(95, 50)), GetBValue(Pixel(95, 50))) << "grey, not the module colour";
}

TEST_F(LEDDrawingTest, LightFiguresAreOutlinedAndOthersFilledOnly) {
  struct Case {
    COLORREF colour;
    bool own;  // the caller's graphics object
    bool outlined;
    int maxEdge;  // the darkest the edge may be when outlined
  };
  const Case cases[] = {
      {RGB(255, 255, 255), false, true, 120},  // the pen, 0x1E1E1E
      {RGB(255, 255, 255), true, true, 200},   // grey 180
      {RGB(201, 201, 200), false, false, 0},
      {RGB(201, 201, 200), true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.colour) + (c.own ? " with the caller's graphics" : ""));
    Clear();
    CLEDModuleDrawing drawing;
    CLEDModule m = Placed(5, 2.5f, 4, 2, c.colour);
    drawing.MakeDefault(m);
    m.ModuleDrawing = &drawing;
    Gdiplus::Graphics graphics(DC());
    ASSERT_TRUE(
        m.DrawDrawingAA(DC(), &graphic, false, nullptr, 2.0f, false, c.own ? &graphics : nullptr));
    EXPECT_TRUE(Near(At(5, 2.5f), c.colour)) << Hex(At(5, 2.5f));
    const int edge = GetGValue(Pixel(95, 50));
    if (c.outlined)
      EXPECT_LT(edge, c.maxEdge);
    else
      EXPECT_GE(edge, 195);
  }
}

TEST_F(LEDDrawingTest, WithTheCallersGraphicsFiguresAreFilledByDescendingColour) {
  // Two overlapping squares: 0x0000FF first in the drawing, 0xFF0000 after.
  CLEDModuleDrawing drawing;
  const DWORD red = 0x0000FF, blue = 0xFF0000;
  const auto square = [&](float cx, DWORD colour) {
    VEC start(VT_START | VT_NEWCOLOR, cx - 0.5f, -0.5f);
    start.SetColor(colour);
    drawing.Outline.Add(start);
    drawing.Outline.Add(VEC(VT_LINE, cx - 0.5f, 0.5f));
    drawing.Outline.Add(VEC(VT_LINE, cx + 0.5f, 0.5f));
    drawing.Outline.Add(VEC(VT_LINE, cx + 0.5f, -0.5f));
    drawing.Outline.Add(VEC(VT_LINE | VT_END, cx - 0.5f, -0.5f));
  };
  square(-0.25f, red);
  square(0.25f, blue);
  drawing.DisplayOutline = drawing.Outline;
  drawing.WireIn = FPOINT(-1, 0);
  drawing.WireOut = FPOINT(1, 0);
  for (bool own : {false, true}) {
    SCOPED_TRACE(own ? "caller's graphics" : "own graphics");
    Clear();
    CLEDModule m = Placed(5, 2.5f, 2, 1, kBlue);
    m.ModuleDrawing = &drawing;
    Gdiplus::Graphics graphics(DC());
    ASSERT_TRUE(
        m.DrawDrawingAA(DC(), &graphic, false, nullptr, 0.3f, false, own ? &graphics : nullptr));
    // Where they overlap, the figure filled last shows.
    EXPECT_TRUE(Near(At(5, 2.5f), own ? RGB(255, 0, 0) : RGB(0, 0, 255))) << Hex(At(5, 2.5f));
  }
}

TEST_F(LEDDrawingTest, SelectedModulesDrawTheirPenWider) {
  struct Case {
    float given;
    int expectedWidth;
  };
  for (const Case& c : {Case{0.3f, 2}, Case{0.5f, 1}, Case{1.0f, 2}}) {
    SCOPED_TRACE(c.given);
    Clear();
    CLEDModuleDrawing drawing;
    CLEDModule m = Placed(5, 2.5f, 4, 2, kBlue);
    drawing.MakeDefault(m);
    m.ModuleDrawing = &drawing;
    m.SetSelected(true);
    ASSERT_TRUE(m.DrawDrawingAA(DC(), &graphic, false, nullptr, c.given, false, nullptr));
    // Across the body's left edge (x = 60), below the mark.
    const int ink = InkAcross(35, 55, 65);
    const int expected = c.expectedWidth * (255 - 0x1E);
    EXPECT_NEAR(ink, expected, expected / 4);
  }
}

TEST_F(LEDDrawingTest, DrawnPointsAreShiftedOnAMoveRebuiltOnATurnAndKeptOutsideTheUpdate) {
  CLEDModuleDrawing drawing;
  CLEDModule m = Placed(5, 2.5f, 4, 2, kBlue);
  drawing.MakeDefault(m);
  m.ModuleDrawing = &drawing;
  LEDDRAWCOUNTERS& counters = GetLEDDrawCounters();
  ASSERT_TRUE(m.DrawDrawingAA(DC(), &graphic, false, nullptr, 1, false, nullptr));
  EXPECT_EQ(counters.rebuilds, 1);
  // Unchanged: drawn from the kept points.
  ASSERT_TRUE(m.DrawDrawingAA(DC(), &graphic, false, nullptr, 1, false, nullptr));
  EXPECT_EQ(counters.rebuilds, 1);
  EXPECT_EQ(counters.shifts, 0);

  // Moved: shifted, and drawn at the new place.
  Clear();
  m.x = 3;
  ASSERT_TRUE(m.DrawDrawingAA(DC(), &graphic, false, nullptr, 1, false, nullptr));
  EXPECT_EQ(counters.rebuilds, 1);
  EXPECT_EQ(counters.shifts, 1);
  EXPECT_TRUE(Near(At(3, 2.5f), kBlue));
  EXPECT_TRUE(Near(At(6, 2.5f), RGB(255, 255, 255)));
  EXPECT_NEAR(m.Points[0].x, 1, 1e-5) << "the body's start, 2 left of the centre";

  // Turned a quarter: built again; the mark stays at the centre and the
  // body now stands upright.
  Clear();
  m.forward_angle = 1.5707963267948966;
  ASSERT_TRUE(m.DrawDrawingAA(DC(), &graphic, false, nullptr, 1, false, nullptr));
  EXPECT_EQ(counters.rebuilds, 2);
  EXPECT_NEAR(m.Points[0].x, 4, 1e-5);
  EXPECT_NEAR(m.Points[0].y, 0.5f, 1e-5);
  EXPECT_TRUE(Near(At(3, 2.5f), kBlue));
  EXPECT_TRUE(Near(At(3, 4), RGB(255, 255, 255)));
  EXPECT_LT(GetGValue(At(4, 4)), 200) << "the upright body's right side";
  EXPECT_NEAR(m.Sides[0].start.x, 4, 1e-5) << "the sides follow the drawing";

  // Moved to where the update rectangle does not reach: not drawn, and
  // the kept points stay as they were.
  Clear();
  CRealWnd::UpdateRect = RECT{0, 0, 20, 20};
  const FPOINT before = m.Points[0];
  const FPOINT drawnAt = m.DrawnPoint;
  m.x = 7;
  EXPECT_FALSE(m.DrawDrawingAA(DC(), &graphic, false, nullptr, 1, false, nullptr));
  EXPECT_EQ(m.Points[0], before);
  EXPECT_EQ(m.DrawnPoint, drawnAt);
  EXPECT_TRUE(Near(At(7, 2.5f), RGB(255, 255, 255)));
  // Painted where it now is, it is shifted there.
  CRealWnd::UpdateRect = RECT{0, 0, kW, kH};
  EXPECT_TRUE(m.DrawDrawingAA(DC(), &graphic, false, nullptr, 1, false, nullptr));
  EXPECT_TRUE(Near(At(7, 2.5f), kBlue));
  EXPECT_EQ(counters.shifts, 2);
}

// A module made as a copy of a drawn one (as a run's modules are made from
// the tool's module) and set down elsewhere is drawn where it stands, and
// its sides follow: placing it took its bounds and sides from its outline
// there, which must not be shifted by the copy's move once more.
TEST_F(LEDDrawingTest, ACopyOfADrawnModulePlacedElsewhereIsDrawnThere) {
  CLEDModuleDrawing drawing;
  CLEDModule shown = Placed(2, 2.5f, 1, 0.5f, kBlue);
  shown.flags |= LED_MOD_RECT;
  drawing.MakeDefault(shown);
  shown.ModuleDrawing = &drawing;
  ASSERT_TRUE(shown.DrawDrawingAA(DC(), &graphic, false, nullptr, 1, false, nullptr));
  for (float x : {4.0f, 7.0f, 9.0f}) {
    SCOPED_TRACE(x);
    Clear();
    CLEDModule copy = shown;
    copy.SetPlacement(FPOINT(x, 2.5f), 1, 0, 0, nullptr);
    EXPECT_TRUE(copy.DrawDrawingAA(DC(), &graphic, false, nullptr, 1, false, nullptr));
    EXPECT_TRUE(Near(At(x, 2.5f), kBlue)) << Hex(At(x, 2.5f));
    const POINT centre = host.window.RealToWindow(FPOINT(x, 2.5f));
    EXPECT_LT(copy.DrawnRect.left, centre.x);
    EXPECT_GT(copy.DrawnRect.right, centre.x);
    EXPECT_NEAR(copy.Sides[0].start.x, x - 0.5f, 1e-4) << "the sides at the new place";
  }
}

// ---- The module drawing of a graphic.

TEST_F(LEDDrawingTest, AGDIDrawLeavesNoPointsTheScreenDrawTrusts) {
  AddRun({5});
  CLEDModule& m = *Runs().GetAt(0)->GetModule(0);
  m.Length = 4;
  m.Width = 2;
  // Into a bitmap: through GDI, the module's drawing looked up (the
  // default one: no drawing file exists).
  CRealWnd::RenderToBitmapMode = 1;
  graphic.DrawLEDModulesOnDemand(DC(), false);
  ASSERT_NE(m.ModuleDrawing, nullptr);
  EXPECT_TRUE(Near(At(5, 2.5f), kBlue));
  EXPECT_LT(GetGValue(Pixel(60, 40)), 100) << "the body's outline";
  EXPECT_EQ(m.DrawnForwardAngle, LEDMODULE_STALE_ANGLE);
  // Then on the screen: the points are built again.
  Clear();
  CRealWnd::RenderToBitmapMode = 0;
  const int rebuilds = GetLEDDrawCounters().rebuilds;
  graphic.DrawLEDModulesOnDemand(DC(), false);
  EXPECT_EQ(GetLEDDrawCounters().rebuilds, rebuilds + 1);
  EXPECT_TRUE(Near(At(5, 2.5f), kBlue));
  EXPECT_EQ(m.DrawnForwardAngle, 0);
}

TEST_F(LEDDrawingTest, ReportImagesAndSwitchedOffDrawingsShowPlainBodies) {
  AddRun({5});
  CLEDModule& m = *Runs().GetAt(0)->GetModule(0);
  m.Length = 4;
  m.Width = 2;
  struct Case {
    int mode;
    int showDrawings;
    bool body;  // the whole body in the module's colour
  };
  const int shown = Globals.ShowModuleDrawings;
  for (const Case& c :
       {Case{100, 1, true}, Case{1, 1, false}, Case{0, 0, true}, Case{0, 1, false}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", drawings " + std::to_string(c.showDrawings));
    Clear();
    CRealWnd::RenderToBitmapMode = c.mode;
    Globals.ShowModuleDrawings = c.showDrawings;
    graphic.DrawLEDModulesOnDemand(DC(), false);
    EXPECT_TRUE(Near(At(5, 2.5f), kBlue));
    EXPECT_EQ(Near(At(3.5f, 2.5f), kBlue), c.body) << Hex(At(3.5f, 2.5f));
  }
  Globals.ShowModuleDrawings = shown;
}

// ---- Wires.

TEST_F(LEDDrawingTest, WireColoursAndWidthsFollowTheRunsSupply) {
  struct Case {
    const char* name;
    float watts;
    bool selected;
    float secondX;  // 3.5 fits the wire, 8 does not
    COLORREF colour;
    int width;
    int channel;
  };
  const Case cases[] = {
      {"no supply", 0, false, 4, RGB(180, 180, 180), 2, 1},
      {"a supply", 60, false, 4, RGB(130, 130, 130), 3, 1},
      {"a selected supply", 60, true, 4, RGB(0, 0, 0), 4, 1},
      {"failed", 0, false, 8, RGB(220, 0, 0), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    delete graphic.LEDParams.Runs;
    graphic.LEDParams.Runs = nullptr;
    AddRun({2, c.secondX}, c.watts, c.selected);
    graphic.DrawAccurateLEDWires(DC(), false, false);
    // The wire runs along y = 2.5 (row 50) from x = 2.5 to the next
    // module's entry; probe it at x = 3.
    const int ink = InkDown(60, 40, 60, c.channel);
    const int darkness = 255 - GetGValue(c.colour);
    EXPECT_NEAR(ink, c.width * darkness, c.width * darkness / 4 + 20);
    // The darkest row of the wire shows its colour.
    int row = 45;
    for (int y = 45; y <= 55; ++y)
      if (GetGValue(Pixel(60, y)) < GetGValue(Pixel(60, row))) row = y;
    if (c.width >= 2) {
      EXPECT_TRUE(Near(Pixel(60, row), c.colour, 20)) << Hex(Pixel(60, row));
    } else {
      EXPECT_GT(GetRValue(Pixel(60, row)), GetGValue(Pixel(60, row)) + 40) << "red";
    }
  }
}

TEST_F(LEDDrawingTest, NoWireAcrossRunsOrSuppliesAndStubsOnSingleModuleRuns) {
  // Two runs of two modules: wires within each, none between them.
  AddRun({2, 4});
  AddRun({6, 8});
  graphic.DrawAccurateLEDWires(DC(), false, false);
  EXPECT_GT(InkDown(60, 40, 60), 100) << "within the first run";
  EXPECT_GT(InkDown(140, 40, 60), 100) << "within the second run";
  EXPECT_EQ(InkDown(100, 40, 60), 0) << "between the runs";

  // Modules of one run on different supplies: no wire.
  Clear();
  delete graphic.LEDParams.Runs;
  graphic.LEDParams.Runs = nullptr;
  CLEDRun& run = AddRun({2, 4});
  run.GetModule(0)->PowerSupply.Watts = 60;
  run.GetModule(0)->PowerSupply.Color = RGB(1, 0, 0);
  run.GetModule(1)->PowerSupply.Watts = 60;
  run.GetModule(1)->PowerSupply.Color = RGB(2, 0, 0);
  graphic.DrawAccurateLEDWires(DC(), false, false);
  EXPECT_EQ(InkDown(60, 40, 60), 0);

  // A module alone on its run: four stubs of its width (10 pixels), black
  // and 3 wide with a selected supply, grey 128 and 2 wide with one, none
  // without.
  struct Case {
    float watts;
    bool selected;
    int ink;
  };
  for (const Case& c : {Case{60, true, 3 * 255}, Case{60, false, 2 * 127}, Case{0, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.watts) + (c.selected ? " selected" : ""));
    Clear();
    delete graphic.LEDParams.Runs;
    graphic.LEDParams.Runs = nullptr;
    AddRun({5}, c.watts, c.selected);
    graphic.DrawAccurateLEDWires(DC(), false, false);
    // The entry stub from x = 4.5 back to 4 (pixels 80 to 90), the exit
    // stub from 5.5 to 6 (110 to 120).
    EXPECT_NEAR(InkDown(85, 40, 60), c.ink, c.ink / 4 + 10);
    EXPECT_NEAR(InkDown(115, 40, 60), c.ink, c.ink / 4 + 10);
    EXPECT_EQ(InkDown(75, 40, 60), 0) << "a stub is the module's width long";
  }
}

TEST_F(LEDDrawingTest, DevicesDrawWiresOnlyWhileMetafilesIncludeThem) {
  const int include = Globals.IncludeWiresInMetaFiles;
  AddRun({2, 4});
  AddRun({7}, 60, false);
  for (int on : {1, 0}) {
    SCOPED_TRACE(on);
    Clear();
    Globals.IncludeWiresInMetaFiles = on;
    graphic.DrawAccurateLEDWires(DC(), false, true);
    if (on)
      EXPECT_GT(InkDown(60, 40, 60), 100) << "the fitted wire";
    else
      EXPECT_EQ(InkDown(60, 40, 60), 0) << "no fitted wire";
    EXPECT_GT(InkDown(125, 40, 60), 100) << "the stubs are drawn";
  }
  Globals.IncludeWiresInMetaFiles = include;
}
