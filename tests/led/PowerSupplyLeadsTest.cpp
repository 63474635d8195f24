// The leads from runs to their power supplies: their shapes (the nearer end
// module, the arrival side, the square corner), drawn on an image device
// context and probed pixel by pixel; detaching a supply from runs and
// modules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "core/GeomConstants.h"
#include "geometry/curves/lineseg.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "render/DIBRenderSurface.h"
#include "render/ScreenDrawingEngine.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The leads alone, while the screen shows them.
void DrawLeads(CGraphic& letter, HDC dc) {
  LEDOVERLAY leads;
  leads.supplyLeads = ScreenLEDOverlay().supplyLeads;
  DrawLEDOverlay(letter, dc, leads);
}

constexpr int kW = 200;
constexpr int kH = 200;
constexpr float kPixelsPerUnit = 20;

class Host : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return 0x102; }
  CRealWnd window;
};

COLORREF AsColour(DWORD pixel) {
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

class PowerSupplyLeadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_[0] = Globals.StraightPSWires;
    saved_[1] = Globals.ThickerPSWires;
    saved_[2] = Globals.ShowPowerSupplyWires;
    saved_[3] = Globals.ShowPowerSupplyDataBoxes;
    ASSERT_TRUE(surface.Create(kW, kH, 0, "psleads"));
    surface.FillPixels(0xFFFFFFFF);
    host.window.m_hDC = surface.GetMemDC();
    host.window.m_World.InitLBRT(0, 0, kW / kPixelsPerUnit, kH / kPixelsPerUnit);
    host.window.m_DevWidth = kW;
    host.window.m_DevHeight = kH;
    host.window.m_DevRect = RECT{0, 0, kW, kH};
    host.window.m_ViewFlags = 0x102;
    host.window.UpdateMapping();
    letter.Create(nullptr, &host, false);
    letter.Editor = &host;
    // A 2 x 1 supply at (6..8, 7..8) with a 2 x 1 data box above it.
    Globals.ShowPowerSupplyDataBoxes = 0;
    supply.Create(nullptr, &host, false);
    supply.Editor = &host;
    supply.AddRectLoop(6, 8, 8, 7);
    supply.CalcBoundsFromVectors();
    supply.Flags2 |= kPowerSupplyGraphicFlag;
    CLEDPowerSupply& record = supply.LEDParams.PowerSupply;
    record.Watts = 60;
    record.Long_Dimension = 2;
    record.Short_Dimension = 1;
    record.Link = {41, 1};
    letter.LEDParams.Runs = new CLEDRuns;
  }
  void TearDown() override {
    Globals.StraightPSWires = saved_[0];
    Globals.ThickerPSWires = saved_[1];
    Globals.ShowPowerSupplyWires = saved_[2];
    Globals.ShowPowerSupplyDataBoxes = saved_[3];
    delete letter.LEDParams.Runs;
    letter.LEDParams.Runs = nullptr;
  }
  static CLEDModule Placed(float x, float y) {
    CLEDModule m;
    m.x = x;
    m.y = y;
    m.Length = 0.5f;
    m.Width = 0.25f;
    m.Max_Center_To_Center = 2;
    m.Watts = 2;
    std::strcpy(m.Brand, "TESTLED");
    std::strcpy(m.Module_Name, "Cell");
    std::strcpy(m.Part_Number, "C-1");
    return m;
  }
  CLEDRun& AddRun(std::initializer_list<FPOINT> at) {
    CLEDRun& run = letter.LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
    for (const FPOINT& p : at) run.AddModule(Placed(p.x, p.y));
    run.MarkStartModule(true);
    return run;
  }
  COLORREF At(const FPOINT& p) {
    const POINT d = host.window.RealToWindow(p);
    return AsColour(*surface.GetPixelPtrChecked(d.x, d.y));
  }
  // The pixels of the colour across row y from x0 to x1.
  int CountInRow(int y, int x0, int x1, COLORREF colour) {
    int n = 0;
    for (int x = x0; x <= x1; ++x)
      if (AsColour(*surface.GetPixelPtrChecked(x, y)) == colour) ++n;
    return n;
  }
  // Some pixel of the colour within one pixel of the layout point.
  bool NearPoint(const FPOINT& p, COLORREF colour) {
    const POINT d = host.window.RealToWindow(p);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (AsColour(*surface.GetPixelPtrChecked(d.x + dx, d.y + dy)) == colour) return true;
    return false;
  }

  CDIBRenderSurface surface;
  Host host;
  CGraphic letter;
  CGraphic supply;
  int saved_[4];
};

}  // namespace

TEST_F(PowerSupplyLeadsTest, QuadrantsStartAtThatAngle) {
  struct Case {
    double angle;
    int quadrant;
  };
  const Case cases[] = {
      {0, 0},           {kPi / 4, 1},     {kPi / 2, 1},        {3 * kPi / 4, 2},    {kPi, 2},
      {5 * kPi / 4, 3}, {7 * kPi / 4, 0}, {2 * kPi - 0.01, 0}, {kPi / 4 - 0.001, 0}};
  for (const Case& c : cases) EXPECT_EQ(WireQuadrant(c.angle), c.quadrant) << c.angle;
}

TEST_F(PowerSupplyLeadsTest, LeadsLeaveTheNearerEndForTheDataBoxCentre) {
  // The box centre lies above x = 7: the last module (6, 2) is nearer than
  // the first (2, 2).
  const FRECT box = GetPowerSupplyAnchorBox(supply);
  const FPOINT centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  ASSERT_NEAR(centre.x, 7.0f, 1e-4);
  ASSERT_GT(centre.y, 7.5f);
  CLEDRun& run = AddRun({FPOINT(2, 2), FPOINT(6, 2)});
  run.SetPowerSupply(&supply, true, false);
  LINESEG first, second;
  ASSERT_TRUE(run.GetSquareWireToPowerSupply(&letter, first, second, nullptr));
  const FPOINT exit = run.GetLastModule()->GetWireExitPoint(true);
  EXPECT_NEAR(first.start.x, exit.x, 1e-4);
  EXPECT_NEAR(first.start.y, exit.y, 1e-4);
  EXPECT_NEAR(first.end.x, exit.x, 1e-4);
  EXPECT_NEAR(first.end.y, centre.y, 1e-4);
  EXPECT_NEAR(second.end.x, centre.x, 1e-4);
  EXPECT_NEAR(second.end.y, centre.y, 1e-4);
  // The wire bounds grew from the supply's bounds down to the lead's start.
  EXPECT_LE(supply.LEDParams.PowerSupply.WireBounds.bottom, exit.y + 1e-4);

  // Both ends equally far from the substitute point: the first module.
  CLEDRun& tie = AddRun({FPOINT(2, 4), FPOINT(4, 4)});
  FPOINT curve[4];
  const FPOINT midway(3, 9);
  ASSERT_TRUE(tie.GetCurvedWireToPowerSupply(&letter, curve, &midway));
  const FPOINT entry = tie.GetFirstModule()->GetWireEntryPoint(true);
  EXPECT_NEAR(curve[0].x, entry.x, 1e-4);
  EXPECT_NEAR(curve[0].y, entry.y, 1e-4);
  // It arrives from below (direction up: quadrant 1), 0.3 x the distance.
  const double d = curve[0].DistanceTo(midway);
  EXPECT_NEAR(curve[2].x, 3.0f, 1e-3);
  EXPECT_NEAR(curve[2].y, 9.0f + 0.3 * d, 1e-3);
  // No supply and no point: no lead.
  EXPECT_FALSE(tie.GetCurvedWireToPowerSupply(&letter, curve, nullptr));
  // A run without modules has none either.
  CLEDRun& empty = AddRun({});
  EXPECT_FALSE(empty.GetCurvedWireToPowerSupply(&letter, curve, &midway));
}

TEST_F(PowerSupplyLeadsTest, LeadsAreDrawnInTheirColoursAndWidths) {
  CLEDRun& run = AddRun({FPOINT(2, 2), FPOINT(3, 2)});
  run.SetPowerSupply(&supply, true, false);
  LINESEG first, second;
  ASSERT_TRUE(run.GetSquareWireToPowerSupply(&letter, first, second, nullptr));
  const FPOINT upright((first.start.x + first.end.x) / 2, (first.start.y + first.end.y) / 2);
  const FPOINT across((second.start.x + second.end.x) / 2, second.start.y);
  const POINT uprightPixel = host.window.RealToWindow(upright);
  struct Case {
    const char* name;
    int straight, thicker, shown;
    int width;  // pixels of lead colour across the upright segment
  };
  const Case cases[] = {
      {"straight", 1, 0, 1, 1},
      {"straight and thicker", 1, 1, 1, 2},
      {"switched off", 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.FillPixels(0xFFFFFFFF);
    Globals.StraightPSWires = c.straight;
    Globals.ThickerPSWires = c.thicker;
    Globals.ShowPowerSupplyWires = c.shown;
    DrawLeads(letter, surface.GetMemDC());
    EXPECT_EQ(CountInRow(uprightPixel.y, uprightPixel.x - 4, uprightPixel.x + 4, RGB(80, 80, 80)),
              c.width);
    EXPECT_EQ(At(across) == RGB(80, 80, 80), c.width > 0);
  }

  // Curved: the curve's middle in RGB(180, 180, 180), nothing straight.
  surface.FillPixels(0xFFFFFFFF);
  Globals.StraightPSWires = 0;
  Globals.ThickerPSWires = 0;
  Globals.ShowPowerSupplyWires = 1;
  FPOINT curve[4];
  ASSERT_TRUE(run.GetCurvedWireToPowerSupply(&letter, curve, nullptr));
  DrawLeads(letter, surface.GetMemDC());
  const FPOINT middle((curve[0].x + 3 * curve[1].x + 3 * curve[2].x + curve[3].x) / 8,
                      (curve[0].y + 3 * curve[1].y + 3 * curve[2].y + curve[3].y) / 8);
  EXPECT_TRUE(NearPoint(middle, RGB(180, 180, 180)));
  EXPECT_FALSE(NearPoint(upright, RGB(80, 80, 80)));
}

TEST_F(PowerSupplyLeadsTest, AttachingAgainAndDetachingBySupply) {
  CLEDRun& run = AddRun({FPOINT(2, 2), FPOINT(3, 2)});
  run.SetPowerSupply(&supply, true, false);
  // The same supply again without force keeps the run's record; force
  // copies it again.
  run.PowerSupply.Load = 5;
  run.SetPowerSupply(&supply, true, false);
  EXPECT_EQ(run.PowerSupply.Load, 5);
  run.SetPowerSupply(&supply, true, true);
  EXPECT_EQ(run.PowerSupply.Load, 0);
  // A module of another run fed by the supply on its own.
  CLEDRun& other = AddRun({FPOINT(2, 4)});
  other.GetFirstModule()->PowerSupply.CopyPowerSupplyRecord(supply.LEDParams.PowerSupply);
  float watts = 0;
  EXPECT_EQ(run.GetWattsForPowerSupply(supply.LEDParams.PowerSupply, watts, false), 2);
  EXPECT_FLOAT_EQ(watts, 4);

  EXPECT_EQ(letter.LEDParams.Runs->DetachPowerSupply(supply.LEDParams.PowerSupply), 4);
  EXPECT_EQ(run.PowerSupplyGraphic, nullptr);
  for (const CLEDRun* r : {&run, &other}) {
    EXPECT_FALSE(r->PowerSupply.Link.IsSet());
    EXPECT_EQ(r->PowerSupply.Watts, 0);
    for (int i = 0; i < r->GetModuleCount(); ++i) {
      EXPECT_FALSE(r->GetModule(i)->PowerSupply.Link.IsSet());
      EXPECT_EQ(r->GetModule(i)->PowerSupply.Watts, 0);
    }
  }
}
