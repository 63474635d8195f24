// Splitting elements at a point, opening loops at a node and setting an
// opening's ends apart, on small hand-made lists.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/curves/bez.h"
#include "geometry/veclist.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

std::vector<FPOINT> EndPoints(VECLIST& list) {
  std::vector<FPOINT> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(v->end);
  return out;
}

VEC* At(VECLIST& list, int index) { return static_cast<VEC*>(list.GetAt(index)); }

}  // namespace

// Lines: the horizontal and vertical ones keep their exact y and x, a
// slanted one splits at the perpendicular foot; the second half takes the
// end marks.
TEST(VeclistOpening, LineSplitsAtTheFootKeepingExactAxes) {
  struct Case {
    FPOINT to;
    FPOINT pick;
    FPOINT expected;
  };
  const Case cases[] = {
      {{10, 0}, {3.3f, 0.7f}, {3.3f, 0}},     // horizontal: y stays 0 exactly
      {{0, 10}, {-0.4f, 6.1f}, {0, 6.1f}},    // vertical: x stays 0 exactly
      {{10, 10}, {0, 10}, {5, 5}},            // slanted: the foot
  };
  for (const Case& c : cases) {
    VECLIST list;
    AddLoop(list, FPOINT(0, 0), {Line(c.to.x, c.to.y, VT_SHARP_TURN)});
    VEC* line = At(list, 1);
    VEC* second = list.SplitVector(line, c.pick);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(line->end.x, c.expected.x);
    EXPECT_FLOAT_EQ(line->end.y, c.expected.y);
    if (c.to.y == 0) {
      EXPECT_EQ(line->end.y, 0.0f);
    }
    if (c.to.x == 0) {
      EXPECT_EQ(line->end.x, 0.0f);
    }
    EXPECT_EQ(second->end, c.to);
    EXPECT_EQ(line->flags & (VT_END | VT_SHARP_TURN), 0u);
    EXPECT_EQ(second->flags & (VT_END | VT_SHARP_TURN), VT_END | VT_SHARP_TURN);
    EXPECT_EQ(list.GetCount(), 3);
  }
}

// An arc and a Bezier: both halves meet at the split point, the second
// ends where the element ended and carries the end mark.
TEST(VeclistOpening, CurvesSplitIntoHalvesThatMeet) {
  {
    VECLIST list;
    // A half circle of radius 5 about (5, 0), from (0, 0) over the top.
    AddLoop(list, FPOINT(0, 0), {ArcTo(10, 0, 5, 0, -kPi)});
    VEC* arc = At(list, 1);
    VEC* second = list.SplitVector(arc, FPOINT(5, 5));
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(arc->end.x, 5, 1e-4);
    EXPECT_NEAR(arc->end.y, 5, 1e-4);
    const ARC a = arc->ToArc(FPOINT(0, 0));
    const ARC b = second->ToArc(arc->end);
    EXPECT_NEAR(a.GetEndPoint().DistanceTo(b.GetStartPoint()), 0, 1e-4);
    EXPECT_NEAR(b.GetEndPoint().DistanceTo(FPOINT(10, 0)), 0, 1e-4);
    EXPECT_TRUE(second->IsEnd());
    EXPECT_FALSE(arc->IsEnd());
  }
  {
    VECLIST list;
    AddLoop(list, FPOINT(0, 0), {BezTo(FPOINT(0, 4), FPOINT(8, 4), FPOINT(8, 0))});
    VEC* bez = At(list, 1);
    const BEZ whole = BEZ::FromVec(FPOINT(0, 0), *bez);
    const FPOINT middle = whole.PointAt(0.5);
    VEC* second = list.SplitVector(bez, FPOINT(middle.x, middle.y + 0.2f));
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(bez->end.DistanceTo(middle), 0, 1e-4);
    const BEZ first = BEZ::FromVec(FPOINT(0, 0), *bez);
    const BEZ rest = BEZ::FromVec(bez->end, *second);
    EXPECT_NEAR(first.PointAt(1).DistanceTo(rest.PointAt(0)), 0, 1e-4);
    EXPECT_EQ(rest.PointAt(1), FPOINT(8, 0));
    // The halves stay near the old curve.
    EXPECT_NEAR(first.PointAt(0.5).DistanceTo(whole.PointAt(0.25)), 0, 0.1);
    EXPECT_TRUE(second->IsEnd());
    EXPECT_TRUE(second->IsBezier());
  }
}

// What cannot be split is left alone: a loop start, and a Bezier whose
// nearest flattened point is one of its ends.
TEST(VeclistOpening, SplitsThatWouldLeaveNothingChangeNothing) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {BezTo(FPOINT(0, 4), FPOINT(8, 4), FPOINT(8, 0))});
  const int before = list.Checksum();
  EXPECT_EQ(list.SplitVector(list.GetFirst(), FPOINT(1, 1)), nullptr);
  EXPECT_EQ(list.SplitVector(At(list, 1), FPOINT(-1, -1)), nullptr);
  EXPECT_EQ(list.SplitVector(At(list, 1), FPOINT(9, -1)), nullptr);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.Checksum(), before);
  // An arc or a line split at one of its own nodes: no circle goes through
  // a point twice, and either half would have no length.
  VECLIST curves;
  AddLoop(curves, FPOINT(0, 0), {ArcTo(10, 0, 5, 0, -kPi), Line(10, -5)});
  const int curvesBefore = curves.Checksum();
  for (const FPOINT& node : {FPOINT(0, 0), FPOINT(10, 0)})
    EXPECT_EQ(curves.SplitVector(At(curves, 1), node), nullptr) << node.x;
  EXPECT_EQ(curves.SplitVector(At(curves, 2), FPOINT(10, -5)), nullptr);
  EXPECT_EQ(curves.GetCount(), 3);
  EXPECT_EQ(curves.Checksum(), curvesBefore);
}

// A closed square of side 10 opened at its start with gap 0: the start
// moves a tenth of the first side along it.
TEST(VeclistOpening, BreakLoopAtOpensAClosedSquareByATenth) {
  VECLIST list;
  AddSquare(list, 0, 0, 10);
  VEC* start = nullptr;
  VEC* end = nullptr;
  ASSERT_TRUE(list.BreakLoopAt(At(list, 4), 0, &start, &end));
  EXPECT_EQ(start, list.GetFirst());
  EXPECT_EQ(end, list.GetLast());
  EXPECT_NEAR(start->end.x, 1.0, 1e-5);
  EXPECT_NEAR(start->end.y, 0.0, 1e-5);
  EXPECT_EQ(end->end, FPOINT(0, 0));
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_FALSE(list.IsLoopClosed(start));

  // At a node inside: the loop starts and ends there with as many elements
  // as before, opened along the side that follows the node.
  VECLIST other;
  AddSquare(other, 0, 0, 10);
  ASSERT_TRUE(other.BreakLoopAt(At(other, 2), 2, &start, &end));
  EXPECT_EQ(other.GetCount(), 5);
  EXPECT_EQ(end->end, FPOINT(10, 10));
  EXPECT_NEAR(start->end.x, 8, 1e-5);
  EXPECT_NEAR(start->end.y, 10, 1e-5);
}

// A closed loop opens along its first segment: on a ring of arcs the new
// start stays on the circle and the first arc keeps its circle; a gap
// longer than the first segment moves the start half-way along it, not past
// its end.
TEST(VeclistOpening, BreakLoopAtMovesTheStartAlongItsFirstSegment) {
  struct Case {
    const char* what;
    bool ring;
    double gap;
    FPOINT start;
  };
  const Case cases[] = {
      {"ring, short gap", true, 0.5, FPOINT(std::cos(0.5f), std::sin(0.5f))},
      {"ring, gap past the arc", true, 5, FPOINT(0, 1)},
      {"square, gap past the side", false, 15, FPOINT(5, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VECLIST list;
    if (c.ring) {
      list.AddVec(VEC(VT_START, 1, 0));
      list.AddVec(ArcTo(-1, 0, 0, 0, 3.14159265));
      list.AddVec(ArcTo(1, 0, 0, 0, 3.14159265, VT_END));
    } else {
      AddSquare(list, 0, 0, 10);
    }
    VEC* start = nullptr;
    VEC* end = nullptr;
    ASSERT_TRUE(list.BreakLoopAt(list.GetLast(), c.gap, &start, &end));
    EXPECT_NEAR(start->end.x, c.start.x, 1e-4);
    EXPECT_NEAR(start->end.y, c.start.y, 1e-4);
    if (c.ring) {
      const ARC first = At(list, 1)->ToArc(start->end);
      EXPECT_NEAR(first.radius, 1, 1e-3);
      EXPECT_NEAR(first.centre.DistanceTo(FPOINT(0, 0)), 0, 1e-3);
    }
  }
}

// An open loop: opened inside it gets a new start before the next node;
// at its last node (or its start) there is nothing to open.
TEST(VeclistOpening, BreakLoopAtOnAnOpenLoop) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(10, 0), Line(10, 10), Line(0, 10)});
  VEC* start = nullptr;
  VEC* end = nullptr;
  ASSERT_TRUE(list.BreakLoopAt(At(list, 1), 0, &start, &end));
  EXPECT_EQ(end, At(list, 1));
  EXPECT_TRUE(end->IsEnd());
  EXPECT_TRUE(start->IsStart());
  EXPECT_NEAR(start->end.x, 10, 1e-5);
  EXPECT_NEAR(start->end.y, 1, 1e-5);
  EXPECT_EQ(list.CountLoops(), 2);

  VECLIST open;
  AddLoop(open, FPOINT(0, 0), {Line(10, 0), Line(10, 10)});
  const int before = open.Checksum();
  EXPECT_FALSE(open.BreakLoopAt(open.GetLast(), 0, &start, &end));
  EXPECT_FALSE(open.BreakLoopAt(open.GetFirst(), 0, &start, &end));
  EXPECT_EQ(open.GetCount(), 3);
  EXPECT_EQ(open.Checksum(), before);
}

// The ends of an opening move apart along the path by m each; a first
// segment shorter than m goes.
TEST(VeclistOpening, AdjustOpeningSetsTheEndsApartAlongThePath) {
  VECLIST list;
  AddLoop(list, FPOINT(1, 0), {Line(10, 0), Line(10, 10), Line(0, 10), Line(0, 0)});
  // d = 1, a = b = 2: m = 3 - 0.5 = 2.5.
  VEC* end = list.AdjustOpening(list.GetFirst(), list.GetLast(), 2, 2);
  EXPECT_NEAR(list.GetFirst()->end.x, 3.5, 1e-5);
  EXPECT_EQ(end, list.GetLast());
  EXPECT_NEAR(end->end.y, 2.5, 1e-5);

  VECLIST shortFirst;
  AddLoop(shortFirst, FPOINT(9, 0), {Line(10, 0), Line(10, 10), Line(0, 10), Line(0, 0)});
  shortFirst.AdjustOpening(shortFirst.GetFirst(), shortFirst.GetLast(), 4, 4);
  // d = 9, m = 6 - 4.5 = 1.5: the first side of length 1 goes, the start
  // lands 0.5 up the next one.
  EXPECT_EQ(shortFirst.GetCount(), 4);
  EXPECT_NEAR(shortFirst.GetFirst()->end.x, 10, 1e-5);
  EXPECT_NEAR(shortFirst.GetFirst()->end.y, 0.5, 1e-5);

  // Ends already far enough apart stay.
  VECLIST wide;
  AddLoop(wide, FPOINT(5, 0), {Line(10, 0), Line(10, 10), Line(0, 10), Line(0, 0)});
  const int before = wide.Checksum();
  wide.AdjustOpening(wide.GetFirst(), wide.GetLast(), 1, 1);
  EXPECT_EQ(wide.Checksum(), before);
}
