/*
 * Moves, scales, mirrors, rotates and copies vector lists, then checks points, arc centres,
 * control points, sweeps and bounds. A shared mixed list holds lines, an arc and a Bezier, so one
 * transform is tried on the three kinds of segment. The rules that matter most are that closed
 * loops stay exactly closed and that arcs change their sweep sign when a transform reverses
 * orientation. The copy test also checks which elements each kind of copy keeps and that array
 * copies are independent of their source.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/RectExpect.h"

namespace {

// One loop of each kind: a square, a circle of one arc about (5, 5) and an
// arch closed by a Bezier.
void AddMixed(VECLIST& list) {
  // The order fixes the loop numbers the tests use: 0 for the square, 1 for the circle, 2 for the
  // arch. Together they span -4 to 6 across and -1 to 6 up.
  AddSquare(list, 0, 0, 1);
  AddLoop(list, FPOINT(6, 5), {ArcTo(6, 5, 5, 5, kTwoPi)});
  AddLoop(list, FPOINT(-4, -1),
          {Line(-2, -1), BezTo(FPOINT(-2, 1), FPOINT(-4, 1), FPOINT(-4, -1))});
}

}  // namespace

TEST(VECLISTTransforms, OffsetMovesEveryPoint) {
  VECLIST list;
  AddMixed(list);
  list.AddVec(VEC(VT_NEWPART, 1, 1));
  list.Offset(10, -2);
  // The old box moves as a whole: -4 + 10 = 6, -1 - 2 = -3, 6 + 10 = 16 and 6 - 2 = 4.
  ExpectRect(list.GetBounds(), 6, -3, 16, 4);
  VEC* circle = list.GetNext(list.GetLoopStartAt(1));
  EXPECT_EQ(circle->aux, FPOINT(15, 3));
  VEC* bez = list.FindLoopEnd(list.GetLoopStartAt(2));
  EXPECT_EQ(bez->GetCP1(), FPOINT(8, -1));
  EXPECT_EQ(bez->GetCP2(), FPOINT(6, -1));
  EXPECT_EQ(list.GetLast()->end, FPOINT(11, -1));  // part markers move with the artwork
  for (VEC* s = list.NextLoopStart(nullptr); s; s = list.NextLoopStart(s))
    EXPECT_TRUE(list.IsLoopClosed(s));
}

TEST(VECLISTTransforms, ScalingKeepsClosedLoopsClosed) {
  VECLIST list;
  AddLoop(list, FPOINT(0.1f, 0.7f), {Line(2.3f, 0.7f), Line(2.3f, 1.9f), Line(0.1f, 0.7f)});
  // One third has no exact binary form, so the scaled coordinates are rounded. Closure is compared
  // exactly, which means start and end must still come out identical.
  list.Scale(1.0 / 3);
  EXPECT_TRUE(list.IsLoopClosed(list.GetFirst()));
  EXPECT_EQ(list.GetLast()->end, list.GetFirst()->end);

  // An end 0.0005 away is snapped onto the start; 0.002 away stays open.
  VECLIST near, far;
  AddLoop(near, FPOINT(0, 0), {Line(1, 0), Line(1, 1), Line(0.0005f, 0)});
  AddLoop(far, FPOINT(0, 0), {Line(1, 0), Line(1, 1), Line(0.002f, 0)});
  // A factor of 1 leaves the coordinates alone, so what is seen here is the snapping by itself.
  near.Scale(1);
  far.Scale(1);
  EXPECT_TRUE(near.IsLoopClosed(near.GetFirst()));
  EXPECT_EQ(near.GetLast()->end, FPOINT(0, 0));
  EXPECT_FALSE(far.IsLoopClosed(far.GetFirst()));

  // A circle that ends a hair off its start stays a circle.
  VECLIST circle;
  AddLoop(circle, FPOINT(1, 0), {ArcTo(1, 0.0004f, 0, 0, kTwoPi)});
  circle.Scale(2);
  VEC* arc = circle.GetLast();
  EXPECT_EQ(arc->end, FPOINT(2, 0));
  // The sweep must survive the snap. With start and end now equal, a sweep worked out again from
  // the two points could collapse from a full turn to zero.
  EXPECT_DOUBLE_EQ(arc->GetSweep(), kTwoPi);
  ExpectRect(circle.GetBounds(), -2, -2, 2, 2);
}

TEST(VECLISTTransforms, ScaleXYAndMirrorTurnArcs) {
  VECLIST list;
  AddMixed(list);
  list.ScaleXY(-1, 2);
  // An arc keeps a circle: its radius follows its end, so the circle about
  // (-5, 10) keeps the radius 1.
  ExpectRect(list.GetBounds(), -6, -2, 4, 11);
  VEC* circleStart = list.GetLoopStartAt(1);
  // One negative factor reverses orientation, so the sweep changes sign. Two negative factors
  // would cancel, as the mirror cases below show.
  EXPECT_DOUBLE_EQ(list.GetNext(circleStart)->GetSweep(), -kTwoPi);
  list.CalcLoopDirection(circleStart);
  EXPECT_TRUE(circleStart->flags & VT_CW);
  VEC* square = list.GetLoopStartAt(0);
  list.CalcLoopDirection(square);
  EXPECT_TRUE(square->flags & VT_CW);

  struct Case {
    bool x, y;
    double sweep;
  };
  for (Case c : {Case{true, true, kHalfPi}, Case{true, false, -kHalfPi},
                 Case{false, true, -kHalfPi}, Case{false, false, kHalfPi}}) {
    VECLIST one;
    AddLoop(one, FPOINT(1, 0), {ArcTo(0, 1, 0, 0, kHalfPi), Line(1, 0)});
    one.Mirror(2, 3, c.x, c.y);
    VEC* arc = one.GetNext(one.GetFirst());
    EXPECT_DOUBLE_EQ(arc->GetSweep(), c.sweep) << c.x << c.y;
    // Mirroring about (2, 3) maps x to 4 - x and y to 6 - y, so the start (1, 0) goes to 3 and 6
    // on the mirrored axes. Flipping both axes equals a half turn, which keeps the sweep's sign.
    EXPECT_EQ(one.GetFirst()->end, FPOINT(c.x ? 3 : 1, c.y ? 6 : 0));
    EXPECT_EQ(arc->aux, FPOINT(c.x ? 4 : 0, c.y ? 6 : 0));
    one.CalcLoopDirection(one.GetFirst());
    EXPECT_EQ(one.GetFirst()->flags & (VT_CW | VT_CCW), c.sweep > 0 ? VT_CCW : VT_CW);
  }

  VECLIST bez;
  AddLoop(bez, FPOINT(0, 0), {BezTo(FPOINT(0, 1), FPOINT(1, 2), FPOINT(1, 0))});
  bez.Mirror(0, 0, true, false);
  VEC* b = bez.GetLast();
  // The control points keep their order; only their x values are negated, and a point on the
  // mirror axis stays put.
  EXPECT_EQ(b->GetCP1(), FPOINT(0, 1));
  EXPECT_EQ(b->GetCP2(), FPOINT(-1, 2));
  EXPECT_EQ(b->end, FPOINT(-1, 0));
}

TEST(VECLISTTransforms, RotateAboutTheOrigin) {
  VECLIST list;
  AddMixed(list);
  list.Rotate(kHalfPi);
  VEC* square = list.GetFirst();
  // A positive quarter turn maps (x, y) to (-y, x), so the circle's centre (5, 5) lands on (-5,
  // 5).
  VEC* corner = list.GetNext(square);  // was (1, 0)
  EXPECT_NEAR(corner->end.x, 0, 1e-6);
  EXPECT_NEAR(corner->end.y, 1, 1e-6);
  VEC* circle = list.GetNext(list.GetLoopStartAt(1));
  EXPECT_NEAR(circle->aux.x, -5, 1e-5);
  EXPECT_NEAR(circle->aux.y, 5, 1e-5);
  EXPECT_DOUBLE_EQ(circle->GetSweep(), kTwoPi);
  FRECT r = list.GetBounds();
  EXPECT_NEAR(r.left, -6, 1e-4);
  EXPECT_NEAR(r.right, 1, 1e-4);  // the arch's base, now standing upright
  EXPECT_NEAR(r.bottom, -4, 1e-4);
  EXPECT_NEAR(r.top, 6, 1e-4);
}

TEST(VECLISTTransforms, Copies) {
  VECLIST list;
  list.AddVec(VEC(VT_NEWPART, 0, 0));
  AddSquare(list);
  VEC colour;
  colour.SetColor(0xFF00);
  list.AddVec(colour);
  AddLoop(list, FPOINT(5, 5), {Line(6, 5), Line(6, 6)});  // open
  AddSquare(list, 10, 10, 3);

  VECLIST* scaled = list.ScaledCopy(2);
  EXPECT_STREQ(scaled->GetName(), "VEC");
  // The source has 1 + 5 + 1 + 3 + 5 = 15 elements; dropping the marker and the colour leaves 13.
  EXPECT_EQ(scaled->GetCount(), 13);  // the marker and the colour are left out
  EXPECT_EQ(scaled->GetFirst()->flags, VT_START);
  ExpectRect(scaled->GetBounds(), 0, 0, 26, 26);
  ExpectRect(list.GetBounds(), 0, 0, 13, 13);  // the source is as it was
  EXPECT_EQ(list.GetCount(), 15);
  VECLIST::Destroy(scaled);

  VECLIST* closed = list.CopyClosedLoops();
  // Only the open loop's three elements are dropped. Unlike the scaled copy, this one keeps the
  // marker and the colour.
  EXPECT_EQ(closed->GetCount(), 12);  // marker, square, colour, square
  EXPECT_EQ(closed->CountLoops(), 2);
  EXPECT_EQ(closed->CountOpenLoops(), 0);
  EXPECT_TRUE(closed->GetFirst()->IsNewPart());
  VECLIST::Destroy(closed);

  VEC buffer[20];
  // Copying begins at index 1, past the marker, so 14 elements are written and the square's start
  // lands in slot 0. The buffer must have room for them; 20 is enough.
  EXPECT_EQ(list.CopyToArray(buffer, 1), 14);
  EXPECT_EQ(buffer[0].flags, VT_START);
  VECLIST appended;
  // The first five array elements are exactly the square: its start and four lines.
  appended.AppendArray(buffer, 5);
  EXPECT_TRUE(appended.IsLoopClosed(appended.GetFirst()));

  VECARRAY array(list);
  EXPECT_EQ(array.GetCount(), 15);
  EXPECT_TRUE(array[0].IsNewPart());
  array[1].end = FPOINT(99, 99);
  EXPECT_EQ(list.GetLoopStartAt(0)->end, FPOINT(0, 0));  // the array owns its copies
  VECARRAY other(array);
  other.CopyFrom(VECARRAY());
  EXPECT_EQ(other.GetCount(), 0);
  EXPECT_EQ(other.Fill(appended), 5);
  VECLIST* back = array.ToVecList();
  EXPECT_STREQ(back->GetName(), "VEC");
  EXPECT_EQ(back->GetCount(), 15);
  // The edited point travels back, which shows that the new list is built from the array and not
  // from the original list.
  EXPECT_EQ(back->GetLoopStartAt(0)->end, FPOINT(99, 99));
  VECLIST::Destroy(back);

  VECLIST empty;
  VECLIST* none = empty.ScaledCopy(3);
  EXPECT_EQ(none->GetCount(), 0);
  VECLIST::Destroy(none);
  // These calls have no elements to work on and must simply leave the list empty.
  empty.Scale(2);
  empty.Rotate(1);
  empty.Mirror(0, 0, true, false);
  ExpectRect(empty.GetBounds(), 0, 0, 0, 0);
}
