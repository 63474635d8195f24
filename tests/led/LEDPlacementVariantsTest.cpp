// The other placements of a run: the new flow with modules at corners
// (tighter spacing, turned fill modules, always evened out), the new flow
// without corners (one walk tuned by the wire between modules), the
// unit-count placement, and the choice among them when a graphic's runs
// are filled.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/modules/ModuleTexts.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "services/settings/GlobalSettings.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

CLEDModule Module(float length, float width, float maxSpacing, float perFoot = 0) {
  CLEDModule m;
  m.Length = length;
  m.Width = width;
  m.Max_Center_To_Center = maxSpacing;
  m.Modules_Per_Foot = perFoot;
  CopyStr51(m.Brand, "Maker");
  CopyStr51(m.Part_Number, "P-1");
  CopyStr51(m.Module_Name, "Cell");
  return m;
}

CLEDRun& AddPathRun(CLEDRuns& runs, CGraphic* graphic, const std::vector<FPOINT>& points,
                    const std::vector<DWORD>& flags = {}) {
  CLEDRun& run = runs.AddRun(std::make_unique<CLEDRun>(points.front(), graphic));
  for (std::size_t i = 1; i < points.size(); ++i)
    run.AddPoint(points[i], i < flags.size() ? flags[i] : 0);
  return run;
}

std::vector<float> Positions(const CLEDRun& run) {
  std::vector<float> out;
  for (int i = 0; i < run.GetModuleCount(); ++i) out.push_back(run.GetModule(i)->pos_on_run);
  return out;
}

// With prefix, only the first modules are compared.
void ExpectPositions(const CLEDRun& run, const std::vector<float>& want, bool prefix = false) {
  const std::vector<float> got = Positions(run);
  if (prefix)
    ASSERT_GE(got.size(), want.size());
  else
    ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << i;
}

// Restores a global setting when the test ends.
class SettingScope {
 public:
  SettingScope(int& setting, int value) : setting_(setting), saved_(setting) { setting = value; }
  ~SettingScope() { setting_ = saved_; }

 private:
  int& setting_;
  int saved_;
};

// ---- The new flow with modules at corners.

TEST(LEDPlacementVariantsTest, NewFlowWithCornersPlacesEndToEndAndAlwaysEvensOut) {
  struct Case {
    const char* name;
    float length;
    float maxSpacing;  // 0.98 of it is the spacing
    DWORD nodeFlags;   // of the run's end point
    std::vector<float> positions;
    std::vector<double> turns;  // of each module against the run
  } cases[] = {
      // 0.98 x 3 = 2.94: fill at 3.69 and 6.63, evened to thirds of 8.5.
      {"a run of 10", 10, 3, 0, {0.75f, 3.58333f, 6.41667f, 9.25f}, {0, 0, 0, 0}},
      // Spacing 2.25: fill at 3 and 5.25, gaps of 2.2. The default
      // placement keeps those (2.2 is below Lm + 0.25) and drops the end
      // module; the new flow evens them out and keeps it.
      {"tight gaps keep the end module",
       8.1f,
       2.25f / 0.98f,
       0,
       {0.75f, 2.95f, 5.15f, 7.35f},
       {0, 0, 0, 0}},
      // Every fill module takes the node's quarter turn, every second one
      // the other way; first and end modules are not turned.
      {"turned nodes",
       10,
       3,
       VT_LED_ROTATE,
       {0.75f, 3.58333f, 6.41667f, 9.25f},
       {0, kPi / 4, -kPi / 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic graphic;
    CLEDRuns runs;
    CLEDRun& run =
        AddPathRun(runs, &graphic, {FPOINT(0, 0), FPOINT(c.length, 0)}, {0, c.nodeFlags});
    run.Flags = LR_START_RUN;
    BYTE ends = 0;
    float ideal = 0;
    EXPECT_EQ(run.CreateModuleRun3(ideal, &graphic, Module(2, 0.5f, c.maxSpacing), &runs, ends, 0,
                                   nullptr, true, false, 0.0f),
              0);
    EXPECT_EQ(ends, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectPositions(run, c.positions));
    for (int i = 0; i < run.GetModuleCount(); ++i) {
      const CLEDModule& m = *run.GetModule(i);
      EXPECT_NEAR(AngleDifference(m.forward_angle, c.turns[static_cast<std::size_t>(i)]), 0, 1e-6)
          << i;
      // Only the first module of a run start is marked as one.
      EXPECT_EQ(m.HasFlags(LED_MOD_START), i == 0) << i;
      EXPECT_FALSE(runs.AnyModuleOverlaps(m, &m, nullptr)) << i;
    }
  }
}

// ---- The new flow without corners.

// The walk's step, 0.99 of the spacing 3, and its tuning step.
constexpr float kWalkStep = 2.97f;
constexpr float kTuneStep = 2.97f * 0.006f;

// On a straight run the wire between two modules a step apart is exactly
// as long as the gap it spans; it may then not fit by a rounding, and the
// position moves back one tuning step. Every gap of the walk is a step, or
// a step less one tuning step.
void ExpectWalkGaps(const CLEDRun& run, int count) {
  ASSERT_GE(run.GetModuleCount(), count);
  if (count > 0) {
    EXPECT_NEAR(run.GetModule(0)->pos_on_run, 0.75f, 1e-4);
  }
  for (int i = 1; i < count; ++i) {
    const float gap = run.GetModule(i)->pos_on_run - run.GetModule(i - 1)->pos_on_run;
    EXPECT_TRUE(std::fabs(gap - kWalkStep) < 1e-4 ||
                std::fabs(gap - (kWalkStep - kTuneStep)) < 1e-4)
        << i << ": " << gap;
  }
}

TEST(LEDPlacementVariantsTest, NewFlowWithoutCornersWalksAtTheSpacing) {
  struct Case {
    const char* name;
    std::vector<FPOINT> path;
    DWORD runFlags;
    LONG maxPerRun;
    float maxSpacing;
    int walked;                 // modules of the walk
    bool endModule;             // and one at the path's end
    std::vector<int> endOfMax;  // the modules that close a group
  } cases[] = {
      // From 0.75 at 2.97: a fourth module would lie past the end allowance.
      {"a run of 10", {FPOINT(0, 0), FPOINT(10, 0)}, 0, 0, 3, 3, false, {}},
      {"groups of three", {FPOINT(0, 0), FPOINT(20, 0)}, 0, 3, 3, 7, false, {2, 5}},
      // The end module stands hl - hw before the last point and is not
      // counted in the result.
      {"end module node",
       {FPOINT(0, 0), FPOINT(5, 0), FPOINT(10, 0)},
       LR_END_MODULE_NODE,
       0,
       3,
       3,
       true,
       {}},
      // A step of nothing would never end the walk.
      {"no spacing", {FPOINT(0, 0), FPOINT(10, 0)}, 0, 0, 0, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TraceCapture trace;
    CGraphic graphic;
    CLEDRuns runs;
    runs.MaxModulesPerRun = c.maxPerRun;
    CLEDRun& run = AddPathRun(runs, &graphic, c.path);
    run.Flags = c.runFlags;
    BYTE ends = 0;
    float ideal = 0;
    EXPECT_EQ(run.CreateModuleRun3_NoCorners(ideal, &graphic, Module(2, 0.5f, c.maxSpacing), 0,
                                             &runs, ends, 0, nullptr, true),
              c.walked);
    ASSERT_EQ(run.GetModuleCount(), c.walked + (c.endModule ? 1 : 0));
    ASSERT_NO_FATAL_FAILURE(ExpectWalkGaps(run, c.walked));
    if (c.endModule) {
      EXPECT_NEAR(run.GetLastModule()->x, c.path.back().x - 0.75f, 1e-4);
    }
    for (int i = 0; i < run.GetModuleCount(); ++i) {
      const CLEDModule& m = *run.GetModule(i);
      EXPECT_EQ(m.HasFlags(LED_MOD_START), i == 0) << i;
      bool closes = false;
      for (int k : c.endOfMax) closes |= k == i;
      EXPECT_EQ(m.HasFlags(LED_END_OF_MAX), closes) << i;
      EXPECT_FALSE(runs.AnyModuleOverlaps(m, &m, nullptr)) << i;
    }
    if (c.maxSpacing == 0) {
      EXPECT_NE(TraceCapture::Connection().find("not above 0"), std::string::npos);
    }
  }
}

TEST(LEDPlacementVariantsTest, NewFlowWithoutCornersSkipsConnectorsAndFitsTheWire) {
  // 0 to 5 plain, 5 to 10 a connector section, 10 to 20 plain.
  CGraphic graphic;
  const CLEDModule module = Module(2, 0.5f, 3);
  graphic.AssignLEDModule(&module);
  CLEDRuns runs;
  CLEDRun& run =
      AddPathRun(runs, &graphic, {FPOINT(0, 0), FPOINT(5, 0), FPOINT(10, 0), FPOINT(20, 0)},
                 {0, 0, 0x1000, 0});
  BYTE ends = 0;
  float ideal = 0;
  run.CreateModuleRun3_NoCorners(ideal, &graphic, module, 0, &runs, ends, 0, nullptr, true);
  ASSERT_GE(run.GetModuleCount(), 4);
  std::vector<float> xs;
  for (int i = 0; i < run.GetModuleCount(); ++i) xs.push_back(run.GetModule(i)->x);
  ASSERT_NO_FATAL_FAILURE(ExpectWalkGaps(run, 2));
  // Nothing along the connector; the first module after it stands at the
  // walk's point, one module width into the next segment.
  for (float x : xs) EXPECT_FALSE(x > 5 && x < 10) << x;
  EXPECT_NEAR(xs[2], 10.5f, 1e-4);
  // The next position, 2.97 on, leaves too little wire: it is moved back
  // in steps of 0.6 % of 2.97 until the wire of 0.97 fits.
  const double step = 2.97 * 0.006;
  const double back = (run.GetModule(2)->pos_on_run + 2.97 - run.GetModule(3)->pos_on_run) / step;
  EXPECT_GT(back, 1);
  EXPECT_NEAR(back, std::round(back), 1e-2);
  for (int i = 3; i < run.GetModuleCount(); ++i) {
    LEDWIRE wire;
    wire.CalcModuleWire(run.GetModule(i - 1), run.GetModule(i), 0.97, 1.05f, 0.95f, false);
    EXPECT_FALSE(wire.IsFailed()) << i;
  }
}

// ---- The unit-count placement.

TEST(LEDPlacementVariantsTest, UnitCountPlacementFollowsTheWorkedCases) {
  const SettingScope useMax(Globals.UseLEDMaxSpacing, 1);
  struct Case {
    const char* name;
    float length;
    float maxSpacing;
    float perFoot;
    float gap;
    float increment;  // the gap afterwards
    std::vector<float> positions;
    float carried;
    int result;
  } cases[] = {
      // usable 24.5, pitch 2, 12.25 units: 13 modules 1 + 11.5 / 12 apart.
      {"a run of 24", 24, 0, 6, 1, 1 + 11.5f / 12, {}, 0.25f, 13},
      // The maximum spacing raises the count to 17: 1 + 7.5 / 16 apart.
      {"with a maximum spacing", 24, 1.5f, 6, 1, 1.46875f, {}, 0.25f, 17},
      // No rating: one increment over the usable length; the single
      // module walked goes to the middle, the end module joins, and the
      // first moves to half the way to it.
      {"no modules-per-foot rating", 24, 0, 0, 1, 25.5f, {11.875f, 23.75f}, 0, 2},
      // 21 units would stand closer than the module's length: the gap
      // is the increment; an end module closes the run, the gaps are
      // evened out and the module next to the end module, overlapping it,
      // goes.
      {"an increment below the length",
       10,
       0,
       24,
       1.2f,
       1.2f,
       {0.25f, 1.31667f, 2.38333f, 3.45f, 4.51667f, 5.58333f, 6.65f, 7.71667f, 9.75f},
       0,
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic graphic;
    CLEDRuns runs;
    CLEDRun& run = AddPathRun(runs, &graphic, {FPOINT(0, 0), FPOINT(c.length, 0)});
    float gap = c.gap;
    float carried = c.gap;
    EXPECT_EQ(run.CreateModuleRun(gap, &graphic, Module(1, 0.5f, c.maxSpacing, c.perFoot), 0, &runs,
                                  carried, c.gap),
              c.result);
    EXPECT_NEAR(gap, c.increment, 1e-4);
    EXPECT_NEAR(carried, c.carried, 1e-6);
    if (c.positions.empty()) {
      // Evenly from 0.25 to 23.75 at the increment.
      ASSERT_EQ(run.GetModuleCount(), c.result);
      for (int i = 0; i < run.GetModuleCount(); ++i)
        EXPECT_NEAR(run.GetModule(i)->pos_on_run, 0.25f + static_cast<float>(i) * c.increment, 1e-4)
            << i;
      EXPECT_NEAR(run.GetLastModule()->x, 23.75f, 1e-4);
    } else {
      ASSERT_NO_FATAL_FAILURE(ExpectPositions(run, c.positions));
    }
  }
}

TEST(LEDPlacementVariantsTest, UnitCountPlacementCarriesTheIncrementToTheNextRun) {
  const SettingScope altLED(Globals.AltLED, 0);
  CGraphic graphic;
  graphic.Create(nullptr, nullptr, false);
  AddSquare(*graphic.Vecs, 0, 0, 10);
  const CLEDModule module = Module(1, 0.5f, 0, 6);
  graphic.AssignLEDModule(&module);
  graphic.LEDParams.Flags = LEDF_FULLAUTO;
  graphic.CreateLED(nullptr, nullptr);
  const CLEDRuns& runs = *graphic.LEDParams.Runs;
  ASSERT_EQ(runs.GetCount(), 4);
  // The first side: usable 10.5, 6 modules 1.9 apart. The second starts
  // the previous increment less hl + hw from its corner (the first side's
  // tail gap 0.25 is shorter than the module): usable 9.6, 5 modules
  // 2.15 apart.
  ExpectPositions(*runs.GetAt(0), {0.25f, 2.15f, 4.05f, 5.95f, 7.85f, 9.75f});
  ExpectPositions(*runs.GetAt(1), {1.15f, 3.3f, 5.45f, 7.6f, 9.75f});
  for (const CLEDModule* m : runs.GetModuleList())
    EXPECT_FALSE(runs.AnyModuleOverlaps(*m, m, nullptr)) << m->x << "," << m->y;
}

// ---- The choice of the placement.

TEST(LEDPlacementVariantsTest, TheGraphicsFlagsAndAltLEDChooseThePlacement) {
  // 5 modules per foot: the unit count gives five modules on a side of 10
  // where the others give four.
  const CLEDModule module = Module(2, 0.5f, 3, 5);
  struct Case {
    const char* name;
    DWORD pf4;
    int altLED;
    int runs;
    std::vector<float> firstRun;
    bool startMarked;
  } cases[] = {
      {"default", 0, 1, 4, {0.75f, 3.58333f, 6.41667f, 9.25f}, false},
      {"unit count", 0, 0, 4, {0.75f, 2.875f, 5, 7.125f, 9.25f}, false},
      {"new flow at corners",
       PF4_USE_NEW_FLOW | PF4_PLACE_MODULES_AT_CORNERS,
       1,
       4,
       {0.75f, 3.58333f, 6.41667f, 9.25f},
       true},
      // One run round the square, from 0.75.
      {"new flow without corners", PF4_USE_NEW_FLOW, 0, 1, {0.75f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SettingScope altLED(Globals.AltLED, c.altLED);
    CGraphic graphic;
    graphic.Create(nullptr, nullptr, false);
    AddSquare(*graphic.Vecs, 0, 0, 10);
    graphic.AddPF4Flags(c.pf4);
    graphic.AssignLEDModule(&module);
    graphic.LEDParams.Flags = LEDF_FULLAUTO;
    graphic.CreateLED(nullptr, nullptr);
    const CLEDRuns& runs = *graphic.LEDParams.Runs;
    ASSERT_EQ(runs.GetCount(), c.runs);
    ASSERT_NO_FATAL_FAILURE(ExpectPositions(*runs.GetAt(0), c.firstRun, c.runs == 1));
    EXPECT_EQ(runs.GetAt(0)->GetFirstModule()->HasFlags(LED_MOD_START), c.startMarked);
  }
}

}  // namespace
