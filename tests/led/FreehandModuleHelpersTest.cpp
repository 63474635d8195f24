// The freehand tool's module helpers: joining two runs at their end
// modules, mirroring modules, sampling a Bezier and the x-bucket look-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "led/freehand/FreehandModuleHelpers.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBoxScript.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A run of modules at the x positions on y = 0, heading along +x.
CLEDRun& AddRun(CLEDRuns& runs, const std::vector<float>& xs, const char* part) {
  CLEDRun& run = runs.AddRun(nullptr);
  run.AddPoint(FPOINT(xs.front(), 0), 0);
  for (float x : xs) {
    CLEDModule module;
    module.Length = 0.8f;
    module.Width = 0.4f;
    module.x = x;
    std::strncpy(module.Part_Number, part, sizeof module.Part_Number - 1);
    run.AddModule(module);
  }
  return run;
}

std::vector<float> Xs(const CLEDRun& run) {
  std::vector<float> out;
  for (int i = 0; i < run.GetModuleCount(); ++i) out.push_back(run.GetModule(i)->x);
  return out;
}

TEST(FreehandModuleHelpers, ALoneModuleJoinsTheFirstModuleOfALongerRun) {
  CLEDRuns runs;
  CLEDRun& longer = AddRun(runs, {0, 1, 2}, "L");
  CLEDRun& lone = AddRun(runs, {-1.5f}, "S");
  CLEDModule* a = lone.GetFirstModule();
  CLEDModule* b = longer.GetFirstModule();

  CLEDRun* joined = JoinRunsAtModules(runs, a, b, false);
  ASSERT_EQ(joined, &longer);
  ASSERT_EQ(runs.GetCount(), 1) << "the lone module's run is removed";
  // The longer run reversed and ending with b, then the lone module.
  EXPECT_EQ(Xs(*joined), (std::vector<float>{2, 1, 0, -1.5f}));
  EXPECT_EQ(joined->GetModule(2), b);
  EXPECT_EQ(joined->GetLastModule(), a);
  EXPECT_EQ(a->GetRun(), joined);
  // Turned so that its back point is the one nearer to b.
  const FPOINT at(b->x, b->y);
  EXPECT_LT(a->GetBackPoint().DistanceTo(at), a->GetFrontPoint().DistanceTo(at));
}

TEST(FreehandModuleHelpers, TheTwoEndsOfOneRunAreNeverJoined) {
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  CLEDRuns runs;
  CLEDRun& run = AddRun(runs, {0, 1, 2}, "L");
  EXPECT_EQ(JoinRunsAtModules(runs, run.GetFirstModule(), run.GetLastModule(), false), nullptr);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(Xs(run), (std::vector<float>{0, 1, 2})) << "nothing turned";
  EXPECT_EQ(JoinRunsAtModules(runs, run.GetFirstModule(), run.GetLastModule(), true), nullptr);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "You cannot connect the two ends of the same run.");
  // A module in no run of the runs.
  CLEDModule stray;
  EXPECT_EQ(JoinRunsAtModules(runs, &stray, run.GetFirstModule(), true), nullptr);
  MessageBoxScript::Clear();
}

TEST(FreehandModuleHelpers, MirroringFlipsPositionsAboutTheCentreAndTurnsHeadings) {
  CLEDRuns runs;
  CLEDRun& run = AddRun(runs, {1, 2, 6}, "M");
  run.GetModule(0)->SetAngle(kPi / 6);
  run.GetModule(1)->y = 3;
  CLEDModulePtrList modules = BuildModuleListOfRun(&run, false);
  ASSERT_EQ(modules.size(), 3u);
  MirrorModulesHorizontally(modules);
  EXPECT_EQ(Xs(run), (std::vector<float>{6, 5, 1}));
  EXPECT_NEAR(run.GetModule(0)->GetHeading(), kPi - kPi / 6, 1e-9);
  MirrorModulesVertically(modules);
  EXPECT_FLOAT_EQ(run.GetModule(1)->y, 0);
  EXPECT_FLOAT_EQ(run.GetModule(0)->y, 3);
  EXPECT_NEAR(run.GetModule(0)->GetHeading(), 2 * kPi - (kPi - kPi / 6), 1e-9);
}

TEST(FreehandModuleHelpers, SampledBezierStartsAndEndsOnItsEnds) {
  FPOINT points[6];
  const int n = SampleBezier(FPOINT(0, 0), FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0), points, 4);
  ASSERT_EQ(n, 5);
  EXPECT_FLOAT_EQ(points[0].x, 0);
  EXPECT_FLOAT_EQ(points[2].x, 0.5f);
  EXPECT_FLOAT_EQ(points[2].y, 0.75f);
  EXPECT_FLOAT_EQ(points[4].x, 1);
  EXPECT_FLOAT_EQ(points[4].y, 0);
  EXPECT_EQ(SampleBezier(FPOINT(0, 0), FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0), points, 0), 0);
}

TEST(FreehandModuleHelpers, AModuleIsAddedToAListOnce) {
  std::vector<CLEDModule> list;
  CLEDModule m;
  m.x = 1;
  EXPECT_TRUE(AddModuleUnlessPresent(list, m));
  EXPECT_FALSE(AddModuleUnlessPresent(list, m));
  m.x = 2;
  EXPECT_TRUE(AddModuleUnlessPresent(list, m));
  EXPECT_EQ(list.size(), 2u);
}

TEST(FreehandModuleHelpers, IndexRangeOfAnXAmongBuckets) {
  // Buckets of an x-sorted list of 50 nodes: first x and first index.
  const std::map<float, int> buckets{{0, 0}, {2, 10}, {4, 20}, {6, 30}, {8, 40}};
  struct Case {
    float x;
    bool found;
    int first;
    int last;
  };
  const Case cases[] = {
      {-1, false, 0, 0},  // before every bucket
      {0, true, 0, 9},    // the first bucket: its own start
      {1.5f, true, 0, 9},
      {2, true, 0, 19},  // on a bucket's start: that bucket
      {5, true, 10, 29},
      {8, true, 30, 49},  // the last bucket runs to the last index
      {100, true, 30, 49},
  };
  for (const Case& c : cases) {
    int first = -7;
    int last = -7;
    EXPECT_EQ(FindIndexRange(buckets, 49, c.x, first, last), c.found) << c.x;
    if (!c.found) {
      EXPECT_EQ(first, -7);
      continue;
    }
    EXPECT_EQ(first, c.first) << c.x;
    EXPECT_EQ(last, c.last) << c.x;
  }
  int first = 0;
  int last = 0;
  EXPECT_FALSE(FindIndexRange({}, 49, 1, first, last));
}

}  // namespace
