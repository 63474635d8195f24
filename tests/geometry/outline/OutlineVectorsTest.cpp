// Outlining whole vector lists: letter shapes offset outward and inward,
// round and pointy, against Clipper's offset of the same loops; and the
// switches of the outline pass.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "services/settings/SettingsStore2.h"
#include "core/LibSettings.h"
#include "geometry/outline/Outliner.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/outline/OutlineShapes.h"

namespace {

using namespace outline_shapes;
using weldshapes::Loop;

// Every turn is rounded with the angle 180 (threshold 0); 0 keeps the
// setting's threshold of 110 degrees.
constexpr float kRound = 180;
constexpr float kPointy = 0;

struct Outlined {
  std::unique_ptr<VECLIST> list;
  explicit Outlined(VECLIST* l) : list(l) {}
  VECLIST& operator*() { return *list; }
};

Outlined Outline(VECLIST& source, double distance, std::uint64_t flags = 0, float angle = kPointy,
                 VEC* onlyLoop = nullptr) {
  return Outlined(
      source.OutlineVectors(distance, flags, onlyLoop, angle, nullptr, 0, 0, nullptr, 0));
}

int CountKind(VECLIST& list, DWORD kind) {
  int n = 0;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) n += (v->flags & kind) && !v->IsStart();
  return n;
}

class OutlineVectorsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRoundPointyThreshold(110); }
};

// A clockwise square 2 wide with its lower left corner at the origin.
void AddClockwiseSquare(VECLIST& list, float x = 0, float y = 0, float size = 2) {
  list.AddVec(VEC(VT_START | VT_CW, x, y));
  list.AddVec(VEC(VT_LINE, x, y + size));
  list.AddVec(VEC(VT_LINE, x + size, y + size));
  list.AddVec(VEC(VT_LINE, x + size, y));
  list.AddVec(VEC(VT_LINE | VT_END, x, y));
}

struct LetterCase {
  double distance;
  bool round;
};

std::string CaseName(const Letter& letter, const LetterCase& c) {
  char text[80];
  std::snprintf(text, sizeof text, "%s %+.2f %s", letter.name.c_str(), c.distance,
                c.round ? "round" : "pointy");
  return text;
}

}  // namespace

// Every letter, outward and inward, round and pointy, including distances
// at which counters close up and strokes collapse: the area lies where
// Clipper's offsets put it, the outlines and holes are Clipper's, and every
// point of the result lies at the distance from the source (round), or no
// nearer and no farther than a 110-degree mitre reaches (pointy).
TEST_F(OutlineVectorsTest, LettersMatchAnIndependentOffset) {
  const LetterCase cases[] = {{0.1, true}, {0.1, false},  {-0.08, true}, {-0.08, false},
                              {0.3, true}, {0.45, false}, {-0.12, true}, {-0.3, false},
                              {0.6, true}, {-0.6, true}};
  for (const Letter& letter : Letters()) {
    VECLIST source;
    BuildLetter(letter, source);
    const std::vector<Loop> sourceLoops = FlattenAll(source);
    const ClipperLib::Paths paths = weldshapes::ToPaths(sourceLoops);
    for (const LetterCase& c : cases) {
      SCOPED_TRACE(CaseName(letter, c));
      Outlined result = Outline(source, c.distance, 0, c.round ? kRound : kPointy);
      const std::vector<Loop> loops = FlattenAll(*result);
      const weldshapes::UnionMeasures got = weldshapes::Measure(loops);

      const weldshapes::UnionMeasures round =
          weldshapes::MeasureClipper(ClipperOffsetPaths(paths, c.distance, true));
      const weldshapes::UnionMeasures mitred =
          weldshapes::MeasureClipper(ClipperOffsetPaths(paths, c.distance, false, 1.75));
      const double tolerance = 0.004 + 0.002 * round.area;
      if (c.round) {
        EXPECT_NEAR(got.area, round.area, tolerance);
      } else {
        EXPECT_GE(got.area, std::min(round.area, mitred.area) - tolerance);
        EXPECT_LE(got.area, std::max(round.area, mitred.area) + tolerance);
      }
      EXPECT_EQ(got.outlines, round.outlines);
      EXPECT_EQ(got.holes, round.holes);

      if (loops.empty()) continue;
      const double d = std::fabs(c.distance);
      const DistanceRange range = SampleDistances(loops, sourceLoops, 0.01);
      EXPECT_GT(range.nearest, d - 0.003);
      EXPECT_LT(range.farthest, (c.round ? d : d / std::cos(55 / kRadToDeg)) + 0.003);
    }
  }
}

TEST_F(OutlineVectorsTest, SquareGrowsAndShrinksByTheDistance) {
  for (double d : {0.25, -0.25}) {
    SCOPED_TRACE(d);
    VECLIST square;
    AddClockwiseSquare(square);
    Outlined result = Outline(square, d);
    const FRECT b = (*result).GetBounds();
    EXPECT_NEAR(b.left, -d, 1e-4);
    EXPECT_NEAR(b.bottom, -d, 1e-4);
    EXPECT_NEAR(b.right, 2 + d, 1e-4);
    EXPECT_NEAR(b.top, 2 + d, 1e-4);
    // Right-angle corners stay pointy: four lines.
    EXPECT_EQ((*result).CountLoops(), 1);
    EXPECT_EQ(CountKind(*result, VT_LINE), 4);
    EXPECT_EQ(CountKind(*result, VT_ARC), 0);
  }
}

// An equilateral triangle turns 120 degrees at each corner: rounded under
// the threshold 110, mitred (twice the distance out) with the angle 50,
// and the setting is left as it was.
TEST_F(OutlineVectorsTest, CornerThresholdIsPerCall) {
  auto triangle = [](VECLIST& list) {
    list.AddVec(VEC(VT_START, 0, 0));
    list.AddVec(VEC(VT_LINE, 1, 1.7320508f));
    list.AddVec(VEC(VT_LINE, 2, 0));
    list.AddVec(VEC(VT_LINE | VT_END, 0, 0));
    list.ReorderLoops(nullptr, 0, nullptr, nullptr);
  };
  VECLIST source;
  triangle(source);
  const std::vector<Loop> sourceLoops = FlattenAll(source);
  const double d = 0.1;

  Outlined rounded = Outline(source, d);
  EXPECT_EQ(CountKind(*rounded, VT_ARC), 3);
  EXPECT_LT(SampleDistances(FlattenAll(*rounded), sourceLoops, 0.01).farthest, d + 0.002);

  Outlined mitred = Outline(source, d, 0, 50);
  EXPECT_EQ(CountKind(*mitred, VT_ARC), 0);
  EXPECT_NEAR(SampleDistances(FlattenAll(*mitred), sourceLoops, 0.01).farthest, 2 * d, 0.002);

  EXPECT_FLOAT_EQ(GetRoundPointyThreshold(), 110);
  float stored = 0;
  CurrentSettingsStore->GetFloat(&stored, "Globals.RoundPointyThreshold", "0");
  EXPECT_FLOAT_EQ(stored, 110);

  // Concurrent runs with different thresholds do not disturb each other.
  const int roundArcs = CountKind(*rounded, VT_ARC);
  std::vector<int> arcs(8, -1);
  std::vector<std::thread> workers;
  for (int i = 0; i < 8; ++i) {
    workers.emplace_back([&, i] {
      VECLIST own;
      triangle(own);
      for (int k = 0; k < 20; ++k) {
        COutliner outliner;
        std::unique_ptr<VECLIST> r(
            own.OutlineVectors(d, 0, nullptr, i % 2 ? 50 : 0, nullptr, 0, 0, &outliner, 0));
        const int n = CountKind(*r, VT_ARC);
        if (k == 0 || arcs[i] == n)
          arcs[i] = n;
        else
          arcs[i] = -2;
      }
    });
  }
  for (std::thread& t : workers) t.join();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(arcs[i], i % 2 ? 0 : roundArcs) << "worker " << i;
}

// Without the weld, overlapping offsets stay as they are; with it they
// become one outline.
TEST_F(OutlineVectorsTest, NoWeldKeepsOverlaps) {
  VECLIST source;
  AddClockwiseSquare(source, 0, 0, 1);
  AddClockwiseSquare(source, 1.1f, 0, 1);
  Outlined welded = Outline(source, 0.1);
  Outlined raw = Outline(source, 0.1, kOutlineNoWeld);
  EXPECT_EQ((*welded).CountLoops(), 1);
  EXPECT_EQ((*raw).CountLoops(), 2);
}

TEST_F(OutlineVectorsTest, FiveStepsReachTheWholeDistance) {
  VECLIST source;
  AddClockwiseSquare(source);
  Outlined stepped = Outline(source, 0.5, kOutlineFiveSteps);
  const FRECT b = (*stepped).GetBounds();
  EXPECT_NEAR(b.left, -0.5, 1e-3);
  EXPECT_NEAR(b.top, 2.5, 1e-3);
  EXPECT_EQ((*stepped).CountLoops(), 1);
}

TEST_F(OutlineVectorsTest, FlatAndEmptyListsGiveNothing) {
  VECLIST tiny;
  AddClockwiseSquare(tiny, 0, 0, 0.0005f);
  EXPECT_EQ((*Outline(tiny, 0.1, kOutlineSkipFlat)).GetCount(), 0);
  // Without the switch the same square is outlined.
  EXPECT_EQ((*Outline(tiny, 0.1)).CountLoops(), 1);

  VECLIST line;
  line.AddVec(VEC(VT_START, 0, 0));
  line.AddVec(VEC(VT_LINE | VT_END, 1, 0));
  EXPECT_EQ((*Outline(line, 0.1)).GetCount(), 0);
  VECLIST empty;
  EXPECT_EQ((*Outline(empty, 0.1)).GetCount(), 0);
  VECLIST markersOnly;
  markersOnly.AddVec(VEC(VT_NEWPART, 0, 0));
  EXPECT_EQ((*Outline(markersOnly, 0.1)).GetCount(), 0);
}

// A circle of two half arcs comes out as one circle of three arcs.
TEST_F(OutlineVectorsTest, TwoArcCircleIsOutlinedAsThreeArcs) {
  VECLIST source;
  weldshapes::AddCircle(source, 0, 0, 1, true);
  source.ReorderLoops(nullptr, 0, nullptr, nullptr);
  Outlined result = Outline(source, 0.25, kOutlineNoWeld);
  ASSERT_EQ((*result).CountLoops(), 1);
  EXPECT_EQ(CountKind(*result, VT_ARC), 3);
  for (VEC* v = (*result).GetFirst(); v; v = (*result).GetNext(v)) {
    EXPECT_NEAR(v->end.DistanceTo(FPOINT(0, 0)), 1.25, 1e-4);
  }
}

TEST_F(OutlineVectorsTest, OnlyTheNamedLoopAndDroppingLoopsInsideTheInput) {
  VECLIST source;
  AddLetterO(source);
  source.ReorderLoops(nullptr, 0, nullptr, nullptr);
  VEC* second = source.GetLoopStartAt(1);
  Outlined one = Outline(source, 0.1, kOutlineNoWeld, kPointy, second);
  EXPECT_EQ((*one).CountLoops(), 1);

  // An inline lies inside the ink and goes entirely; an outward outline
  // reaches into the counter but not into the ink, and stays.
  EXPECT_EQ((*Outline(source, -0.1, kOutlineDropInside)).GetCount(), 0);
  EXPECT_EQ((*Outline(source, 0.1, kOutlineDropInside)).CountLoops(), 2);
}

TEST_F(OutlineVectorsTest, NewLetterMarkAndDestroyedInput) {
  auto* source = new VECLIST;
  AddClockwiseSquare(*source);
  source->GetFirst()->flags |= VT_NEWLETTER;
  std::unique_ptr<VECLIST> result(source->OutlineVectors(
      0.1, kOutlineKeepNewLetter | kOutlineDestroyInput, nullptr, 0, nullptr, 0, 0, nullptr, 0));
  ASSERT_TRUE(result->GetFirst());
  EXPECT_TRUE(result->GetFirst()->flags & VT_NEWLETTER);
}

TEST_F(OutlineVectorsTest, OptimizedOutlinerSwitchChangesNothing) {
  VECLIST source;
  AddLetterB(source);
  source.ReorderLoops(nullptr, 0, nullptr, nullptr);
  EXPECT_FALSE(IsOptimizedOutliner());
  Outlined before = Outline(source, 0.1);
  SetOptimizedOutliner(true);
  Outlined during = Outline(source, 0.1);
  SetOptimizedOutliner(false);
  std::string difference;
  EXPECT_TRUE((*before).Compare(during.list.get(), true, &difference, 0, false)) << difference;
}
