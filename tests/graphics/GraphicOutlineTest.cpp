// Outlining a graphic: the per-call round/pointy threshold (also under
// concurrent calls), the refusal of an outline that changes the number of
// loops, and what is recomputed afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "services/settings/SettingsStore2.h"
#include "core/LibSettings.h"
#include "geometry/outline/Outliner.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

namespace {

// An equilateral triangle, clockwise (y up): every corner turns 120
// degrees.
void AddTriangle(VECLIST& list) {
  list.AddVec(VEC(VT_START, 0, 0));
  list.AddVec(VEC(VT_LINE, 1, 1.7320508f));
  list.AddVec(VEC(VT_LINE, 2, 0));
  list.AddVec(VEC(VT_LINE | VT_END, 0, 0));
  list.ReorderLoops(nullptr, 0, nullptr, nullptr);
}

void AddSquare(VECLIST& list, float x, float y, float s) {
  list.AddVec(VEC(VT_START, x, y));
  list.AddVec(VEC(VT_LINE, x, y + s));
  list.AddVec(VEC(VT_LINE, x + s, y + s));
  list.AddVec(VEC(VT_LINE, x + s, y));
  list.AddVec(VEC(VT_LINE | VT_END, x, y));
}

int CountArcs(VECLIST& list) {
  int n = 0;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->flags & VT_ARC) ++n;
  return n;
}

// Corners are rounded when they turn more than the threshold.
int ArcsOfTriangleOutline(float threshold, COutliner* outliner, std::uint64_t flags = 0) {
  CGraphic g;
  g.Vecs = new VECLIST("VEC");
  AddTriangle(*g.Vecs);
  EXPECT_EQ(g.OffsetOutline(0.1, flags, threshold, 0, 0, outliner, 0), 0);
  return CountArcs(*g.Vecs);
}

void ExpectSettingIs(float value) {
  EXPECT_FLOAT_EQ(GetRoundPointyThreshold(), value);
  float stored = 0;
  CurrentSettingsStore->GetFloat(&stored, "Globals.RoundPointyThreshold", "0");
  EXPECT_FLOAT_EQ(stored, value);
}

class GraphicOutline : public ::testing::Test {
 protected:
  void SetUp() override { SetRoundPointyThreshold(110); }
};

TEST_F(GraphicOutline, ThresholdHoldsForTheCallOnlyAndIsNeverWritten) {
  struct Case {
    float threshold;
    bool withOutliner;
    int arcs;
  };
  const Case cases[] = {
      {-1, false, 3},  // the setting, 110: the corners are rounded
      {-1, true, 3},   // a caller's outliner carrying another threshold is overridden
      {130, false, 0}, {130, true, 0}, {90, false, 3},
  };
  for (const Case& c : cases) {
    COutliner outliner;
    outliner.roundPointyThreshold = 170;
    EXPECT_EQ(ArcsOfTriangleOutline(c.threshold, c.withOutliner ? &outliner : nullptr), c.arcs)
        << "threshold " << c.threshold << (c.withOutliner ? " with outliner" : "");
    ExpectSettingIs(110);
  }

  // Concurrent outlines with different thresholds each keep their own.
  std::vector<int> arcs(8, -1);
  std::vector<std::thread> workers;
  for (int i = 0; i < 8; ++i) {
    workers.emplace_back([&arcs, i] {
      for (int k = 0; k < 10; ++k) {
        COutliner outliner;
        const int n = ArcsOfTriangleOutline(i % 2 ? 130 : 90, &outliner);
        arcs[static_cast<std::size_t>(i)] =
            (k == 0 || arcs[static_cast<std::size_t>(i)] == n) ? n : -2;
      }
    });
  }
  for (std::thread& t : workers) t.join();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(arcs[static_cast<std::size_t>(i)], i % 2 ? 0 : 3) << i;
  ExpectSettingIs(110);
}

TEST_F(GraphicOutline, KeepLoopCountRefusesAnOutlineThatMergesLoops) {
  CGraphic g;
  g.Vecs = new VECLIST("VEC");
  AddSquare(*g.Vecs, 0, 0, 1);
  AddSquare(*g.Vecs, 1.1f, 0, 1);
  g.Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
  VECLIST before("VEC");
  before.CopyFrom(g.Vecs);
  VECLIST* kept = g.Vecs;

  // Grown by 0.1 the two squares become one outline: refused.
  EXPECT_EQ(g.OffsetOutline(0.1, 0x200000 | kOutlineDestroyInput, -1, 1, 0, nullptr, 0), 1);
  EXPECT_EQ(g.Vecs, kept);
  EXPECT_EQ(g.Vecs->CountLoops(), 2);
  EXPECT_EQ(g.Vecs->GetCount(), before.GetCount());

  // Shrunk, they stay two: taken.
  EXPECT_EQ(g.OffsetOutline(-0.1, 0x200000, -1, 1, 0, nullptr, 0), 0);
  EXPECT_EQ(g.Vecs->CountLoops(), 2);
  ExpectSettingIs(110);
}

TEST_F(GraphicOutline, RecomputesBoundsAndMarksTheGraphic) {
  for (BYTE updateBounds : {0, 1}) {
    CGraphic g;
    g.Vecs = new VECLIST("VEC");
    AddSquare(*g.Vecs, 0, 0, 1);
    g.Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    g.RecalcBoundsDefault();
    g.Type = (g.Type | EO_TEXTLINE) & ~(EO_REGEN | EO_MANKERNED);
    EXPECT_EQ(g.OffsetOutline(0.1, 0, 30, updateBounds, 1, nullptr, 0), 0);
    EXPECT_NEAR(g.GetBoundsWidth(), updateBounds ? 1.2 : 1.0, 1e-4);
    EXPECT_NE(g.Type & EO_MANKERNED, 0u);
    EXPECT_NE(g.Type & EO_REGEN, 0u);
    EXPECT_NE(g.Flags5 & PF5_OUTLINE_LOOPS_ORDERED, 0u);
    // Every loop has its direction.
    for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) {
      if (v->flags & VT_START) {
        EXPECT_NE(v->flags & (VT_CW | VT_CCW), 0u);
      }
    }
  }
}

TEST_F(GraphicOutline, WithoutVectorsNothingHappens) {
  CGraphic g;
  EXPECT_EQ(g.OffsetOutline(0.1, 0, 130, 1, 0, nullptr, 0), 0);
  EXPECT_EQ(g.Vecs, nullptr);
  ExpectSettingIs(110);
}

}  // namespace
