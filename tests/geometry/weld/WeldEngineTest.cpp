// Welds of whole vector lists: the documented cases of the weld flags, and
// the unions of letter outlines, touching and collinear edges, holes,
// islands, self-crossing and identical loops and random polygons against
// Clipper's union of the same loops.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/weld/WeldShapes.h"
#include "geometry/weld/WeldContext.h"
#include "tests/support/VecListCompare.h"

namespace {

using namespace weldshapes;

// A square from its lower left corner, clockwise unless asked otherwise.
void Square(VECLIST& list, float x, float y, float size, bool clockwise = true) {
  AddPolygon(list, Oriented({FPOINT(x, y), FPOINT(x + size, y), FPOINT(x + size, y + size),
                             FPOINT(x, y + size)},
                            clockwise));
}

bool OnlyLoopElements(VECLIST& list) {
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    DWORD kind = v->flags & ~VT_END;
    if (kind != VT_START && kind != VT_LINE && (kind & ~(VT_CW | VT_CCW)) != VT_ARC) return false;
  }
  return true;
}

TEST(WeldEngine, OverlappingSquaresGiveOneLoopAroundBoth) {
  VECLIST list;
  Square(list, 0, 0, 2);
  Square(list, 1, 1, 2);
  list.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE);
  UnionMeasures m = Measure(Flatten(list));
  EXPECT_EQ(m.outlines, 1);
  EXPECT_EQ(m.holes, 0);
  EXPECT_NEAR(m.area, 7.0, 1e-3);
  EXPECT_EQ(list.CountLoops(), 1);
  EXPECT_EQ(list.GetCount(), 9);  // the start and eight corners' lines
  EXPECT_TRUE(OnlyLoopElements(list));
}

// The loop around both has the wrong direction for depth 0 and goes; the
// loop around the overlap, at depth 1, remains after the first pass, and
// goes in the second, where it is alone at depth 0.
TEST(WeldEngine, CounterClockwiseSquaresLeaveTheirOverlapForOnePass) {
  VECLIST list;
  Square(list, 0, 0, 2, false);
  Square(list, 1, 1, 2, false);
  VECLIST again;
  again.CopyFrom(&list);
  EXPECT_EQ(list.WeldVectors2(WELD_DROP_INNER, nullptr, FALSE, 2), 1);
  std::vector<Loop> loops = Flatten(list);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_NEAR(SignedArea2(loops[0]) / 2, 1.0, 1e-3);
  EXPECT_EQ(again.WeldVectors2(WELD_DROP_INNER, nullptr, FALSE, 0), 2);
  EXPECT_EQ(again.CountLoops(), 0);
}

TEST(WeldEngine, SetAsideListTakesTheInnerLoop) {
  VECLIST list, aside;
  Square(list, 0, 0, 2);
  Square(list, 1, 1, 2);
  int result = list.WeldVectors2(WELD_DROP_INNER, &aside, FALSE, 0);
  EXPECT_EQ(result, 4);  // one per line of the overlap's loop
  EXPECT_EQ(list.CountLoops(), 1);
  std::vector<Loop> inner = Flatten(aside);
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_NEAR(std::fabs(SignedArea2(inner[0]) / 2), 1.0, 1e-3);
  EXPECT_TRUE(aside.GetLast()->flags & VT_END);
}

TEST(WeldEngine, WithoutDropInnerEveryLoopStaysRelinked) {
  VECLIST list;
  Square(list, 0, 0, 2);
  Square(list, 1, 1, 2);
  EXPECT_EQ(list.WeldVectors2(0, nullptr, FALSE, 0), 0);
  std::vector<Loop> loops = Flatten(list);
  ASSERT_EQ(loops.size(), 2u);
  double a0 = std::fabs(SignedArea2(loops[0]) / 2), a1 = std::fabs(SignedArea2(loops[1]) / 2);
  EXPECT_NEAR(std::min(a0, a1), 1.0, 1e-3);
  EXPECT_NEAR(std::max(a0, a1), 7.0, 1e-3);
}

TEST(WeldEngine, ShortListsAndHugeDrawingsAreLeftAlone) {
  VECLIST two;
  two.AddVec(Start(0, 0));
  two.AddVec(Line(1, 0, VT_END));
  EXPECT_EQ(two.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE), 0);
  EXPECT_EQ(two.GetCount(), 2);

  // Beyond the 32-bit range of the coarsest scale: nothing is changed.
  VECLIST huge;
  Square(huge, 300000, 0, 2);
  Square(huge, 300001, 1, 2);
  VECLIST before;
  before.CopyFrom(&huge);
  EXPECT_EQ(huge.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE), 0);
  ASSERT_EQ(huge.GetCount(), before.GetCount());
  for (VEC *a = huge.GetFirst(), *b = before.GetFirst(); a;
       a = huge.GetNext(a), b = before.GetNext(b)) {
    EXPECT_EQ(a->end.x, b->end.x);
  }
  // Within the range of the coarsest scale it welds.
  VECLIST large;
  Square(large, 200000, 0, 2);
  Square(large, 200001, 1, 2);
  large.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE);
  EXPECT_EQ(large.CountLoops(), 1);
}

TEST(WeldEngine, ArcsComeBackUnlessNoArcs) {
  for (DWORD extra : {DWORD(0), WELD_NO_ARCS}) {
    VECLIST list;
    // A half disc, clockwise: the arc over the top, then the diameter.
    list.AddVec(Start(-1, 0));
    list.AddVec(ArcTo(1, 0, 0, 0, -3.141592654));
    list.AddVec(Line(-1, 0, VT_END));
    list.WeldVectors(WELD_DROP_INNER | extra, nullptr, 0, FALSE);
    int arcs = 0, lines = 0;
    for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
      if (v->flags & VT_ARC) ++arcs;
      if (v->flags & VT_LINE) ++lines;
    }
    if (extra) {
      EXPECT_EQ(arcs, 0);
      EXPECT_EQ(lines, 91);
    } else {
      EXPECT_EQ(arcs, 1);
      EXPECT_EQ(lines, 1);
    }
    EXPECT_NEAR(Measure(Flatten(list)).area, 3.141592654 / 2, 1e-3);
  }
}

TEST(WeldEngine, TinyElementsAreDeletedButLoopStartsStay) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(1, 0), Line(1.0001f, 0), Line(1, 1), Line(0, 0)});
  list.AddVec(Start(0.00001f, 0));
  list.AddVec(Line(5, 5, VT_END));
  EXPECT_EQ(list.DeleteTinyVecs(0.0005f), 0);
  EXPECT_EQ(list.GetCount(), 6);
  EXPECT_EQ(list.CountLoops(), 2);
}

struct UnionCase {
  const char* name;
  void (*build)(VECLIST&);
  DWORD flags;
};

void OverlappingLetters(VECLIST& l) {
  const char* text = "LOTHEALOTHEA";
  for (int i = 0; text[i]; ++i) AddLetter(l, text[i], i * 0.45f, (i % 3) * 0.2f, 1.0f);
}
void TouchingSquares(VECLIST& l) {
  Square(l, 0, 0, 1);
  Square(l, 1, 0, 1);     // a whole shared edge
  Square(l, 2, 0.5f, 1);  // part of an edge
  Square(l, 3, 1.5f, 1);  // a shared corner only
}
void CollinearOverlaps(VECLIST& l) {
  AddPolygon(l, Oriented({FPOINT(0, 0), FPOINT(2, 0), FPOINT(2, 1), FPOINT(0, 1)}, true));
  AddPolygon(l, Oriented({FPOINT(1, 0), FPOINT(3, 0), FPOINT(3, 1), FPOINT(1, 1)}, true));
  AddPolygon(l,
             Oriented({FPOINT(0.5f, 1), FPOINT(1.5f, 1), FPOINT(1.5f, 2), FPOINT(0.5f, 2)}, true));
}
void HolesAndIslands(VECLIST& l) {
  AddLetter(l, 'O', 0, 0, 2);
  Square(l, 0.6f, 0.9f, 0.2f);    // an island in the O's hole
  AddLetter(l, 'A', 1.2f, 0, 1);  // over the O's right side
  Square(l, 5, 0, 3);
  Square(l, 5.5f, 0.5f, 2, false);       // a hole
  Square(l, 6, 1, 1);                    // an island in the hole
  Square(l, 6.25f, 1.25f, 0.5f, false);  // a hole in the island
}
void SelfCrossing(VECLIST& l) {
  AddPolygon(l, {FPOINT(0, 0), FPOINT(1, 1), FPOINT(1, 0), FPOINT(0, 1)});
  AddPolygon(l, Oriented({FPOINT(2, 0), FPOINT(4, 0), FPOINT(4, 2), FPOINT(2, 2)}, true));
  AddPolygon(l, {FPOINT(2.5f, 0.5f), FPOINT(3.5f, 1.5f), FPOINT(3.5f, 0.5f), FPOINT(2.5f, 1.5f)});
}
void IdenticalLoops(VECLIST& l) {
  Square(l, 0, 0, 1);
  Square(l, 0, 0, 1);
  AddLetter(l, 'E', 2, 0, 1);
  AddLetter(l, 'E', 2, 0, 1);
}
void RandomPolygons(VECLIST& l) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(0, 20);
  for (int i = 0; i < 400; ++i) AddPolygon(l, RandomPolygon(rng, pos(rng), pos(rng), 0.8f));
}
void LargeLetters(VECLIST& l) {  // drawn at the 100,000 scale
  const char* text = "HOLE";
  for (int i = 0; text[i]; ++i) AddLetter(l, text[i], 3000 + i * 40.0f, 10, 60);
}

class WeldUnion : public ::testing::TestWithParam<UnionCase> {};

TEST_P(WeldUnion, MatchesTheReferenceUnion) {
  const UnionCase& c = GetParam();
  VECLIST list;
  c.build(list);
  UnionMeasures expected = ReferenceUnion(Flatten(list));
  list.WeldVectors(c.flags, nullptr, 0, FALSE);
  ASSERT_TRUE(OnlyLoopElements(list));
  UnionMeasures got = Measure(Flatten(list));
  EXPECT_NEAR(got.area, expected.area, 1e-3 * expected.area + 1e-3);
  EXPECT_EQ(got.outlines, expected.outlines);
  EXPECT_EQ(got.holes, expected.holes);
  // Every loop is closed.
  for (VEC* s = list.GetFirst(); s; s = list.NextLoopStart(s)) EXPECT_TRUE(list.IsLoopClosed(s));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WeldUnion,
    ::testing::Values(UnionCase{"OverlappingLetters", OverlappingLetters, WELD_DROP_INNER},
                      UnionCase{"SingleSegment", OverlappingLetters, 0x10001},
                      UnionCase{"TouchingSquares", TouchingSquares, WELD_DROP_INNER},
                      UnionCase{"CollinearOverlaps", CollinearOverlaps, WELD_DROP_INNER},
                      UnionCase{"HolesAndIslands", HolesAndIslands, WELD_DROP_INNER},
                      UnionCase{"SelfCrossing", SelfCrossing, WELD_DROP_INNER},
                      UnionCase{"IdenticalLoops", IdenticalLoops, WELD_DROP_INNER},
                      UnionCase{"RandomPolygons", RandomPolygons, 0x10001},
                      UnionCase{"LargeLetters", LargeLetters, WELD_DROP_INNER},
                      UnionCase{"NoPreclean", OverlappingLetters, 0x10801}),
    [](const ::testing::TestParamInfo<UnionCase>& info) { return std::string(info.param.name); });

// Welds on two threads at once keep their scales, counters and results to
// themselves.
TEST(WeldEngine, ConcurrentWeldsMatchSequentialOnes) {
  auto small = [](VECLIST& l) { OverlappingLetters(l); };
  auto large = [](VECLIST& l) { LargeLetters(l); };
  VECLIST a1, b1, a2, b2;
  small(a1);
  large(b1);
  small(a2);
  large(b2);
  a1.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE);
  b1.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE);
  std::thread worker([&] { b2.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE); });
  a2.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE);
  worker.join();
  EXPECT_TRUE(SameVectors(a1, a2));
  EXPECT_TRUE(SameVectors(b1, b2));
}

// A list of one segment is welded, then welded again whole; the second weld
// takes the first one's lines without the vector list between them where
// that changes nothing. Each case gives what welding the list as one
// segment twice gives, through the vector list: rows of overlapping letters
// (whose results hold loops the clean-ups between the welds change, and
// loops they leave), the same far from the origin (where the integers
// change on the way through floats), without the clean-up, and as lines
// only.
TEST(WeldEngine, SecondWeldOfOneSegmentMatchesTheWayThroughTheVectorList) {
  auto rows = [](float x0) {
    return [x0](VECLIST& l) {
      const char* letters = "LOTHEA";
      for (int i = 0; i < 240; ++i) {
        for (const Loop& loop :
             LetterLoops(letters[i % 6], x0 + (i % 40) * 0.45f, static_cast<float>(i / 40) * 0.8f, 1.0f))
          AddPolygon(l, loop);
      }
    };
  };
  const struct {
    const char* name;
    std::function<void(VECLIST&)> build;
    DWORD flags;
  } cases[] = {
      {"letters", rows(0), WELD_DROP_INNER},
      {"letters far out", rows(1500), WELD_DROP_INNER},
      {"no clean-up", rows(0), WELD_DROP_INNER | WELD_NO_PRECLEAN},
      {"lines only", HolesAndIslands, WELD_DROP_INNER | WELD_NO_ARCS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST handed, through;
    c.build(handed);
    c.build(through);
    handed.WeldVectors(c.flags, nullptr, 0, FALSE);
    through.WeldVectors(c.flags | WELD_SINGLE_SEGMENT, nullptr, 0, FALSE);
    through.WeldVectors(c.flags | WELD_SINGLE_SEGMENT, nullptr, 0, FALSE);
    EXPECT_GT(handed.GetCount(), 0);
    EXPECT_TRUE(SameVectors(handed, through));
  }
}

}  // namespace
