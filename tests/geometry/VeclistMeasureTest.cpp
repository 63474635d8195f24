/*
 * Checks what VECLIST and VECARRAY measure: containment, length, bounds, differences, checksum,
 * position along a path and filled area. A table of letter shapes feeds the containment and area
 * tests; its builders fill a list and return sample points and an area to serve as expected
 * values. Containment weighs loop directions against each other, so the tests draw counters both
 * ways, while the run-gap area must come out the same for either. Arrays see end points only, so
 * curves are converted to lines before an array is asked about containment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/GeomConstants.h"
#include "geometry/PolylineRows.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/support/ShapeNotation.h"

namespace {

using ShapeBuilder = std::function<LetterShape(VECLIST&, FPOINT, bool)>;

// The name goes into SCOPED_TRACE, so a failure inside a loop over the table tells which shape it
// came from. The builder's arguments are the list to fill, an offset, and whether the counters run
// opposite to their outline.
struct NamedShape {
  const char* name;
  ShapeBuilder build;
};

const NamedShape kShapes[] = {
    {"O", AddLetterO},
    {"B", AddLetterB},
    {"8", AddLetter8},
    {"%", AddPercent},
    {"ring with island", AddRingWithIsland},
};

// The end element of each loop gets the direction bit its start was given.
void CopyDirectionsToEnds(VECLIST& list) {
  for (VEC* s = list.LoopStartAtOrAfter(nullptr); s; s = list.NextLoopStart(s)) {
    // The direction has to be worked out on the start before its bits can be copied. They go to
    // the end element because the array's containment test by flags reads them there.
    list.CalcLoopDirection(s);
    VEC* end = list.FindLoopEnd(s);
    end->flags |= s->flags & (VT_CW | VT_CCW);
  }
}

}  // namespace

// ---- Containment ----------------------------------------------------------------

TEST(VeclistMeasure, LetterShapesContainTheirInkButNotTheirCountersOrSurroundings) {
  for (const NamedShape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    VECLIST list;
    LetterShape s = shape.build(list, FPOINT(3, -1), true);
    LIST* polyline = list.ToPolyline(0);
    // Ink points use the call without a polyline, the other points hand in the one built above, so
    // both forms are exercised.
    for (FPOINT p : s.ink) EXPECT_TRUE(list.IsPointInside(p.x, p.y)) << p.x << "," << p.y;
    for (FPOINT p : s.inHoles) EXPECT_FALSE(list.IsPointInside(p.x, p.y, polyline)) << p.x;
    for (FPOINT p : s.outside) EXPECT_FALSE(list.IsPointInside(p.x, p.y, polyline)) << p.x;
    LIST::Destroy(polyline);

    // The array form walks end points only: curves go in as chords.
    VECLIST* lines = list.ConvertToLines(0, 0, nullptr, false, false);
    // The array is still queried after the list is destroyed, so it must hold elements of its own.
    VECARRAY array(*lines);
    VECLIST::Destroy(lines);
    for (FPOINT p : s.ink) EXPECT_TRUE(array.IsPointInside(p.x, p.y, false));
    for (FPOINT p : s.inHoles) EXPECT_FALSE(array.IsPointInside(p.x, p.y, false));
  }
}

TEST(VeclistMeasure, RowsOfAGridAnswerAsIsPointInsideDoes) {
  // Every letter shape, counters drawn both ways, on a grid that also hits
  // node heights and crosses the bounds: the row form agrees point for
  // point with the walk over the same polyline.
  for (const NamedShape& shape : kShapes) {
    for (bool reversedCounters : {true, false}) {
      SCOPED_TRACE(std::string(shape.name) + (reversedCounters ? " reversed" : " same"));
      VECLIST list;
      shape.build(list, FPOINT(0, 0), reversedCounters);
      LIST* polyline = list.ToPolyline(6);
      CPolylineRows rows(polyline);
      const FRECT b = list.GetBounds();
      int inside = 0;
      for (float y = b.top + 0.05f; y > b.bottom - 0.1f; y -= 0.0625f) {
        // A row is prepared once for its height and then asked for each x along it, so y enters
        // through MakeRow alone.
        const CPolylineRows::Row row = rows.MakeRow(y);
        for (float x = b.left - 0.1f; x < b.right + 0.1f; x += 0.0625f) {
          const bool expected = list.IsPointInside(x, y, polyline);
          ASSERT_EQ(rows.IsInside(row, x), expected) << x << "," << y;
          inside += expected;
        }
      }
      // Guards against a grid on which both forms agree merely because no point is inside.
      EXPECT_GT(inside, 0);
      LIST::Destroy(polyline);
    }
  }
  // A null polyline is accepted and gives an empty set, whose rows hold no point.
  CPolylineRows none(nullptr);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_FALSE(none.IsInside(none.MakeRow(0), 0));
}

TEST(VeclistMeasure, CountersDrawnTheSameWayAsTheirOutlineCountAsInside) {
  // Two loops of one direction hold the point: the counts differ.
  for (const NamedShape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    VECLIST list;
    LetterShape s = shape.build(list, FPOINT(0, 0), false);
    // A point is outside when as many loops run one way around it as the other. In a counter drawn
    // like its outline the tally is 2 to 0, so it counts as inside; beyond the shape it is 0 to 0.
    for (FPOINT p : s.inHoles) EXPECT_TRUE(list.IsPointInside(p.x, p.y));
    for (FPOINT p : s.outside) EXPECT_FALSE(list.IsPointInside(p.x, p.y));
  }
}

TEST(VeclistMeasure, SquaresNestedAndTouching) {
  VECLIST list;
  AddSquare(list, 0, 0, 10);
  AddSquare(list, 10, 0, 10);  // shares the edge x = 10
  EXPECT_TRUE(list.IsPointInside(5, 5));
  EXPECT_TRUE(list.IsPointInside(15, 5));
  EXPECT_FALSE(list.IsPointInside(25, 5));

  VECLIST nested;
  AddSquare(nested, 0, 0, 10);
  AddSquare(nested, 4, 4, 2);  // same direction
  EXPECT_TRUE(nested.IsPointInside(5, 5));
  // Loop indices start at 0, so 1 is the inner square. Once reversed, it cancels the outer one at
  // (5, 5), while (2, 2) lies in the outer square alone.
  nested.ReverseLoop(nested.GetLoopStartAt(1));  // now a hole
  EXPECT_FALSE(nested.IsPointInside(5, 5));
  EXPECT_TRUE(nested.IsPointInside(2, 2));
}

TEST(VeclistMeasure, HalfOpenEdgeRuleCountsALowerVertexOnly) {
  VECLIST square;
  AddSquare(square, 0, 0, 2);
  // An upright side from y = 0 to 2 is crossed for 0 <= y < 2. At y = 0 the side next to the point
  // counts, at y = 2 it does not, and the level edges add nothing.
  EXPECT_TRUE(square.IsPointInside(1, 0));   // on the bottom edge's line
  EXPECT_FALSE(square.IsPointInside(1, 2));  // on the top edge's line

  VECLIST diamond;
  AddShape(diamond, "S 1,0 L 2,1 L 1,2 L 0,1 L 1,0 E");
  // The corner (2, 1) is the upper end of one edge and the lower end of the next. Counting lower
  // ends only scores it once, not twice or not at all, and the same holds for (0, 1).
  EXPECT_TRUE(diamond.IsPointInside(0.5f, 1));  // level with two corners
  EXPECT_FALSE(diamond.IsPointInside(2.5f, 1));
  EXPECT_FALSE(diamond.IsPointInside(-0.5f, 1));
}

TEST(VeclistMeasure, ArrayContainmentByDirectionFlags) {
  VECLIST arcs;
  LetterShape s = AddLetterO(arcs);
  VECLIST* list = arcs.ConvertToLines(0, 0, nullptr, false, false);
  // The bits must be on the list before the array is built, because the array takes its flags from
  // there.
  CopyDirectionsToEnds(*list);
  VECARRAY array(*list);
  VECLIST::Destroy(list);
  EXPECT_TRUE(array.IsPointInside(s.ink[0].x, s.ink[0].y, true));
  EXPECT_FALSE(array.IsPointInside(s.inHoles[0].x, s.inHoles[0].y, true));
  // A loop whose end carries no direction is not counted.
  array[array.GetCount() - 1].flags &= ~(VT_CW | VT_CCW);  // the counter's end
  // With the counter out of the tally only the outline surrounds this point, so the answer turns
  // to inside.
  EXPECT_TRUE(array.IsPointInside(s.inHoles[0].x, s.inHoles[0].y, true));
}

// ---- Lengths, bounds and counts --------------------------------------------------

TEST(VeclistMeasure, LengthAndBoundsOfLetters) {
  VECLIST o;
  AddLetterO(o);
  FRECT bounds;
  // The bounds are 2 wide, so the outer circle has radius 1 and length 2 pi; the counter adds the
  // remaining pi. Holes add to the length, they are not taken off.
  EXPECT_NEAR(o.GetLength(&bounds), 3 * kPi, 1e-4);
  EXPECT_NEAR(bounds.left, 0, 1e-5);
  EXPECT_NEAR(bounds.right, 2, 1e-5);
  EXPECT_NEAR(bounds.bottom, 0.5, 1e-5);
  EXPECT_NEAR(bounds.top, 2.5, 1e-5);

  VECLIST b;
  AddLetterB(b);
  VEC* outline = b.GetFirst();
  FRECT loop = b.GetLoopBounds(outline);
  EXPECT_NEAR(loop.left, 0, 1e-5);
  EXPECT_NEAR(loop.right, 1.8, 1e-5);
  EXPECT_NEAR(loop.bottom, 0, 1e-5);
  EXPECT_NEAR(loop.top, 3, 1e-5);
  // The walk begins at the second loop's start and stops at the first VT_END, so the outline's
  // right edge at 1.8 must not show up.
  FRECT until = b.GetBoundsUntil(b.GetLoopStartAt(1), VT_END);
  EXPECT_NEAR(until.right, 1.5, 1e-5);  // the lower counter only
  EXPECT_NEAR(until.top, 1.3, 1e-5);
  // Nothing after the last element: the inverted rectangle.
  EXPECT_EQ(b.GetLoopBounds(b.GetLast()).left, static_cast<float>(kInfinite));
  VECLIST empty;
  EXPECT_EQ(empty.GetLoopBounds(nullptr), FRECT());
}

TEST(VeclistMeasure, CountsAndQueries) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(0.1f, 0), Line(3, 0), ArcTo(0, 0, 1.5f, 0, kPi)});
  // The drawn elements are 0.1, 2.9 and 1.5 pi long, so one is below 0.5. The start element has no
  // length of its own and is not counted as short.
  EXPECT_EQ(list.CountShortElements(0.5), 1);
  EXPECT_EQ(list.CountFlagged(VT_END), 1);
  EXPECT_FALSE(list.HasBeziers());
  // The search includes the element it is given, but the last one is not a start and none follows
  // it. Null means search from the head.
  EXPECT_EQ(list.LoopStartAtOrAfter(list.GetLast()), nullptr);
  EXPECT_EQ(list.LoopStartAtOrAfter(nullptr), list.GetFirst());
  EXPECT_NEAR(list.JointAngleAt(list.GetNext(list.GetFirst())), 0, 1e-6);  // straight on
  VECLIST percent;
  AddPercent(percent);
  EXPECT_TRUE(percent.HasBeziers());
}

// ---- Comparison and checksum ----------------------------------------------------

TEST(VeclistMeasure, CompareNamesTheFirstDifference) {
  VECLIST a, b;
  AddShape(a, "S 1,1 L 2,1 L 1,1 E");
  AddShape(b, "S 1,1 L 2,1 L 1,1 L 1,2 E");
  std::string message;
  // The first three elements match, so only the count can differ. The message names this list's
  // count before the other's.
  EXPECT_FALSE(a.Compare(&b, false, &message, 0.001, false));
  EXPECT_EQ(message, "Different lengths (3 / 4)");

  struct Case {
    float x;
    bool exact;
    bool equal;
    const char* message;
  };
  // List a has x = 2 at index 1 and the tolerance is 0.001. As a float, 2.001f lies slightly below
  // 2.001 and still passes, while 2.0011f fails. The message gives this list minus the other, 2 -
  // 2.0011 = -0.0011, and exact mode words it differently.
  const Case cases[] = {
      {2.001f, false, true, ""},
      {2.0011f, false, false, "end difference at index 1 (-0.001100,0.000000)"},
      {2.0f, true, true, ""},
      {2.5f, true, false, "VEC difference at index 1 (-0.500000,0.000000)"},
  };
  for (const Case& c : cases) {
    VECLIST other;
    AddLoop(other, FPOINT(1, 1), {Line(c.x, 1), Line(1, 1)});
    // Cases that compare equal expect empty text, so nothing may be left from the case before.
    message.clear();
    EXPECT_EQ(a.Compare(&other, c.exact, &message, 0.001, false), c.equal) << c.x;
    EXPECT_EQ(message, c.message);
  }

  VECLIST arc1, arc2;
  AddLoop(arc1, FPOINT(1, 0), {ArcTo(-1, 0, 0, 0, kPi)});
  AddLoop(arc2, FPOINT(1, 0), {ArcTo(-1, 0, 0, 0.5f, kPi)});
  // End points and sweep agree and the centres are 0.5 apart, which counts only when the last
  // argument is true. The message pointer may be null.
  EXPECT_TRUE(arc1.Compare(&arc2, false, nullptr, 0.001, false));
  EXPECT_FALSE(arc1.Compare(&arc2, false, &message, 0.001, true));
  EXPECT_EQ(message, "arc center difference of 0.000000,0.500000 at index 1");
  VECLIST line;
  AddShape(line, "S 1,0 L -1,0 E");
  EXPECT_FALSE(arc1.Compare(&line, false, &message, 0.001, false));
  EXPECT_EQ(message, "type difference at index 1");
}

TEST(VeclistMeasure, Checksum) {
  VECLIST list;
  list.AddVec(Start(1.5f, -2.25f));
  // Coordinates are summed in thousandths with their sign: 1500 - 2250 = -750. The inputs are
  // exact binary fractions, so no rounding enters the sum.
  EXPECT_EQ(list.Checksum(), -750);
  list.AddVec(ArcTo(0.5f, 0, 0.25f, 0.125f, 2.0));
  // 500 + 0 + 250 + 125 + 2000 for the arc.
  EXPECT_EQ(list.Checksum(), -750 + 2875);
}

// ---- Smoothness and paths --------------------------------------------------------

TEST(VeclistMeasure, ErrorRatioOfASquare) {
  VECLIST list;
  AddSquare(list);
  // The two corners with a segment on either side: 90 degrees over a length
  // measure of 1 x 10 / 1 + 1 each, over five elements.
  EXPECT_NEAR(list.CalcErrorRatio(true), 2 * 90.0 / 11 / 5, 1e-9);
  VECLIST empty;
  // The ratio is divided by the number of elements, so an empty list needs an answer of its own.
  EXPECT_EQ(empty.CalcErrorRatio(true), 0);
}

TEST(VeclistMeasure, PointAtDistanceWalksTheEndPoints) {
  VECLIST list;
  AddShape(list, "S 0,0 L 3,0 L 3,4 E");
  struct Case {
    double distance;
    FPOINT point;
    double angle;
  };
  // The path is 3 + 4 = 7 long. Distance 5 lies 2 up the second side; distance 10 overshoots by 3
  // and carries on in the last direction, from (3, 4) to (3, 7).
  const Case cases[] = {{2, {2, 0}, 0}, {5, {3, 2}, kHalfPi}, {10, {3, 7}, kHalfPi}};
  for (const Case& c : cases) {
    double angle = -1, q = c.distance;
    FPOINT p;
    EXPECT_TRUE(list.PointAtDistance(&angle, &p, &q, 0));
    EXPECT_NEAR(p.x, c.point.x, 1e-5) << c.distance;
    EXPECT_NEAR(p.y, c.point.y, 1e-5) << c.distance;
    EXPECT_NEAR(angle, c.angle, 1e-6);
  }
  // A corner allowance moves the target on by the path length x k.
  double angle, q = 4;
  FPOINT p;
  VECLIST bent;
  AddShape(bent, "S 0,0 L 3,0 L 6,3 E");
  double length = 3 + std::sqrt(18.0);
  double k = 0.5 * 0.2 * std::sin(kPi / 4) / std::cos(kPi / 4);
  // The distance is passed by pointer and comes back changed. At the 45-degree bend k = 0.5 x 0.2
  // x 1 = 0.1 and the path is about 7.243 long, so q grows from 4 to about 4.724 and the point
  // lands at x = 3 + 1.724 / 1.414, about 4.219.
  EXPECT_TRUE(bent.PointAtDistance(&angle, &p, &q, 0.5));
  EXPECT_NEAR(q, 4 + length * k, 1e-5);
  EXPECT_NEAR(p.x, 3 + (q - 3) / std::sqrt(2.0), 1e-4);
}

// ---- Element arrays ----------------------------------------------------------------

TEST(VeclistMeasure, ElementArraysBound) {
  VECLIST list;
  AddLetterO(list);
  VECARRAY array;
  array.PushBack(Start(9, 9));
  // The return value is the new size of the array, including the element already there, not the
  // number appended.
  EXPECT_EQ(array.AppendList(list), list.GetCount() + 1);

  VECARRAY ring(list);
  FRECT b = ring.GetBounds();
  EXPECT_NEAR(b.left, 0, 1e-5);
  EXPECT_NEAR(b.top, 2.5, 1e-5);
  EXPECT_EQ(VECARRAY().GetBounds(), FRECT());
}

TEST(VeclistMeasure, RemoveOpenLoopsKeepsClosedOnesInOrder) {
  VECLIST list;
  AddSquare(list, 0, 0, 1);
  AddLoop(list, FPOINT(5, 5), {Line(6, 5), Line(6, 6)});  // open
  list.AddVec(VEC(VT_HOUSING_WORD, 8, 8));                // single-node loop
  AddSquare(list, 2, 0, 1);
  VECARRAY array(list);
  // Of 5 + 3 + 1 + 5 = 14 elements the open loop's 3 go, and the call returns loops removed, not
  // elements. The lone node counts as closed and moves up to index 5, the last square's start to
  // 6.
  EXPECT_EQ(array.RemoveOpenLoops(), 1);
  EXPECT_EQ(array.GetCount(), 11);
  EXPECT_EQ(array[5].end, FPOINT(8, 8));
  EXPECT_EQ(array[6].end, FPOINT(2, 0));
}

// ---- Run-gap areas ------------------------------------------------------------

TEST(VeclistMeasure, RunGapAreaTakesHolesAwayWhicheverWayTheyRun) {
  // Must exist before the first area call, so that the trace lines searched for below are caught.
  TraceCapture capture;
  VECLIST square;
  AddSquare(square, 0, 0, 10);
  EXPECT_NEAR(square.CalcRunGapArea(1, 1), 100, 1e-9);
  EXPECT_NE(TraceCapture::Connection().find("RUNGAP: CalcArea: scale 1.000000  xscale 1.000000"),
            std::string::npos);
  // The traced figure is twice the area and carries a sign, -200 for this square, while the
  // returned area is 100.
  EXPECT_NE(TraceCapture::Connection().find("RUNGAP: loop area: -200.000000"), std::string::npos);
  // Scale s and x-scale sx: s sx across, s up.
  EXPECT_NEAR(square.CalcRunGapArea(2, 0.5), 200, 1e-9);

  for (bool opposite : {true, false}) {
    VECLIST holed;
    AddSquare(holed, 0, 0, 10);
    AddSquare(holed, 4, 4, 2);
    if (opposite) holed.ReverseLoop(holed.GetLoopStartAt(1));
    // 100 - 2 x 2 = 96 for either direction of the inner loop. IsPointInside differs here: it
    // takes an inner loop of the same direction as filled.
    EXPECT_NEAR(holed.CalcRunGapArea(1, 1), 96, 1e-9) << opposite;
    // The list itself is not reordered or redirected.
    EXPECT_EQ(holed.GetLoopStartAt(0)->end, FPOINT(0, 0));
    EXPECT_EQ(holed.GetFirst()->flags & (VT_CW | VT_CCW), 0u);
  }

  // Open loops enclose nothing; an empty list has no area.
  VECLIST open;
  AddSquare(open, 0, 0, 10);
  AddShape(open, "S 20,0 L 30,0 L 30,10 L 20,10 E");
  EXPECT_NEAR(open.CalcRunGapArea(1, 1), 100, 1e-9);
  EXPECT_EQ(VECLIST().CalcRunGapArea(1, 1), 0);
}

TEST(VeclistMeasure, RunGapAreaOfTheLetters) {
  // Curves go in as 3-degree chords, which lose a little under 0.05 % of
  // a circle's area.
  for (const NamedShape& shape : kShapes) {
    for (bool opposite : {true, false}) {
      SCOPED_TRACE(std::string(shape.name) + (opposite ? " holes opposite" : " holes alike"));
      VECLIST list;
      LetterShape s = shape.build(list, FPOINT(3, -1), opposite);
      EXPECT_NEAR(list.CalcRunGapArea(1, 1), s.area, s.area * 2e-3);
      // Scaling by 0.5 x 3 = 1.5 across and 0.5 up multiplies the area by 0.75. The allowance
      // stays at 0.2 % of the unscaled area, which leaves room for the loss from chords.
      EXPECT_NEAR(list.CalcRunGapArea(0.5, 3), s.area * 0.75, s.area * 2e-3);
    }
  }
}
