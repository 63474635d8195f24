/*
 * Checks how a vector list is rewritten from one kind of segment to another: curves to lines or
 * arcs, arcs and lines to Beziers, long lines to shorter ones and corners to fillets. An element
 * stores its end point, and its segment starts where the element before it ends, so the tests walk
 * from a loop's start and expect one more element than there are segments. Conversions that work
 * in place are checked on the list itself. Those that give back a separate list hand it to the
 * test, which must release it with Destroy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/curves/bez.h"
#include "geometry/veclist.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// An element counts once if it has at least one bit of the mask, so a result of 0 for VT_ARC |
// VT_BEZIER means that neither kind is left.
int CountFlag(VECLIST& list, DWORD bit) {
  int n = 0;
  for (VEC* p = list.GetFirst(); p; p = list.GetNext(p)) n += (p->flags & bit) != 0;
  return n;
}

// The Bezier that approximates the quarter of the unit circle from (1, 0)
// to (0, 1).
constexpr float kKappa = 0.5522847f;
BEZ QuarterCircle() {
  return BEZ(FPOINT(1, 0), FPOINT(1, kKappa), FPOINT(kKappa, 1), FPOINT(0, 1));
}

// Directions that differ by full turns are equal, so the gap is measured the shorter way round:
// 0.1 and 6.2 differ by 6.1 but lie only about 0.18 apart.
double AngleGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), kTwoPi);
  return std::min(d, kTwoPi - d);
}

}  // namespace

TEST(VeclistConvert, ArcsAndBeziersBecomeLines) {
  VECLIST list;
  AddLoop(list, FPOINT(1, 0), {ArcTo(0, 1, 0, 0, kHalfPi, VT_CCW), Line(0, 0)});
  VECLIST* lines = list.ConvertToLines(15 / kRadToDeg, 0, nullptr, true, false);
  // The quarter circle at 15 degrees a chord gives 90 / 15 = 6 chords; with the start and the
  // closing line that makes 8 elements, and index 6 is the last chord.
  ASSERT_EQ(lines->GetCount(), 8);
  EXPECT_EQ(CountFlag(*lines, VT_ARC | VT_BEZIER), 0);
  VEC* lastOfArc = static_cast<VEC*>(lines->GetAt(6));
  EXPECT_EQ(lastOfArc->end, FPOINT(0, 1));
  EXPECT_FALSE(lastOfArc->IsEnd());
  EXPECT_TRUE(lastOfArc->flags & VT_CCW);
  VECLIST::Destroy(lines);

  VECLIST curve;
  AddLoop(curve, FPOINT(1, 0), {BezTo(QuarterCircle().p1, QuarterCircle().p2, FPOINT(0, 1))});
  // Here the result is the list itself, now a start and 8 chords, so it must not be destroyed.
  EXPECT_EQ(curve.ConvertToLines(0, 8, nullptr, false, true), &curve);
  EXPECT_EQ(curve.GetCount(), 9);
  EXPECT_TRUE(curve.GetLast()->IsEnd());
  EXPECT_EQ(curve.GetLast()->end, FPOINT(0, 1));
}

// A loop that ends on a curve (as a reversed outline does) keeps its end
// marks on the last chord only; earlier chords keep the curve's other bits.
TEST(VeclistConvert, EndMarksOfACurveGoOnItsLastChordOnly) {
  constexpr DWORD kEndMarks = VT_END | VT_NEWPOLY | VT_SHARP_TURN;
  for (bool arc : {false, true}) {
    SCOPED_TRACE(arc ? "arc" : "bezier");
    VECLIST list;
    if (arc)
      AddLoop(list, FPOINT(0, 0), {Line(1, 0), ArcTo(0, 0, 0.5f, 0, kPi, VT_CW)});
    else
      AddLoop(list, FPOINT(0, 0), {Line(1, 0), BezTo(FPOINT(1, 1), FPOINT(0, 1), FPOINT(0, 0))});
    list.GetLast()->flags |= kEndMarks | VT_CW;
    VECLIST* lines = list.ConvertToLines(15 / kRadToDeg, 8, nullptr, true, false);
    ASSERT_GT(lines->GetCount(), 4);
    // The walk leaves out the start and the last element; what lies between is the straight line
    // and all chords but the final one.
    for (VEC* v = lines->GetNext(lines->GetFirst()); v != lines->GetLast(); v = lines->GetNext(v)) {
      EXPECT_EQ(v->flags & kEndMarks, 0u) << lines->GetIndex(v);
      EXPECT_TRUE(v->flags & VT_LINE);
    }
    EXPECT_EQ(lines->GetLast()->flags & kEndMarks, kEndMarks);
    EXPECT_TRUE(lines->GetLast()->flags & VT_CW);
    EXPECT_EQ(lines->GetLast()->end, FPOINT(0, 0));
    VECLIST::Destroy(lines);
  }
}

TEST(VeclistConvert, OnlyTheLoopOfTheStartIsConverted) {
  VECLIST list;
  AddSquare(list);
  AddLoop(list, FPOINT(6, 5), {ArcTo(4, 5, 5, 5, kPi), Line(6, 5)});
  VECLIST* one = list.ConvertToLines(0, 0, list.GetLoopStartAt(1), false, true);
  // Naming a loop start yields a separate list even with the arguments that converted in place
  // above.
  EXPECT_NE(one, &list);
  EXPECT_EQ(one->CountLoops(), 1);
  EXPECT_EQ(one->GetFirst()->end, FPOINT(6, 5));
  EXPECT_TRUE(one->GetLast()->IsEnd());
  VECLIST::Destroy(one);
}

TEST(VeclistConvert, BeziersBecomeArcs) {
  VECLIST straight;
  straight.AddVec(Start(0, 0));
  VEC* line =
      straight.AppendBezierAsArcs(BEZ(FPOINT(0, 0), FPOINT(1, 0), FPOINT(2, 0), FPOINT(3, 0)));
  EXPECT_EQ(line->flags, VT_LINE);
  EXPECT_EQ(straight.GetCount(), 2);

  VECLIST arcs;
  arcs.AddVec(Start(1, 0));
  VEC* last = arcs.AppendBezierAsArcs(QuarterCircle());
  EXPECT_EQ(last->end, FPOINT(0, 1));
  int pieces = arcs.GetCount() - 1;
  // Sixteen sampled arcs, merged where they join within 0.01 degrees.
  EXPECT_GE(pieces, 1);
  EXPECT_LT(pieces, 16);
  // The arcs keep to the unit circle and leave and arrive along the curve.
  VEC* first = arcs.GetNext(arcs.GetFirst());
  EXPECT_NEAR(first->GetCentre().DistanceTo(FPOINT(0, 0)), 0, 0.02);
  // The quarter circle leaves (1, 0) straight up, at 90 degrees, and reaches (0, 1) heading left,
  // at 180 degrees.
  EXPECT_LT(AngleGap(arcs.GetFirst()->GetStartTangentOfNext(first), kHalfPi), 0.01);
  EXPECT_LT(AngleGap(last->GetEndTangent(arcs.GetPrev(last)), kPi), 0.01);
}

TEST(VeclistConvert, ListsOfBeziersBecomeArcsOrLines) {
  VECLIST list;
  AddLoop(list, FPOINT(1, 0),
          {BezTo(FPOINT(1, kKappa), FPOINT(kKappa, 1), FPOINT(0, 1)),
           BezTo(FPOINT(-kKappa, 1), FPOINT(-1, kKappa), FPOINT(-1, 0)), Line(-1, 0), Line(1, 0)});
  VECLIST* arcs = list.BeziersToArcs(false, false, 0);
  EXPECT_EQ(CountFlag(*arcs, VT_BEZIER), 0);
  EXPECT_GE(CountFlag(*arcs, VT_ARC), 2);
  EXPECT_TRUE(arcs->IsLoopClosed(arcs->GetFirst()));
  VECLIST::Destroy(arcs);

  // The same source is converted a second time, so the first call must have left its Beziers in
  // place.
  VECLIST* lines = list.BeziersToArcs(true, false, 8);
  EXPECT_EQ(lines->GetCount(), 1 + 8 + 8 + 1);  // the zero-length line is dropped
  EXPECT_TRUE(lines->GetLast()->IsEnd());
  VECLIST::Destroy(lines);
}

TEST(VeclistConvert, ArcsBecomeBeziersOfAtMostSixtyDegrees) {
  VECLIST list;
  AddLoop(list, FPOINT(1, 0), {ArcTo(-1, 0, 0, 0, kPi), Line(1, 0)});
  list.ArcsToBeziers(VECLIST::kLinesKeep);
  // The half circle splits into four equal pieces of 45 degrees. The walk below relies on there
  // being four, hence the assertion that stops the test.
  ASSERT_EQ(CountFlag(list, VT_BEZIER), 4);
  VEC* prev = list.GetFirst();
  for (int i = 0; i < 4; ++i) {
    VEC* b = list.GetNext(prev);
    double angle = (i + 1) * kPi / 4;
    EXPECT_NEAR(b->end.x, std::cos(angle), 1e-5);
    EXPECT_NEAR(b->end.y, std::sin(angle), 1e-5);
    // Each piece leaves along the circle's tangent.
    EXPECT_LT(AngleGap(prev->GetStartTangentOfNext(b), i * kPi / 4 + kHalfPi), 1e-4);
    prev = b;
  }
  EXPECT_TRUE(list.IsLoopClosed(list.GetFirst()));

  VECLIST tiny;
  AddLoop(tiny, FPOINT(0.01f, 0), {ArcTo(-0.01f, 0, 0, 0, kPi), Line(0.01f, 0)});
  tiny.ArcsToBeziers(VECLIST::kLinesToBeziers);
  // At a radius of 0.01 the half circle stays in one piece; the closing line becomes the second
  // Bezier.
  EXPECT_EQ(tiny.GetCount(), 3);
  EXPECT_EQ(CountFlag(tiny, VT_BEZIER), 2);
}

TEST(VeclistConvert, LinesSplitIntoStraightBeziers) {
  VECLIST list;
  AddSquare(list);
  list.ArcsToBeziers(VECLIST::kLinesSplitToBeziers);
  EXPECT_EQ(list.GetCount(), 9);
  EXPECT_EQ(CountFlag(list, VT_BEZIER), 8);
  EXPECT_EQ(static_cast<VEC*>(list.GetAt(1))->end, FPOINT(0.5f, 0));
  EXPECT_TRUE(list.IsLoopClosed(list.GetFirst()));

  VECLIST distort;
  AddSquare(distort, 0, 0, 10);
  distort.ToBeziersForDistortion(10, 10, true);
  // Each side becomes 11 elements, giving 45 with the start, and splitting the last side must not
  // copy its end mark.
  EXPECT_EQ(distort.GetCount(), 1 + 4 * 11);
  EXPECT_EQ(CountFlag(distort, VT_END), 1);
  EXPECT_TRUE(distort.IsLoopClosed(distort.GetFirst()));
}

TEST(VeclistConvert, LongLinesAreSubdivided) {
  struct Case {
    int maxPieces;
    std::vector<float> ends;
  } cases[] = {{0, {1, 2, 3, 3.5f}}, {2, {1.75f, 3.5f}}};
  for (const Case& c : cases) {
    VECLIST list;
    AddLoop(list, FPOINT(0, 0), {Line(3.5f, 0)});
    // The return value is the number of elements added. Without a piece limit, 3.5 is cut at every
    // whole unit and leaves a remainder of 0.5; a limit of 2 gives equal halves of 1.75 instead.
    EXPECT_EQ(list.SubdivideLines(1, false, c.maxPieces), static_cast<int>(c.ends.size()) - 1);
    ASSERT_EQ(list.GetCount(), static_cast<int>(c.ends.size()) + 1) << c.maxPieces;
    VEC* p = list.GetFirst();
    for (float x : c.ends) {
      p = list.GetNext(p);
      EXPECT_NEAR(p->end.x, x, 1e-6);
    }
    EXPECT_TRUE(list.GetLast()->IsEnd());
    EXPECT_EQ(CountFlag(list, VT_END), 1);
  }
}

TEST(VeclistConvert, CornersAreRoundedOnACopy) {
  VECLIST square;
  AddSquare(square);
  VECLIST* rounded = square.RoundCornersWithBeziers(0.2, 0.1, 3);
  EXPECT_EQ(square.GetCount(), 5);
  EXPECT_EQ(CountFlag(*rounded, VT_BEZIER), 4);
  // A start, four shortened sides and four fillets.
  EXPECT_EQ(rounded->GetCount(), 9);
  EXPECT_TRUE(rounded->IsLoopClosed(rounded->GetFirst()));
  // The loop starts on the fillet that rounds its first corner.
  EXPECT_NEAR(rounded->GetFirst()->end.x, 0, 1e-6);
  EXPECT_NEAR(rounded->GetFirst()->end.y, 0.2, 1e-6);
  VECLIST::Destroy(rounded);

  // A fillet larger than the sides uses half the shorter one (so the side
  // it shares with the next corner is too short for another).
  rounded = square.RoundCornersWithBeziers(1.2, 0.1, 3);
  EXPECT_GE(CountFlag(*rounded, VT_BEZIER), 1);
  for (VEC* p = rounded->GetFirst(); p; p = rounded->GetNext(p)) {
    if (p->flags & VT_BEZIER) {
      FPOINT from = rounded->GetPrev(p)->end;
      // Half of a unit side is 0.5, so such a fillet runs between points 0.5 from the corner on
      // both sides, a distance of sqrt(0.25 + 0.25).
      EXPECT_NEAR(from.DistanceTo(p->end), std::sqrt(0.5), 1e-5);
    }
  }
  VECLIST::Destroy(rounded);
}
