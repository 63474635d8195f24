// The freehand tool's module helpers: joining two runs at their end
// modules and the x-bucket look-up.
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
