// Crossings of outline segments: lines with lines, lines with circles,
// circles with circles, the segment crossing test built on them, and the
// end moves that keep an arc's turn.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/outline/Outliner.h"
#include "geometry/savec/savec.h"
#include "tests/geometry/SavecBuilders.h"

namespace {

double Dist(const DPOINT& p, double x, double y) { return std::hypot(p.x - x, p.y - y); }

}  // namespace

TEST(OutlineIntersect, LineWithCircle) {
  const SAVEC circle = ArcSeg(FPOINT(0, 0), 1, 0, kPi);
  DPOINT out[2];

  // A horizontal line keeps its y exactly; the point nearer the reference
  // comes first.
  const SAVEC horizontal = LineSeg(FPOINT(2, 0), FPOINT(-2, 0));
  ASSERT_EQ(
      COutliner::IntersectLineCircle(circle, horizontal, DPOINT::FromDoubles(0.9, 0), true, out),
      2);
  EXPECT_NEAR(out[0].x, 1, 1e-9);
  EXPECT_EQ(out[0].y, 0.0);
  EXPECT_NEAR(out[1].x, -1, 1e-9);
  EXPECT_EQ(out[1].y, 0.0);
  ASSERT_EQ(
      COutliner::IntersectLineCircle(circle, horizontal, DPOINT::FromDoubles(-0.9, 0), false, out),
      1);
  EXPECT_NEAR(out[0].x, -1, 1e-9);

  // A vertical line keeps its x exactly.
  const SAVEC vertical = LineSeg(FPOINT(0.6f, -3), FPOINT(0.6f, 3));
  ASSERT_EQ(COutliner::IntersectLineCircle(circle, vertical, DPOINT::FromDoubles(0, 1), true, out),
            2);
  EXPECT_EQ(out[0].x, static_cast<double>(0.6f));
  EXPECT_NEAR(out[0].y, std::sqrt(1 - 0.6f * 0.6f), 1e-6);
  EXPECT_NEAR(out[1].y, -std::sqrt(1 - 0.6f * 0.6f), 1e-6);

  // A tangent gives its touching point twice; a line passing by, none.
  ASSERT_EQ(COutliner::IntersectLineCircle(circle, LineSeg(FPOINT(-2, 1), FPOINT(2, 1)),
                                           DPOINT::FromDoubles(0, 0), true, out),
            2);
  EXPECT_LT(Dist(out[0], 0, 1), 1e-6);
  EXPECT_LT(Dist(out[1], 0, 1), 1e-6);
  EXPECT_EQ(COutliner::IntersectLineCircle(circle, LineSeg(FPOINT(-2, 1.5f), FPOINT(2, 1.5f)),
                                           DPOINT::FromDoubles(0, 0), true, out),
            0);

  FPOINT f[2];
  ASSERT_TRUE(circle.IntersectLineArc(f, horizontal, 0.9f, 0, true));
  EXPECT_FLOAT_EQ(f[0].x, 1);
  EXPECT_FLOAT_EQ(f[1].x, -1);
}

TEST(OutlineIntersect, TwoCircles) {
  DPOINT out[2];
  // Level centres: the larger circle's centre is raised a hair first.
  ASSERT_EQ(COutliner::IntersectCircles(CIRCLE(FPOINT(0, 0), 1), CIRCLE(FPOINT(1, 0), 1),
                                        DPOINT::FromDoubles(0, 5), true, out),
            2);
  EXPECT_NEAR(out[0].x, 0.5, 1e-4);
  EXPECT_NEAR(out[0].y, 0.866, 1e-3);
  EXPECT_NEAR(out[1].y, -0.866, 1e-3);

  // One centre straight below the other: both points lie on both circles.
  ASSERT_EQ(COutliner::IntersectCircles(CIRCLE(FPOINT(0, 0), 1), CIRCLE(FPOINT(0, -1.5f), 0.8),
                                        DPOINT::FromDoubles(1, -1), true, out),
            2);
  for (const DPOINT& p : out) {
    EXPECT_NEAR(Dist(p, 0, 0), 1, 1e-6);
    EXPECT_NEAR(Dist(p, 0, -1.5), 0.8, 1e-6);
  }
  EXPECT_GT(out[0].x, 0);

  struct Apart {
    CIRCLE a, b;
  } const none[] = {
      {CIRCLE(FPOINT(0, 0), 1), CIRCLE(FPOINT(0, 0), 0.5)},        // concentric
      {CIRCLE(FPOINT(0, 0), 1), CIRCLE(FPOINT(3, 1), 1)},          // apart
      {CIRCLE(FPOINT(0, 0), 2), CIRCLE(FPOINT(0.5f, 0.2f), 0.5)},  // one inside the other
  };
  for (const Apart& c : none) {
    EXPECT_EQ(COutliner::IntersectCircles(c.a, c.b, DPOINT(), true, out), 0);
  }
  FPOINT f[2];
  EXPECT_EQ(IntersectArcs(f, none[0].a, none[0].b, 0, 0, true), nullptr);
}

// Crossings count only within both segments: a line's box, an arc's sweep.
TEST(OutlineIntersect, SegmentCrossingsCountWithinBothSegments) {
  FPOINT out[2];
  const SAVEC a = LineSeg(FPOINT(0, 0), FPOINT(2, 2));
  EXPECT_EQ(IntersectSavecs(out, a, LineSeg(FPOINT(0, 2), FPOINT(2, 0)), 1, 0), 1);
  EXPECT_FLOAT_EQ(out[0].x, 1);
  EXPECT_EQ(IntersectSavecs(out, a, LineSeg(FPOINT(3, 0), FPOINT(4, -1)), 1, 0), 0);
  // Just short of the other line: found once the margin reaches it.
  const SAVEC shortLine = LineSeg(FPOINT(0, 2), FPOINT(0.9f, 1.1f));
  EXPECT_EQ(IntersectSavecs(out, a, shortLine, 1, 0), 0);
  EXPECT_EQ(IntersectSavecs(out, a, shortLine, 1, 0.2), 1);

  // The upper half of the unit circle against a horizontal line: both
  // points in the sweep, or one of them in a quarter.
  const SAVEC line = LineSeg(FPOINT(-2, 0.5f), FPOINT(2, 0.5f));
  EXPECT_EQ(IntersectSavecs(out, line, ArcSeg(FPOINT(0, 0), 1, 0, kPi), 1, 0), 2);
  EXPECT_EQ(IntersectSavecs(out, line, ArcSeg(FPOINT(0, 0), 1, 0, kPi), 0, 0), 1);
  ASSERT_EQ(IntersectSavecs(out, line, ArcSeg(FPOINT(0, 0), 1, kHalfPi, kHalfPi), 1, 0), 1);
  EXPECT_LT(out[0].x, 0);

  // Two arcs.
  EXPECT_EQ(IntersectSavecs(out, ArcSeg(FPOINT(0, 0), 1, 0, kPi),
                            ArcSeg(FPOINT(1, 0), 1, kHalfPi, kPi), 1, 0),
            1);
  // Beziers give none.
  SAVEC bez;
  bez.type = VT_BEZIER;
  EXPECT_EQ(IntersectSavecs(out, bez, a, 1, 0), 0);

  FPOINT x;
  EXPECT_TRUE(a.CrossLines(x, LineSeg(FPOINT(5, 0), FPOINT(6, -1))));
  EXPECT_FLOAT_EQ(x.x, 2.5f);
  EXPECT_FALSE(a.CrossLines(x, LineSeg(FPOINT(1, 0), FPOINT(3, 2))));
  EXPECT_FALSE(a.CrossSegments(x, LineSeg(FPOINT(5, 0), FPOINT(6, -1))));
  EXPECT_FALSE(a.CrossSegments(x, LineSeg(FPOINT(2, 2), FPOINT(3, 0))));  // shared end
}

// Moving an end of an arc of more than a half turn refits it the short way
// round; the keep-turn forms bring its turn back.
TEST(OutlineIntersect, EndMovesKeepAnArcsTurn) {
  const SAVEC bowl = ArcSeg(FPOINT(0, 0), 1, 0, -5.0);
  FPOINT end;
  bowl.EndPoint(end);
  const FPOINT moved = FPOINT(0, 0) + FPOLAR(FPOINT(0, 0).AngleTo(end) + 0.05, 1);

  SAVEC plain = bowl;
  plain.SetEndPoint(moved);
  EXPECT_GT(plain.arc.sweep, 0);

  SAVEC kept = bowl;
  kept.SetEndPointKeepTurn(moved);
  EXPECT_NEAR(kept.arc.sweep, -4.95, 1e-3);
  kept = bowl;
  kept.SetStartPointKeepTurn(FPOINT(0, 0) + FPOLAR(-0.05, 1));
  EXPECT_NEAR(kept.arc.sweep, -4.95, 1e-3);
}
