// The weld against an independent union (Clipper's, under the weld's rule:
// inside where the winding number is negative) on seeded random inputs of
// several kinds, on the inputs that showed faults, and on the rules of the
// weld that make its result differ from that union; and the outline pass
// against Clipper's round offset of random polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/LibSettings.h"
#include "geometry/weld/WeldFallbackUnion.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/outline/OutlineShapes.h"
#include "tests/geometry/weld/WeldDifferential.h"
#include "tests/support/FileBytes.h"

namespace {

using namespace weldshapes;

// The flag sets the random cases cycle through: in segments, in one
// segment, and in one segment without the clean-up before.
constexpr DWORD kFlagSets[] = {WELD_DROP_INNER, WELD_SINGLE_SEGMENT | WELD_DROP_INNER,
                               WELD_SINGLE_SEGMENT | WELD_NO_PRECLEAN | WELD_DROP_INNER};

struct RandomKind {
  const char* name;
  std::vector<Loop> (*make)(std::mt19937&);
  int cases;
  // Shapes on a lattice have collinear edges that the weld moves apart (by
  // 153 to 163 integer units, outward), so that shapes meeting at a corner
  // or lying along one straight line may come to overlap and be joined:
  // their outlines are not counted against the reference.
  bool counts;
};

std::vector<Loop> Rectangles(std::mt19937& rng) { return RandomRectangles(rng, 12, 4); }
std::vector<Loop> Quads(std::mt19937& rng) { return QuadsNearOnePoint(rng, 10, 0.5f); }
std::vector<Loop> Lattice(std::mt19937& rng) { return LatticeShapes(rng, 8, 6); }
std::vector<Loop> OneSelfCrossing(std::mt19937& rng) {
  std::uniform_int_distribution<int> corners(20, 60);
  return {SelfCrossingLoop(rng, corners(rng), 10)};
}
std::vector<Loop> TwoSelfCrossing(std::mt19937& rng) {
  std::uniform_int_distribution<int> corners(20, 60);
  Loop a = SelfCrossingLoop(rng, corners(rng), 10);
  return {a, SelfCrossingLoop(rng, corners(rng), 10)};
}
std::vector<Loop> Letters(std::mt19937& rng) { return RandomLetters(rng, 8, 3); }

// Letter cases whose area agrees but whose result has one small hole more
// or less than the reference: a square hole reaches a few units past an
// edge of a letter that the coincident adjustment moves outward by more
// than that (collinear with another of the letter's edges), so that the
// hole closes or opens (see WeldRules.CollinearEdgesMovedApartMayCloseAHole);
// their counts are not compared.
bool IsOpenCountCase(int seed) { return seed == 1285 || seed == 1398 || seed == 1417; }

class WeldDifferential : public ::testing::TestWithParam<RandomKind> {};

TEST_P(WeldDifferential, AgreesWithTheReferenceUnion) {
  const RandomKind& kind = GetParam();
  int failures = 0;
  for (int i = 0; i < kind.cases && failures < 5; ++i) {
    std::mt19937 rng(static_cast<unsigned>(1000 + i));
    const DWORD flags = kFlagSets[i % 3];
    WeldComparison c = CompareWeld(kind.make(rng), flags);
    bool ok = c.AreaAgrees() && c.onlyLoops &&
              (!kind.counts || IsOpenCountCase(1000 + i) || c.CountsAgree());
    if (!ok) ++failures;
    EXPECT_TRUE(ok) << kind.name << " seed " << 1000 + i << " flags 0x" << std::hex << flags
                    << std::dec << ": " << c.Describe();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WeldDifferential,
    ::testing::Values(RandomKind{"RotatedRectangles", Rectangles, 600, true},
                      RandomKind{"QuadsNearOnePoint", Quads, 600, true},
                      RandomKind{"SharedEdgesAndCorners", Lattice, 600, false},
                      RandomKind{"OneSelfCrossingLoop", OneSelfCrossing, 500, true},
                      RandomKind{"TwoSelfCrossingLoops", TwoSelfCrossing, 400, true},
                      RandomKind{"LettersWithHoles", Letters, 500, true}),
    [](const ::testing::TestParamInfo<RandomKind>& info) { return std::string(info.param.name); });

// ---- Inputs that showed faults.

struct FoundCase {
  const char* name;
  std::vector<Loop> (*make)();
  bool counts;
  // Letters set in rows share many collinear edges, which the weld moves
  // apart outward: their area grows by about 0.1 %.
  double relative = 1e-3;
};

// The four quadrilaterals of the square (0,0)-(10,10) that overlap near
// its centre; they meet in pairs at corners on its sides, where the loops
// cross without any line crossing another.
std::vector<Loop> IssueQuads() {
  std::vector<Loop> q = {{FPOINT(0, 0), FPOINT(5, 0), FPOINT(5.475f, 5.175f), FPOINT(0, 5)},
                         {FPOINT(5.025f, 5.175f), FPOINT(10, 5), FPOINT(10, 10), FPOINT(5, 10)},
                         {FPOINT(0, 5), FPOINT(5.35f, 5.175f), FPOINT(5, 10), FPOINT(0, 10)},
                         {FPOINT(5, 0), FPOINT(10, 0), FPOINT(10, 5), FPOINT(5.225f, 5.375f)}};
  for (Loop& l : q) l = Oriented(l, true);
  return q;
}

// Eight shapes with corners at (2,2) and edges along x = 2 and y = 2: the
// lines moved apart there lie a unit or two from each other, where the
// coarse side test of the touch rule took crossings for touches; the loops
// left running through each other grew with every pass (to millions of
// lines).
std::vector<Loop> CornerPileUp() {
  std::vector<Loop> l = {{FPOINT(1, 0.5f), FPOINT(2, 0.5f), FPOINT(2, 0), FPOINT(1, 0)},
                         {FPOINT(0.5f, 2), FPOINT(2, 2), FPOINT(0.5f, 1.5f)},
                         {FPOINT(2, 3.5f), FPOINT(3.5f, 2), FPOINT(2, 2)},
                         {FPOINT(2, 2.5f), FPOINT(3.5f, 2), FPOINT(2, 2)},
                         {FPOINT(2, 2), FPOINT(3, 0.5f), FPOINT(2, 0.5f)},
                         {FPOINT(0, 2), FPOINT(0.5f, 2), FPOINT(0.5f, 1.5f), FPOINT(0, 1.5f)},
                         {FPOINT(0, 2), FPOINT(1, 2), FPOINT(0, 1)},
                         {FPOINT(2, 2), FPOINT(3.5f, 1), FPOINT(2, 1)}};
  return l;
}

// The middle of a triangle's long edge is a corner of another triangle
// that touches it there: judged at that point alone, the first triangle
// lay inside the second and was dropped.
std::vector<Loop> ProbeOnAnotherCorner() {
  std::vector<Loop> l = {{FPOINT(0, 1), FPOINT(1, 0), FPOINT(0, 0)},
                         {FPOINT(1, 2.5f), FPOINT(1.5f, 2.5f), FPOINT(1.5f, 1), FPOINT(1, 1)},
                         {FPOINT(2, 1), FPOINT(3.5f, 1), FPOINT(3.5f, 0), FPOINT(2, 0)},
                         {FPOINT(2, 1), FPOINT(3.5f, 1), FPOINT(2, 0.5f)},
                         {FPOINT(2.5f, 1), FPOINT(3, 1), FPOINT(3, 0), FPOINT(2.5f, 0)},
                         {FPOINT(1, 4), FPOINT(2, 2.5f), FPOINT(1, 2.5f)},
                         {FPOINT(0.5f, 1), FPOINT(1, 0.5f), FPOINT(0.5f, 0.5f)},
                         {FPOINT(1.5f, 2), FPOINT(2, 1), FPOINT(1.5f, 1)}};
  return l;
}

// Letters in rows and columns over one another, as the benchmark sets
// them: an H's right edge runs along an E's inner edges; the scan of the
// coincident adjustment ended at a line moved right before it reached the
// second of them, and the two loops shared that stretch after the
// crossing search: two A's and their holes went missing.
std::vector<Loop> LetterGrid() {
  std::vector<Loop> loops;
  const char* letters = "LOTHEA";
  for (int i = 0; i < 36; ++i) {
    for (Loop& l : LetterLoops(letters[i % 6], (i % 6) * 0.45f, (i / 6) * 0.8f, 1.0f)) {
      loops.push_back(std::move(l));
    }
  }
  return loops;
}

class WeldFoundCase : public ::testing::TestWithParam<FoundCase> {};

TEST_P(WeldFoundCase, AgreesWithTheReferenceUnion) {
  const FoundCase& fc = GetParam();
  for (DWORD flags : kFlagSets) {
    WeldComparison c = CompareWeld(fc.make(), flags);
    EXPECT_TRUE(c.AreaAgrees(fc.relative))
        << "flags 0x" << std::hex << flags << ": " << c.Describe();
    if (fc.counts) {
      EXPECT_TRUE(c.CountsAgree()) << c.Describe();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Found, WeldFoundCase,
    ::testing::Values(FoundCase{"IssueQuads", IssueQuads, true},
                      FoundCase{"CornerPileUp", CornerPileUp, false},
                      FoundCase{"ProbeOnAnotherCorner", ProbeOnAnotherCorner, false},
                      FoundCase{"LetterGrid", LetterGrid, true, 2e-3}),
    [](const ::testing::TestParamInfo<FoundCase>& info) { return std::string(info.param.name); });

// ---- Inputs the weld's fuzz target found, kept in its input form in
// tests/fixtures/weld and welded with the flags the input gives.

struct FuzzFinding {
  const char* name;
  const char* file;
  // Whether the outline and hole counts are compared too.
  bool counts = false;
};

class WeldFuzzFinding : public ::testing::TestWithParam<FuzzFinding> {};

TEST_P(WeldFuzzFinding, AgreesWithTheReferenceUnion) {
  const std::string bytes = ReadFixture(std::string("weld/") + GetParam().file);
  ASSERT_FALSE(bytes.empty());
  FuzzInput in =
      LoopsFromFuzzBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ASSERT_FALSE(in.loops.empty());
  WeldComparison c = CompareWeld(in.loops, in.flags);
  EXPECT_TRUE(c.AreaAgrees(1e-3, MoveSlack(in.loops))) << c.Describe();
  // Also where the splits leave loops of lines all shorter than the tiny
  // length behind, every loop of the result is closed.
  EXPECT_TRUE(c.onlyLoops) << c.Describe();
  if (GetParam().counts) {
    EXPECT_TRUE(c.CountsAgree()) << c.Describe();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, WeldFuzzFinding,
    ::testing::Values(
        FuzzFinding{"OverlappingResultLoops", "fuzz-overlapping-result-loops.bin"},
        FuzzFinding{"WeldOverTenSeconds", "fuzz-weld-over-ten-seconds.bin"},
        FuzzFinding{"ZipperAtSplitEnd", "fuzz-weld-zipper-at-split-end.bin"},
        FuzzFinding{"CornerOnSplitLine1", "fuzz-corner-on-split-line-1.bin", true},
        FuzzFinding{"CornerOnSplitLine2", "fuzz-corner-on-split-line-2.bin", true},
        FuzzFinding{"CornerOnSplitLine3", "fuzz-corner-on-split-line-3.bin", true},
        FuzzFinding{"CornerOnSplitLine4", "fuzz-corner-on-split-line-4.bin", true},
        FuzzFinding{"CornerTouchingSplitLine1", "fuzz-corner-touching-split-line-1.bin", true},
        FuzzFinding{"CornerTouchingSplitLine2", "fuzz-corner-touching-split-line-2.bin", true},
        FuzzFinding{"CornerTouchingSplitLine3", "fuzz-corner-touching-split-line-3.bin", true},
        FuzzFinding{"CornerTouchingSplitLine4", "fuzz-corner-touching-split-line-4.bin", true},
        FuzzFinding{"CornerTouchingSplitLine5", "fuzz-corner-touching-split-line-5.bin", true},
        FuzzFinding{"CornerTouchingSplitLine6", "fuzz-corner-touching-split-line-6.bin", true},
        FuzzFinding{"CornerTouchingSplitLine7", "fuzz-corner-touching-split-line-7.bin", true},
        FuzzFinding{"SharedStretch1", "fuzz-shared-stretch-1.bin", true},
        FuzzFinding{"SharedStretch2", "fuzz-shared-stretch-2.bin", true},
        FuzzFinding{"SharedStretch3", "fuzz-shared-stretch-3.bin", true},
        FuzzFinding{"ProbeAcrossSmallerLoop1", "fuzz-probe-across-smaller-loop-1.bin", true},
        FuzzFinding{"ProbeAcrossSmallerLoop2", "fuzz-probe-across-smaller-loop-2.bin", true},
        FuzzFinding{"SplitPartNearPoint1", "fuzz-split-part-near-point-1.bin", true},
        FuzzFinding{"SplitPartNearPoint2", "fuzz-split-part-near-point-2.bin", true},
        FuzzFinding{"AlongAtSharedEnd", "fuzz-along-at-shared-end.bin", true},
        FuzzFinding{"Growth1", "fuzz-growth-1.bin", true},
        FuzzFinding{"Growth2", "fuzz-growth-2.bin", true},
        FuzzFinding{"Growth3", "fuzz-growth-3.bin"},
        // Results the weld's check finds not to bound the union (see the
        // fixtures' README), replaced by the union computed again. Where
        // that union has loops touching at a point it gives them apart, as
        // the weld's touch rule keeps them, so that some of these have
        // more outlines or holes than the reference, which gives them as
        // one loop passing twice through the point: their counts are not
        // compared.
        FuzzFinding{"CrossingLeftBySearch1", "fuzz-crossing-left-by-search-1.bin", true},
        FuzzFinding{"CrossingLeftBySearch2", "fuzz-crossing-left-by-search-2.bin", true},
        FuzzFinding{"CrossingLeftBySearch3", "fuzz-crossing-left-by-search-3.bin", true},
        FuzzFinding{"CrossingLeftBySearch4", "fuzz-crossing-left-by-search-4.bin", true},
        FuzzFinding{"CrossingLeftBySearch5", "fuzz-crossing-left-by-search-5.bin"},
        FuzzFinding{"CrossingLeftBySearch6", "fuzz-crossing-left-by-search-6.bin", true},
        FuzzFinding{"CrossingLeftBySearch7", "fuzz-crossing-left-by-search-7.bin", true},
        FuzzFinding{"CrossingLeftBySearch8", "fuzz-crossing-left-by-search-8.bin", true},
        FuzzFinding{"LedizeSeed", "../led/lumaform-ledize.txt"},
        FuzzFinding{"Growth4", "fuzz-growth-4.bin", true},
        FuzzFinding{"OpenArea14", "open-area-14.bin"},
        FuzzFinding{"OpenArea16", "open-area-16.bin"},
        FuzzFinding{"OpenArea17", "open-area-17.bin"},
        FuzzFinding{"ResultCheckMissed1", "fuzz-result-check-missed-1.bin"},
        FuzzFinding{"ResultCheckMissed2", "fuzz-result-check-missed-2.bin"}),
    [](const ::testing::TestParamInfo<FuzzFinding>& info) { return std::string(info.param.name); });

// Inputs on which the passes kept adding lines, from about 70 to 100,000
// and more over minutes: under earlier attempts to complete the crossing
// search (1 to 3), and as the weld stood (4). The weld ends within a bound
// of lines and gives closed loops.
TEST(WeldFoundCase, GrowingPassesStayBounded) {
  for (const char* file :
       {"fuzz-growth-1.bin", "fuzz-growth-2.bin", "fuzz-growth-3.bin", "fuzz-growth-4.bin"}) {
    SCOPED_TRACE(file);
    const std::string bytes = ReadFixture(std::string("weld/") + file);
    FuzzInput in =
        LoopsFromFuzzBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_FALSE(in.loops.empty());
    VECLIST list;
    int corners = 0;
    for (const Loop& l : in.loops) {
      AddPolygon(list, l);
      corners += static_cast<int>(l.size());
    }
    list.WeldVectors(in.flags, nullptr, 0, FALSE);
    EXPECT_GT(list.GetCount(), 0);
    EXPECT_LT(list.GetCount(), 10 * corners);
    for (VEC* s = list.GetFirst(); s; s = list.NextLoopStart(s)) EXPECT_TRUE(list.IsLoopClosed(s));
  }
}

// One outline; it passes twice through no corner where the quadrilaterals
// meet, only through (0, 5), where the sliver left between the first and
// the third reaches the square's side (as in the reference union).
TEST(WeldFoundCase, IssueQuadsGiveOneOutline) {
  for (DWORD flags : kFlagSets) {
    SCOPED_TRACE(static_cast<int>(flags));
    VECLIST list;
    for (const Loop& l : IssueQuads()) AddPolygon(list, l);
    list.WeldVectors(flags, nullptr, 0, FALSE);
    std::vector<Loop> loops = Flatten(list);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_NEAR(-SignedArea2(loops[0]) / 2, 99.99, 0.01);
    int atSide = 0;
    for (const FPOINT& p : loops[0]) atSide += p.x == 0 && p.y == 5;
    EXPECT_EQ(atSide, 2);
    EXPECT_EQ(RepeatedPoints(loops[0]), 1);
  }
}

// The union is computed again only for a result that fails the weld's
// check: the letters set in rows and the quadrilaterals keep the weld's own
// result, an input whose crossing the search left does not.
TEST(WeldFoundCase, UnionComputedAgainOnlyWhereTheCheckFails) {
  for (DWORD flags : kFlagSets) {
    SCOPED_TRACE(static_cast<int>(flags));
    const int before = CWeldFallbackUnion::UsedCount();
    for (const std::vector<Loop>& loops : {LetterGrid(), IssueQuads()}) {
      VECLIST list;
      for (const Loop& l : loops) AddPolygon(list, l);
      list.WeldVectors(flags, nullptr, 0, FALSE);
    }
    EXPECT_EQ(CWeldFallbackUnion::UsedCount(), before);
  }
  const std::string bytes = ReadFixture("weld/fuzz-crossing-left-by-search-1.bin");
  FuzzInput in =
      LoopsFromFuzzBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  const int before = CWeldFallbackUnion::UsedCount();
  CompareWeld(in.loops, in.flags);
  EXPECT_EQ(CWeldFallbackUnion::UsedCount(), before + 1);
}

// A list of one segment is welded twice (the segment, then the whole), and
// only the second weld is checked, against the input of the first: a first
// weld gone wrong leaves a whole that does not bound that input, and the
// list is welded again with both welds checked, so the result is still the
// union (the fallback union then serves at least one of these inputs).
TEST(WeldFoundCase, WrongFirstWeldIsFoundByTheCheckOfTheSecond) {
  const int before = CWeldFallbackUnion::UsedCount();
  for (const char* file :
       {"fuzz-crossing-left-by-search-1.bin", "fuzz-crossing-left-by-search-2.bin",
        "fuzz-overlapping-result-loops.bin", "fuzz-result-check-missed-1.bin",
        "fuzz-result-check-missed-2.bin"}) {
    SCOPED_TRACE(file);
    const std::string bytes = ReadFixture(std::string("weld/") + file);
    ASSERT_FALSE(bytes.empty());
    FuzzInput in =
        LoopsFromFuzzBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const std::vector<Loop> cleaned =
        (in.flags & WELD_NO_PRECLEAN) ? in.loops : CleanedLoops(in.loops);
    WeldComparison c = CompareWeld(in.loops, in.flags & ~DWORD{WELD_SINGLE_SEGMENT}, &cleaned);
    EXPECT_TRUE(c.AreaAgrees(1e-3, MoveSlack(in.loops))) << c.Describe();
    EXPECT_TRUE(c.onlyLoops);
  }
  EXPECT_GT(CWeldFallbackUnion::UsedCount(), before);
}

TEST(WeldFoundCase, CornerPileUpStaysSmall) {
  VECLIST list;
  for (const Loop& l : CornerPileUp()) AddPolygon(list, Oriented(l, true));
  list.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE);
  EXPECT_LT(list.GetCount(), 60);
}

// ---- The grid search ("Globals.OutlineMT") instead of the sweep.

class ScopedGridSearch {
 public:
  ScopedGridSearch() : saved_(Globals.OutlineMT) { Globals.OutlineMT = 1; }
  ~ScopedGridSearch() { Globals.OutlineMT = saved_; }

 private:
  int saved_;
};

// The parts a crossing splits off are searched again until no crossing is
// left: the grid search gives the sweep's union on overlapping letters and
// random rectangles (it left the parts' crossings, one outline too many
// and a few per cent of area too much on the letter grid).
TEST(WeldGridSearch, GivesTheSweepsUnion) {
  struct Input {
    std::string name;
    std::vector<Loop> loops;
  };
  std::vector<Input> inputs = {{"LetterGrid", LetterGrid()}};
  for (unsigned seed = 1000; seed < 1020; ++seed) {
    std::mt19937 rng(seed);
    inputs.push_back({"Letters " + std::to_string(seed), Letters(rng)});
    inputs.push_back({"Rectangles " + std::to_string(seed), Rectangles(rng)});
  }
  for (const Input& in : inputs) {
    for (DWORD flags : kFlagSets) {
      SCOPED_TRACE(in.name + " flags " + std::to_string(flags));
      WeldComparison sweep = CompareWeld(in.loops, flags);
      WeldComparison grid;
      {
        ScopedGridSearch on;
        grid = CompareWeld(in.loops, flags);
      }
      EXPECT_TRUE(grid.AreaAgrees(2e-3)) << grid.Describe();
      EXPECT_NEAR(grid.got.area, sweep.got.area, 1e-3 * std::max(sweep.got.area, 1.0))
          << grid.Describe() << " / sweep " << sweep.Describe();
      EXPECT_EQ(grid.got.outlines, sweep.got.outlines) << grid.Describe();
      EXPECT_EQ(grid.got.holes, sweep.got.holes) << grid.Describe();
    }
  }
}

// ---- Rules of the weld by which its result differs from the union.

// Loops that only touch are left as they are: a square touching another at
// a corner, or with a corner on the other's edge, stays a loop of its own,
// and so does a hole whose corner touches its outline.
TEST(WeldRules, TouchingLoopsStayApart) {
  struct Touch {
    const char* name;
    std::vector<Loop> loops;
    int outlines, holes;
  };
  const Touch cases[] = {
      {"corner to corner",
       {Oriented({FPOINT(0, 0), FPOINT(1, 0), FPOINT(1, 1), FPOINT(0, 1)}, true),
        Oriented({FPOINT(1, 1), FPOINT(2, 1), FPOINT(2, 2), FPOINT(1, 2)}, true)},
       2,
       0},
      {"corner on an edge",
       {Oriented({FPOINT(0, 0), FPOINT(1, 0), FPOINT(1, 1), FPOINT(0, 1)}, true),
        Oriented({FPOINT(1, 0.5f), FPOINT(2, 0), FPOINT(2, 1)}, true)},
       2,
       0},
      {"hole touching its outline",
       {Oriented({FPOINT(0, 0), FPOINT(3, 0), FPOINT(3, 3), FPOINT(0, 3)}, true),
        Oriented({FPOINT(0, 1.5f), FPOINT(2, 1), FPOINT(2, 2)}, false)},
       1,
       1},
  };
  for (const Touch& t : cases) {
    SCOPED_TRACE(t.name);
    VECLIST list;
    for (const Loop& l : t.loops) AddPolygon(list, l);
    UnionMeasures expected = ReferenceUnion(t.loops);
    list.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE);
    UnionMeasures got = Measure(Flatten(list));
    EXPECT_NEAR(got.area, expected.area, 1e-3 * expected.area);
    EXPECT_EQ(got.outlines, t.outlines);
    EXPECT_EQ(got.holes, t.holes);
  }
}

// Collinear edges are moved apart outward, whether or not they overlap:
// here a square's edge on the straight line of a triangle's edge half a
// unit away is moved onto the corner where the square meets another
// triangle, and the two are joined through a sliver of the offset's width.
TEST(WeldRules, CollinearEdgesMovedApartMayJoinShapes) {
  std::vector<Loop> loops = {
      {FPOINT(2.5f, 2.5f), FPOINT(4, 1), FPOINT(2.5f, 1)},
      {FPOINT(1.5f, 1), FPOINT(2.5f, 0), FPOINT(1.5f, 0)},
      {FPOINT(2.5f, 0.5f), FPOINT(3, 0.5f), FPOINT(3, 0), FPOINT(2.5f, 0)},
  };
  WeldComparison c = CompareWeld(loops, WELD_DROP_INNER);
  EXPECT_TRUE(c.AreaAgrees()) << c.Describe();
  EXPECT_EQ(c.expected.outlines, 3);
  EXPECT_EQ(c.got.outlines, 2) << c.Describe();
}

// The same move may close a hole or open one: the two inner edges of an E
// lie on one straight line, and one of them is moved outward (into its
// notch) by 153 to 163 units; a counter-clockwise square inside the E that
// reaches a few units past those edges into both notches opens into the
// notch whose edge stays (as in the union), but lies wholly inside the E
// past the edge that moved, and stays a hole there. (The letter cases
// whose counts are not compared differ from the union by such a hole.)
TEST(WeldRules, CollinearEdgesMovedApartMayCloseAHole) {
  const Loop e =
      Oriented({FPOINT(0, 0), FPOINT(3, 0), FPOINT(3, 1), FPOINT(1, 1), FPOINT(1, 2), FPOINT(3, 2),
                FPOINT(3, 3), FPOINT(1, 3), FPOINT(1, 4), FPOINT(3, 4), FPOINT(3, 5), FPOINT(0, 5)},
               true);
  // 20 and 30 units past the edges, less than any move; no edge of one
  // square on the straight line of the other's.
  const float past1 = 1.00002f, past2 = 1.00003f;
  const std::vector<Loop> loops = {
      e,
      Oriented({FPOINT(0.5f, 1.2f), FPOINT(past1, 1.2f), FPOINT(past1, 1.8f), FPOINT(0.5f, 1.8f)},
               false),
      Oriented({FPOINT(0.4f, 3.2f), FPOINT(past2, 3.2f), FPOINT(past2, 3.7f), FPOINT(0.4f, 3.7f)},
               false)};
  for (DWORD flags : kFlagSets) {
    WeldComparison c = CompareWeld(loops, flags);
    EXPECT_TRUE(c.AreaAgrees(1e-3, MoveSlack(loops))) << c.Describe();
    EXPECT_EQ(c.expected.outlines, 1);
    EXPECT_EQ(c.expected.holes, 0);
    EXPECT_EQ(c.got.outlines, 1) << c.Describe();
    EXPECT_EQ(c.got.holes, 1) << c.Describe();
  }
}

// Two turns in a row that each turn back within two degrees are taken for
// a zig-zag drawn by mistake and straightened before the weld, by
// exchanging the zig-zag's middle corners; without the clean-up the loop
// is welded as drawn.
TEST(WeldRules, ZigZagIsStraightenedBeforeTheWeld) {
  // Clockwise; the path turns back at (0.5, 0.2) and again at (10, 0.1).
  const Loop drawn = {FPOINT(0, 0),     FPOINT(0, 5),       FPOINT(10, 5),
                      FPOINT(10, 0.3f), FPOINT(0.5f, 0.2f), FPOINT(10, 0.1f)};
  const Loop straightened = {FPOINT(0, 0),     FPOINT(0, 5),     FPOINT(10, 5),
                             FPOINT(10, 0.3f), FPOINT(10, 0.1f), FPOINT(0.5f, 0.2f)};
  ASSERT_TRUE(HasZigZag(drawn));
  for (DWORD flags : {WELD_DROP_INNER, WELD_DROP_INNER | WELD_NO_PRECLEAN}) {
    VECLIST list;
    AddPolygon(list, drawn);
    list.WeldVectors(flags, nullptr, 0, FALSE);
    UnionMeasures got = Measure(Flatten(list));
    UnionMeasures expected = ReferenceUnion({(flags & WELD_NO_PRECLEAN) ? drawn : straightened});
    EXPECT_NEAR(got.area, expected.area, 1e-3 * expected.area) << "flags 0x" << std::hex << flags;
  }
}

// A loop that turns back within 2 degrees has the backtrack cut off by the
// clean-up before the weld: the weld gives the union of the loop so cleaned
// (here 1.159 square units, against 1.221 for the loop as drawn); without
// the clean-up, that of the loop as drawn.
TEST(WeldRules, BacktrackIsCutBeforeTheWeld) {
  const std::string bytes = ReadFixture("weld/open-area-15.bin");
  FuzzInput in =
      LoopsFromFuzzBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ASSERT_FALSE(in.flags & WELD_NO_PRECLEAN);
  const std::vector<Loop> cleaned = CleanedLoops(in.loops);
  WeldComparison c = CompareWeld(in.loops, in.flags, &cleaned);
  EXPECT_TRUE(c.AreaAgrees(1e-3, MoveSlack(in.loops))) << c.Describe();
  EXPECT_NEAR(c.got.area, 1.159, 1e-3);
  WeldComparison drawn = CompareWeld(in.loops, in.flags | WELD_NO_PRECLEAN);
  EXPECT_TRUE(drawn.AreaAgrees(1e-3, MoveSlack(in.loops))) << drawn.Describe();
  EXPECT_NEAR(drawn.got.area, 1.221, 1e-3);
}

// The whole-list weld welds a list of one segment twice, and the clean-up
// before the second weld acts on the first weld's result: a crevice of the
// union narrower than 2 degrees (here one 3 inches long, between two loops
// meeting along the diagonal) is a backtrack to it and is cut, which fills
// the crevice. Welded in one piece, the result is the union.
TEST(WeldRules, SecondWeldCutsANarrowCreviceOfTheFirstResult) {
  const std::string bytes = ReadFixture("weld/fuzz-second-cleanup-fills-notch.bin");
  FuzzInput in =
      LoopsFromFuzzBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ASSERT_TRUE(in.flags & WELD_SINGLE_SEGMENT);
  ASSERT_FALSE(in.flags & WELD_NO_PRECLEAN);
  const std::vector<Loop> cleaned = CleanedLoops(in.loops);
  std::vector<Loop> once;
  WeldComparison one = CompareWeld(in.loops, in.flags, &cleaned, &once);
  EXPECT_TRUE(one.AreaAgrees(1e-3, MoveSlack(in.loops))) << one.Describe();
  EXPECT_NEAR(one.got.area, 5.1825, 1e-3);
  const std::vector<Loop> second = CleanedLoops(once);
  WeldComparison twice = CompareWeld(in.loops, in.flags & ~DWORD{WELD_SINGLE_SEGMENT}, &second);
  EXPECT_TRUE(twice.AreaAgrees(1e-3, MoveSlack(in.loops))) << twice.Describe();
  EXPECT_NEAR(twice.got.area, 5.3246, 1e-3);
}

// ---- The outline pass against Clipper's round offset.

TEST(OutlineDifferential, RandomPolygonsMatchARoundOffset) {
  SetRoundPointyThreshold(110);
  const double distances[] = {0.05, 0.2, -0.04, -0.12};
  int failures = 0;
  for (int i = 0; i < 150 && failures < 5; ++i) {
    std::mt19937 rng(static_cast<unsigned>(500 + i));
    const Loop shape = RandomPolygon(rng, 2, 2, 1.5f);
    const double d = distances[i % 4];
    VECLIST source;
    AddPolygon(source, shape);
    std::unique_ptr<VECLIST> result(
        source.OutlineVectors(d, 0, nullptr, 180, nullptr, 0, 0, nullptr, 0));
    UnionMeasures got = CountLoops(Flatten(*result), true);
    UnionMeasures expected =
        CountLoops(FromPaths(outline_shapes::ClipperOffsetPaths(ToPaths({shape}), d, true)), false);
    // The weld cuts arcs into chords of 2 degrees and Clipper into chords
    // within 0.0002 of the arc.
    const double tolerance = 0.004 + 0.002 * expected.area;
    bool ok = std::fabs(got.area - expected.area) <= tolerance &&
              got.outlines == expected.outlines && got.holes == expected.holes;
    if (!ok) ++failures;
    EXPECT_TRUE(ok) << "seed " << 500 + i << " distance " << d << ": area " << got.area
                    << " against " << expected.area << ", outlines " << got.outlines << "/"
                    << expected.outlines << ", holes " << got.holes << "/" << expected.holes;
  }
}

}  // namespace
