// Placing modules along a run: the point walk, the mapping of a point onto
// the run, and the default placement on straight runs, circles and U shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/GeomConstants.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/modules/ModuleTexts.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "services/settings/GlobalSettings.h"
#include "tests/core/logs/TraceCapture.h"

namespace {

// A 2 x 0.5 module whose centres stand at most 3 apart.
CLEDModule FixtureModule() {
  CLEDModule m;
  m.Length = 2;
  m.Width = 0.5f;
  m.Max_Center_To_Center = 3;
  CopyStr51(m.Brand, "Maker");
  CopyStr51(m.Part_Number, "P-1");
  CopyStr51(m.Module_Name, "Cell");
  return m;
}

CLEDRun& AddPathRun(CLEDRuns& runs, CGraphic* graphic, const std::vector<FPOINT>& points) {
  CLEDRun& run = runs.AddRun(std::make_unique<CLEDRun>(points.front(), graphic));
  for (std::size_t i = 1; i < points.size(); ++i) run.AddPoint(points[i], 0);
  return run;
}

std::vector<float> Positions(const CLEDRun& run) {
  std::vector<float> out;
  for (int i = 0; i < run.GetModuleCount(); ++i) out.push_back(run.GetModule(i)->pos_on_run);
  return out;
}

int Place(CLEDRun& run, CLEDRuns& runs, CGraphic* graphic, BYTE& endsWithModule) {
  float ideal = 0;
  return run.CreateModuleRun2(ideal, graphic, FixtureModule(), 0, &runs, endsWithModule, 0, nullptr,
                              false, false, true, true, false, 0.0f);
}

bool AnyOverlap(const CLEDRuns& runs) {
  for (const CLEDModule* m : runs.GetModuleList())
    if (runs.AnyModuleOverlaps(*m, m, nullptr)) return true;
  return false;
}

TEST(LEDPlacementTest, StraightRunsFollowTheWorkedCases) {
  struct Case {
    const char* name;
    float length;
    BYTE endsIn;  // the previous run ended with a module at its end
    DWORD flags;
    DWORD ledFlags;
    std::vector<float> positions;
    BYTE endsOut;
    int result;
  } cases[] = {
      {"starts at its start", 10, 0, LR_START_RUN, 0, {0.75f, 3.58333f, 6.41667f, 9.25f}, 1, 0},
      {"continues the spacing", 10, 1, 0, 0, {1.75f, 4.25f, 6.75f, 9.25f}, 1, 0},
      {"continuing 4.2: one module centred", 4.2f, 1, 0, 0, {2.1f}, 0, 1},
      {"continuing 4.2 without a lone end module",
       4.2f,
       1,
       0,
       LEDF_OMIT_SINGLE_END_MODULE,
       {},
       0,
       1},
      {"continuing and shorter than two modules", 3.9f, 1, 0, 0, {}, 0, 0},
      {"1.4 from its start: the module stays", 1.4f, 0, LR_START_RUN, 0, {0.75f}, 0, 1},
      {"0.5 from its start: only the end module", 0.5f, 0, LR_START_RUN, 0, {-0.25f}, 1, 1},
      // Gaps too close to the module's length to respace: the end module
      // goes, and the fill module it overlapped stays, lighting the end.
      {"8 from its start: the fill as laid", 8, 0, LR_START_RUN, 0, {0.75f, 3.75f, 6.75f}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic graphic;
    graphic.LEDParams.Flags = c.ledFlags;
    CLEDRuns runs;
    CLEDRun& run = AddPathRun(runs, &graphic, {FPOINT(0, 0), FPOINT(c.length, 0)});
    run.Flags = c.flags;
    BYTE ends = c.endsIn;
    EXPECT_EQ(Place(run, runs, &graphic, ends), c.result);
    EXPECT_EQ(ends, c.endsOut);
    const std::vector<float> got = Positions(run);
    ASSERT_EQ(got.size(), c.positions.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i], c.positions[i], 1e-4) << i;
      const CLEDModule& m = *run.GetModule(static_cast<int>(i));
      EXPECT_NEAR(m.x, c.positions[i], 1e-4);
      EXPECT_EQ(m.y, 0);
      EXPECT_EQ(m.forward_angle, 0);
      EXPECT_EQ(m.GetRun(), &run);
    }
    EXPECT_FALSE(AnyOverlap(runs));
  }
}

// A spacing little above the module's length: the last fill module comes
// closer to the end module than the modules fit. Where moving the first
// and the end module out by half a module's width at most makes room, the
// run's modules stand end to end to its end; else the last fill module
// goes and the rest spread to the end module. Either way the run reaches
// its end and no two modules overlap.
TEST(LEDPlacementTest, ATightFillStandsEndToEndOrGivesUpAFillModule) {
  struct Case {
    const char* name;
    float length;
    std::vector<float> positions;
  } cases[] = {
      {"room at the ends", 7.1f, {0.547f, 2.549f, 4.551f, 6.553f}},
      {"no room at the ends", 7.0f, {0.75f, 3.5f, 6.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic graphic;
    CLEDRuns runs;
    CLEDRun& run = AddPathRun(runs, &graphic, {FPOINT(0, 0), FPOINT(c.length, 0)});
    run.Flags = LR_START_RUN;
    CLEDModule module = FixtureModule();
    module.Max_Center_To_Center = 2.25f;
    float ideal = 0;
    BYTE ends = 0;
    run.CreateModuleRun2(ideal, &graphic, module, 0, &runs, ends, 0, nullptr, false, false, true,
                         true, false, 0.0f);
    const std::vector<float> got = Positions(run);
    ASSERT_EQ(got.size(), c.positions.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.positions[i], 1e-3) << i;
    EXPECT_FALSE(AnyOverlap(runs));
  }
}

TEST(LEDPlacementTest, PointWalkStaysOnASegmentWithinItsTolerance) {
  CLEDRun run(FPOINT(0, 0), nullptr);
  run.AddPoint(FPOINT(4, 0), 0);
  run.AddPoint(FPOINT(4, 3), VT_LED_ROTATE);
  struct Case {
    float d;
    bool found;
    FPOINT point;
    double direction;
    DWORD flags;
  } cases[] = {
      {2, true, FPOINT(2, 0), 0, 0},
      // Up to 0.001 past the first segment's end still lies on it.
      {4.0005f, true, FPOINT(4.0005f, 0), 0, 0},
      {4.002f, true, FPOINT(4, 0.002f), kHalfPi, VT_LED_ROTATE},
      {7.0005f, true, FPOINT(4, 3.0005f), kHalfPi, VT_LED_ROTATE},
      {7.002f, false, FPOINT(), 0, 0},
      // Before the start: on the first segment's line.
      {-1, true, FPOINT(-1, 0), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    FPOINT p;
    double direction = -1;
    double rotation = 0;
    DWORD flags = 0;
    ASSERT_EQ(run.GetPointAtDistance(p, direction, c.d, 7, 0, nullptr, &rotation, &flags), c.found);
    if (!c.found) continue;
    EXPECT_NEAR(p.x, c.point.x, 1e-5);
    EXPECT_NEAR(p.y, c.point.y, 1e-5);
    EXPECT_NEAR(direction, c.direction, 1e-6);
    EXPECT_EQ(flags, c.flags);
    EXPECT_NEAR(rotation, c.flags ? 0.7853981635 : 0, 1e-12);
  }
  // The end check refuses what lies within 0.7 x the allowance of the end.
  FPOINT p;
  double direction = 0;
  EXPECT_TRUE(run.GetPointAtDistance(p, direction, 6.3f, 7, 1, nullptr, nullptr, nullptr, true));
  EXPECT_FALSE(run.GetPointAtDistance(p, direction, 6.4f, 7, 1, nullptr, nullptr, nullptr, true));
  // The freehand name is the same walk.
  EXPECT_TRUE(run.PointAlongPath(p, direction, 5, 7, 0));
  EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST(LEDPlacementTest, WalkStateMarksConnectorSegments) {
  CGraphic graphic;
  const CLEDModule type = FixtureModule();
  graphic.AssignLEDModule(&type);
  CLEDRun run(FPOINT(0, 0), &graphic);
  run.AddPoint(FPOINT(4, 0), 0);
  run.AddPoint(FPOINT(8, 0), VT_BLACKOUT);
  RunWalkState walk;
  FPOINT p;
  double direction = 0;
  ASSERT_TRUE(run.GetPointAtDistance(p, direction, 1, 8, 0, &walk));
  EXPECT_EQ(walk.Connector, 0);
  EXPECT_NEAR(walk.Point.x, 0.5f, 1e-6);  // the module's width into the segment
  ASSERT_TRUE(run.GetPointAtDistance(p, direction, 5, 8, 0, &walk));
  EXPECT_EQ(walk.PreviousConnector, 0);
  EXPECT_EQ(walk.Connector, 1);
  ASSERT_TRUE(run.GetPointAtDistance(p, direction, 2, 8, 0, &walk));
  EXPECT_EQ(walk.PreviousConnector, 1);
  EXPECT_EQ(walk.Connector, 0);
}

TEST(LEDPlacementTest, MappingBeyondBothEndsOfARunFails) {
  CLEDRun run(FPOINT(0, 0), nullptr);
  run.AddPoint(FPOINT(10, 0), 0);
  FPOINT nearest;
  double direction = 0;
  float distance = 0;
  ASSERT_TRUE(run.MapPointToRun(nearest, direction, FPOINT(3, 2), &distance));
  EXPECT_NEAR(nearest.x, 3, 1e-6);
  EXPECT_NEAR(distance, 2, 1e-6);
  TraceCapture capture;
  EXPECT_FALSE(run.MapPointToRun(nearest, direction, FPOINT(-1, 1)));
  EXPECT_FALSE(run.MapPointToRun(nearest, direction, FPOINT(11, -1)));
  EXPECT_NE(TraceCapture::Connection().find("-- NOT MAPPED --"), std::string::npos);
}

// A closed polyline approximating a circle of the radius with 1-degree
// chords, from (r, 0) round and back to it.
std::vector<FPOINT> CirclePoints(float r) {
  std::vector<FPOINT> points;
  for (int i = 0; i <= 360; ++i) {
    const double a = i * kPi / 180;
    points.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
  }
  points.back() = points.front();
  return points;
}

TEST(LEDPlacementTest, CircleAndUShapeKeepBothEndModules) {
  struct Case {
    const char* name;
    std::vector<FPOINT> path;
  } cases[] = {
      // The end modules stand 0.75 after and before the closing point and
      // overlap there, but lie much farther apart along the run.
      {"circle", CirclePoints(3)},
      // The arms end side by side, the end modules overlapping.
      {"U",
       {FPOINT(0, 0), FPOINT(0, -6), FPOINT(0.2f, -6.2f), FPOINT(0.4f, -6), FPOINT(0.4f, -0.5f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int allow : {1, 0}) {
      CGraphic graphic;
      CLEDRuns runs;
      CLEDRun& run = AddPathRun(runs, &graphic, c.path);
      run.Flags = LR_START_RUN | LR_END_RUN;
      BYTE ends = 0;
      Globals.AllowLEDModuleOverlaps = allow;
      Place(run, runs, &graphic, ends);
      Globals.AllowLEDModuleOverlaps = 0;
      const std::vector<float> got = Positions(run);
      ASSERT_GE(got.size(), 2u);
      EXPECT_NEAR(got.front(), 0.75f, 1e-4);
      if (allow) {
        EXPECT_NEAR(got.back(), run.GetLength() - 0.75f, 1e-4);
        EXPECT_TRUE(run.GetFirstModule()->Overlaps(*run.GetLastModule(), 1, 1));
      } else {
        // Tested against what is placed, the end module that overlaps the
        // first goes again.
        EXPECT_FALSE(AnyOverlap(runs));
      }
    }
  }
}

TEST(LEDPlacementTest, OverlapsWithOtherRunsMoveTheFirstModuleOn) {
  CGraphic graphic;
  CLEDRuns runs;
  // A run already holding a module across the second run's start.
  CLEDRun& other = AddPathRun(runs, &graphic, {FPOINT(0.75f, -1), FPOINT(0.75f, 1)});
  CLEDModule blocker = FixtureModule();
  blocker.SetPlacement(FPOINT(0.75f, 0), 1, kHalfPi, 1, nullptr);
  other.AddModuleCopy(blocker);
  CLEDRun& run = AddPathRun(runs, &graphic, {FPOINT(0, 0), FPOINT(6, 0)});
  run.Flags = LR_START_RUN;
  BYTE ends = 0;
  // The first try at 0.75 overlaps; the next, half a spacing on, does not,
  // and the run goes on as one continuing the spacing: two modules, the
  // first at the end one less half the run.
  EXPECT_EQ(Place(run, runs, &graphic, ends), 2);
  ASSERT_EQ(run.GetModuleCount(), 2);
  EXPECT_NEAR(run.GetFirstModule()->pos_on_run, 2.25f, 1e-4);
  EXPECT_FALSE(AnyOverlap(runs));

  // With overlaps allowed the other run is not looked at.
  Globals.AllowLEDModuleOverlaps = 1;
  ends = 0;
  Place(run, runs, &graphic, ends);
  Globals.AllowLEDModuleOverlaps = 0;
  EXPECT_NEAR(run.GetFirstModule()->pos_on_run, 0.75f, 1e-4);
}

TEST(LEDPlacementTest, ASpacingOfNothingAddsNoFillModules) {
  CGraphic graphic;
  CLEDRuns runs;
  CLEDRun& run = AddPathRun(runs, &graphic, {FPOINT(0, 0), FPOINT(10, 0)});
  run.Flags = LR_START_RUN;
  CLEDModule module = FixtureModule();
  module.Max_Center_To_Center = 0;
  BYTE ends = 0;
  float ideal = 0;
  TraceCapture capture;
  run.CreateModuleRun2(ideal, &graphic, module, 0, &runs, ends, 0, nullptr, false, false, true,
                       true, false, 0.0f);
  EXPECT_LE(run.GetModuleCount(), 2);
  EXPECT_NE(TraceCapture::Connection().find("no fill modules"), std::string::npos);
}

}  // namespace
