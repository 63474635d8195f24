/*
 * Tests a vector list as a chain of elements grouped into loops: finding loops, telling open from
 * closed, measuring lengths and bounds, clearing flags and working out direction. The tests build
 * small lists with shared helpers and compare the answers with values worked out by hand or by a
 * second route. Two local helpers read the direction bits of one loop, walking from its start to
 * the element marked as its end. The direction tests depend on order: CalcLoopDirection writes
 * flags into the elements, and the checks read those flags afterwards.
 */
#include "geometry/veclist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/RectExpect.h"

namespace {

// Every element of the loop from start through its end carries the bit.
bool LoopCarries(VECLIST& list, VEC* start, DWORD bit) {
  for (VEC* p = start; p; p = list.GetNext(p)) {
    if (!(p->flags & bit)) return false;
    if (p->IsEnd()) return true;
  }
  // Running off the list without meeting an end counts as failure, so a true result also proves
  // that the loop is terminated.
  return false;
}

// Unlike LoopCarries, this accepts a loop whose end is missing: it only has to find neither
// direction bit on the elements it passes.
bool LoopCarriesNoDirection(VECLIST& list, VEC* start) {
  for (VEC* p = start; p; p = list.GetNext(p)) {
    if (p->flags & (VT_CW | VT_CCW)) return false;
    if (p->IsEnd()) return true;
  }
  return true;
}

}  // namespace

TEST(VECLIST, NamesAndCopies) {
  VECLIST list;
  EXPECT_STREQ(list.GetName(), "VECLIST");
  EXPECT_EQ(list.GetDataSize(), 28);
  AddSquare(list);
  // The clone keeps the source's name, while the list from NewResultList is called "VEC". Both are
  // released through Destroy, whose null return lets the caller clear its pointer in the same
  // statement.
  VECLIST* copy = list.Clone();
  EXPECT_EQ(copy->GetCount(), 5);
  EXPECT_STREQ(copy->GetName(), "VECLIST");
  EXPECT_EQ(copy->GetLast()->end, FPOINT(0, 0));
  copy = VECLIST::Destroy(copy);
  EXPECT_EQ(copy, nullptr);
  VECLIST* result = VECLIST::NewResultList();
  EXPECT_STREQ(result->GetName(), "VEC");
  result->CopyFrom(&list);
  EXPECT_EQ(result->GetCount(), 5);
  VECLIST::Destroy(result);
}

TEST(VECLIST, LoopNavigation) {
  VECLIST list;
  // The marker comes first on purpose: it belongs to no loop, so loop numbers and element
  // positions differ from here on.
  list.AddVec(VEC(VT_NEWPART, 0, 0));
  AddSquare(list);                                                       // loop 0, closed
  AddLoop(list, FPOINT(5, 5), {Line(6, 5), Line(6, 6, VT_SHARP_TURN)});  // loop 1, open
  VEC housing;
  housing.InitHousing(NH_QUAD, 0, 1);
  list.AddVec(housing);      // loop 2, a housing
  list.AddVec(Start(9, 9));  // loop 3, no end
  list.AddVec(Line(10, 9));

  EXPECT_EQ(list.CountLoops(), 4);
  VEC* l0 = list.GetLoopStartAt(0);
  VEC* l1 = list.GetLoopStartAt(1);
  VEC* l2 = list.GetLoopStartAt(2);
  VEC* l3 = list.GetLoopStartAt(3);
  ASSERT_TRUE(l0 && l1 && l2 && l3);
  EXPECT_EQ(list.GetLoopStartAt(4), nullptr);
  EXPECT_EQ(list.GetLoopStartAt(-1), nullptr);
  EXPECT_EQ(l1->end, FPOINT(5, 5));
  EXPECT_EQ(list.GetLoopIndex(l2), 2);
  // For the marker ahead of the first loop the index is 0, the same as for loop 0 itself, so an
  // index alone does not prove membership. FindLoopStart does tell the two apart, by returning
  // null.
  EXPECT_EQ(list.GetLoopIndex(list.GetFirst()), 0);

  VEC* inSquare = list.GetNext(list.GetNext(l0));
  EXPECT_EQ(list.FindLoopStart(inSquare), l0);
  EXPECT_EQ(list.FindLoopStart(list.GetFirst()), nullptr);  // the marker before any loop
  EXPECT_EQ(list.FindLoopEnd(l0)->end, FPOINT(0, 0));
  EXPECT_EQ(list.FindLoopEnd(l3), list.GetLast());  // no end: the last element
  EXPECT_EQ(list.NextLoopStart(l0), l1);
  // A null argument means "begin at the front", which lets one call both open and continue a loop
  // over the starts.
  EXPECT_EQ(list.NextLoopStart(nullptr), l0);
  EXPECT_EQ(list.NextLoopStart(l3), nullptr);

  EXPECT_EQ(list.NextOpenLoop(nullptr, 0), l1);
  EXPECT_EQ(list.NextOpenLoop(l1, 0), l2);  // housings count unless skipped
  EXPECT_EQ(list.NextOpenLoop(l1, 1), l3);

  int position = 0;
  EXPECT_EQ(list.FindSharpTurn(&position), list.FindLoopEnd(l1));
  // Positions count elements from 1: the marker is 1, the square takes 2 to 6, the open loop's
  // start is 7 and its lines are 8 and 9.
  EXPECT_EQ(position, 9);
  EXPECT_TRUE(list.HasNeonTubeFlag());  // the housing carries VT_NEONTUBE
  VECLIST plain;
  AddSquare(plain);
  EXPECT_FALSE(plain.HasNeonTubeFlag());
}

TEST(VECLIST, OpenAndClosedLoops) {
  VECLIST list;
  AddSquare(list);
  // Ends 0.0001 from its start: open, points are compared exactly.
  AddLoop(list, FPOINT(3, 0), {Line(4, 0), Line(4, 1), Line(3.0001f, 0)});
  list.AddVec(VEC(VT_START | VT_END, 8, 8));  // a single-node loop

  VEC* square = list.GetLoopStartAt(0);
  VEC* nearly = list.GetLoopStartAt(1);
  VEC* single = list.GetLoopStartAt(2);
  EXPECT_TRUE(list.IsLoopClosed(square));
  // The question may be asked from an element inside the loop, not just from its start.
  EXPECT_TRUE(list.IsLoopClosed(list.GetNext(square)));
  EXPECT_FALSE(list.IsLoopClosed(nearly));
  EXPECT_FALSE(list.IsLoopClosed(single));
  int closed = -1;
  EXPECT_EQ(list.CountOpenLoops(&closed), 2);  // the single node counts as open
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(list.HasOpenLoops());

  VEC* cursor = list.GetNext(square);
  EXPECT_EQ(list.GetNext(cursor), list.GetNext(list.GetNext(square)));
  // The cursor is set explicitly, because the next call has to walk the list and must put the
  // cursor back where a caller left it.
  list.SetCurrent(cursor);
  list.HasOpenLoops();
  EXPECT_EQ(list.GetCurrent(), cursor);  // the cursor is kept

  VECLIST singles;
  AddSquare(singles);
  singles.AddVec(VEC(VT_START | VT_END, 8, 8));
  // The two queries treat a single-node loop differently: HasOpenLoops passes over it,
  // CountOpenLoops counts it. They are therefore not interchangeable as a test for "nothing open".
  EXPECT_FALSE(singles.HasOpenLoops());  // single-node loops are ignored
  EXPECT_EQ(singles.CountOpenLoops(), 1);
}

TEST(VECLIST, LoopLengths) {
  VECLIST list;
  // A stadium: 2 along the bottom, a half circle of radius 1, 2 back, a
  // half circle back to the start.
  AddLoop(list, FPOINT(0, 0),
          {Line(2, 0), ArcTo(2, 2, 2, 1, kPi), Line(0, 2), ArcTo(0, 0, 0, 1, kPi)});
  AddLoop(list, FPOINT(5, 0), {Line(5, 3), BezTo(FPOINT(5, 4), FPOINT(9, 4), FPOINT(9, 0))});
  VEC* stadium = list.GetFirst();
  float length = 0;
  int segments = 0;
  VEC* end = nullptr;
  // Measuring starts from the element after the start, yet the whole loop is covered: 2 + pi + 2 +
  // pi, about 10.283, in four segments. The start element draws nothing and is not counted as a
  // segment.
  VEC* got = list.GetLoopLength(list.GetNext(stadium), &length, &segments, &end);
  EXPECT_EQ(got, end);
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->IsEnd());
  EXPECT_NEAR(length, 4 + 2 * kPi, 1e-4);
  EXPECT_EQ(segments, 4);

  VEC* other = list.GetLoopStartAt(1);
  list.GetLoopLength(other, &length, &segments);
  // The chord runs from (5, 3) to (9, 0), so it is the 3-4-5 triangle's 5; the true curve is
  // longer.
  EXPECT_NEAR(length, 3 + 5, 1e-5);  // a Bezier counts its chord
  EXPECT_EQ(segments, 2);

  VECLIST open;
  open.AddVec(Start(0, 0));
  open.AddVec(Line(1, 0));
  // Without an end element the return value is null, but the length summed up to the end of the
  // list is still written.
  EXPECT_EQ(open.GetLoopLength(open.GetFirst(), &length), nullptr);
  EXPECT_FLOAT_EQ(length, 1);
}

TEST(VECLIST, Bounds) {
  VECLIST empty;
  ExpectRect(empty.GetBounds(), 0, 0, 0, 0);

  VECLIST marker;
  marker.AddVec(VEC(VT_NEWPART, 5, 5));
  // With elements but no geometry, the box keeps its inverted starting extremes, left greater than
  // right. Only a list with no elements gives the zero box, so callers must be ready for both
  // results.
  ExpectRect(marker.GetBounds(), 10000000, 10000000, -10000000, -10000000);

  VECLIST list;
  AddSquare(list, 0, 0, 1);
  VEC colour;
  colour.SetColor(0x0000FF);
  list.AddVec(colour);  // at (0, 0), with no geometry
  // A circle of radius 1 about (5, 5) as one arc, and an arch Bezier.
  AddLoop(list, FPOINT(6, 5), {ArcTo(6, 5, 5, 5, kTwoPi)});
  AddLoop(list, FPOINT(-4, -1), {BezTo(FPOINT(-4, 1), FPOINT(-2, 1), FPOINT(-2, -1))});
  ExpectRect(list.GetBounds(), -4, -1, 6, 6);
  // The flag passed in stops the scan at the first element carrying it, here the last line of the
  // square.
  ExpectRect(list.GetBounds(VT_END), 0, 0, 1, 1);  // the first loop only

  VECLIST parts;
  parts.AddVec(VEC(VT_NEWPART, 0, 0));
  AddSquare(parts, 0, 0, 1);
  parts.AddVec(VEC(VT_NEWPART, 3, 0));
  AddSquare(parts, 3, 0, 2);
  ExpectRect(parts.GetBounds(), 0, 0, 5, 2);
}

TEST(VECLIST, Flags) {
  VECLIST list;
  AddSquare(list);
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) v->flags |= VT_TANGENT | VT_SHARP_TURN;
  list.ClearFlags(VT_TANGENT);
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    EXPECT_FALSE(v->flags & VT_TANGENT);
    EXPECT_TRUE(v->flags & VT_SHARP_TURN);  // other bits stay
  }
}

TEST(VECLIST, LoopDirection) {
  struct Case {
    const char* what;
    void (*build)(VECLIST&);
    DWORD direction;  // 0: open
  };
  const Case cases[] = {
      {"square counter-clockwise", [](VECLIST& l) { AddSquare(l); }, VT_CCW},
      {"square clockwise",
       [](VECLIST& l) {
         AddLoop(l, FPOINT(0, 0), {Line(0, 1), Line(1, 1), Line(1, 0), Line(0, 0)});
       },
       VT_CW},
      {"zero-length segment",
       [](VECLIST& l) {
         // The point (1, 0) is repeated, giving a segment with no direction of its own, which must
         // not disturb the result.
         AddLoop(l, FPOINT(0, 0), {Line(1, 0), Line(1, 0), Line(1, 1), Line(0, 1), Line(0, 0)});
       },
       VT_CCW},
      {"open polyline",
       [](VECLIST& l) {
         AddLoop(l, FPOINT(0, 0), {Line(1, 0), Line(1, 1), Line(0, 1)});
       },
       0},
      {"circle of two arcs",
       [](VECLIST& l) {
         // The end points alone go from (1, 0) to (-1, 0) and back, enclosing no area, so the
         // direction has to come from the arcs' bulge.
         AddLoop(l, FPOINT(1, 0), {ArcTo(-1, 0, 0, 0, kPi), ArcTo(1, 0, 0, 0, kPi)});
       },
       VT_CCW},
      {"full circle of one arc",
       [](VECLIST& l) { AddLoop(l, FPOINT(1, 0), {ArcTo(1, 0, 0, 0, kTwoPi)}); }, VT_CCW},
      {"full circle of one arc, clockwise",
       [](VECLIST& l) { AddLoop(l, FPOINT(1, 0), {ArcTo(1, 0, 0, 0, -kTwoPi)}); }, VT_CW},
      // A D: clockwise round the bow from the top, then up the flat side.
      {"D shape",
       [](VECLIST& l) {
         AddLoop(l, FPOINT(0, 1), {ArcTo(0, -1, 0, 0, -kPi), Line(0, 1)});
       },
       VT_CW},
      {"arch of a Bezier and a line",
       [](VECLIST& l) {
         AddLoop(l, FPOINT(0, 0), {Line(2, 0), BezTo(FPOINT(2, 2), FPOINT(0, 2), FPOINT(0, 0))});
       },
       VT_CCW},
      {"circle of two Beziers",
       [](VECLIST& l) {
         AddLoop(l, FPOINT(1, 0),
                 {BezTo(FPOINT(1, 1.33f), FPOINT(-1, 1.33f), FPOINT(-1, 0)),
                  BezTo(FPOINT(-1, -1.33f), FPOINT(1, -1.33f), FPOINT(1, 0))});
       },
       VT_CCW},
      {"figure reversed: Bezier first",
       [](VECLIST& l) {
         // The curve rises from (0, 0), passes over to (2, 0) and the line returns along the base,
         // which is clockwise although the end points again enclose nothing.
         AddLoop(l, FPOINT(0, 0), {BezTo(FPOINT(0, 2), FPOINT(2, 2), FPOINT(2, 0)), Line(0, 0)});
       },
       VT_CW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VECLIST list;
    c.build(list);
    VEC* start = list.GetFirst();
    bool changed = list.CalcLoopDirection(start);
    if (c.direction == 0) {
      EXPECT_FALSE(changed);
      EXPECT_TRUE(LoopCarriesNoDirection(list, start));
      continue;
    }
    EXPECT_TRUE(changed);
    EXPECT_TRUE(LoopCarries(list, start, c.direction));
    EXPECT_FALSE(LoopCarries(list, start, c.direction == VT_CW ? VT_CCW : VT_CW));
    // The return value reports a change of flags, not success, so repeating the call on an
    // unchanged loop gives false.
    EXPECT_FALSE(list.CalcLoopDirection(start));  // nothing changes the second time
  }
}

TEST(VECLIST, DirectionMarksTheJointsAsTheJointTestDoes) {
  // Loops of lines, arcs and Beziers with smooth and sharp joints, a
  // zero-length element and a closing joint of either kind: every mark the
  // direction measure sets is the one VEC_SetTangentFlag gives that joint.
  const float s = 0.70710678f;
  const std::vector<std::function<void(VECLIST&)>> loops = {
      [](VECLIST& l) {
        AddLoop(l, FPOINT(0, 0),
                {Line(2, 0), ArcTo(3, 1, 2, 1, kHalfPi), Line(3, 3), Line(3, 3), Line(0, 3),
                 Line(0, 0)});
      },
      [&](VECLIST& l) {
        // The first arc is an eighth of the unit circle, ending at (s, s). The half circle arrives
        // at (-1, 0) heading along +x, as the Bezier leaves, so that joint is smooth. The closing
        // joint is sharp: the Bezier arrives at 45 degrees and the arc leaves straight up.
        AddLoop(l, FPOINT(1, 0),
                {ArcTo(s, s, 0, 0, kPi / 4), Line(-1, 2), ArcTo(-1, 0, -1, 1, kPi),
                 BezTo(FPOINT(-0.5f, 0), FPOINT(0.5f, -0.5f), FPOINT(1, 0))});
      },
      [](VECLIST& l) {
        AddLoop(l, FPOINT(1, 0), {ArcTo(-1, 0, 0, 0, kPi), ArcTo(1, 0, 0, 0, kPi)});
      },
      [](VECLIST& l) {
        AddLoop(l, FPOINT(0, 0),
                {BezTo(FPOINT(1, 0), FPOINT(2, 1), FPOINT(2, 2)),
                 BezTo(FPOINT(2, 3), FPOINT(1, 4), FPOINT(0, 4)), Line(0, 0)});
      },
  };
  for (std::size_t i = 0; i < loops.size(); ++i) {
    SCOPED_TRACE(i);
    VECLIST list;
    loops[i](list);
    // A second, identical list is marked joint by joint, so the two sets of flags come from
    // separate elements and cannot mix.
    VECLIST expected;
    loops[i](expected);
    VEC* start = list.GetFirst();
    list.CalcLoopDirection(start);
    VEC* last = expected.FindLoopEnd(expected.GetFirst());
    VEC* afterStart = expected.GetNext(expected.GetFirst());
    for (VEC* e = afterStart; e; e = expected.GetNext(e)) {
      // The joint after the last element is with the first drawn element, not with the start,
      // which only holds a position. Passing the start as the neighbour would compare against
      // something without a direction.
      VEC_SetTangentFlag(e, expected.GetPrev(e), e == last ? afterStart : expected.GetNext(e));
      if (e == last) break;
    }
    int marked = 0;
    for (VEC *p = list.GetNext(start), *q = afterStart; p && q;
         p = list.GetNext(p), q = expected.GetNext(q)) {
      EXPECT_EQ(p->flags & VT_TANGENT, q->flags & VT_TANGENT) << "element at " << p->end.x
                                                               << ", " << p->end.y;
      marked += (p->flags & VT_TANGENT) ? 1 : 0;
    }
    // Guards against an empty success: two lists with no marks at all would also agree.
    EXPECT_GT(marked, 0);
  }
}

TEST(VECLIST, DirectionRefreshesTangencyAndClears) {
  VECLIST circle;
  AddLoop(circle, FPOINT(1, 0), {ArcTo(-1, 0, 0, 0, kPi), ArcTo(1, 0, 0, 0, kPi)});
  circle.CalcLoopDirection(circle.GetFirst());
  VEC* first = circle.GetNext(circle.GetFirst());
  EXPECT_TRUE(first->flags & VT_TANGENT);
  EXPECT_TRUE(circle.GetLast()->flags & VT_TANGENT);  // the closing joint

  VECLIST square;
  AddSquare(square);
  // Every element is given a stale tangent mark first. A square has only sharp joints, so the
  // measure must remove marks as well as set them.
  for (VEC* v = square.GetFirst(); v; v = square.GetNext(v)) v->flags |= VT_TANGENT;
  square.CalcLoopDirection(square.GetFirst());
  for (VEC* p = square.GetNext(square.GetFirst()); p; p = square.GetNext(p))
    EXPECT_FALSE(p->flags & VT_TANGENT);

  square.ClearLoopDirection(square.GetFirst());
  EXPECT_TRUE(LoopCarriesNoDirection(square, square.GetFirst()));

  TraceCapture trace;
  VECLIST none;
  // A null start on an empty list is accepted and reports no change.
  EXPECT_FALSE(none.CalcLoopDirection(nullptr));
}
