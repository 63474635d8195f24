/*
 * Checks which part of a path element a point hits, and the distance reported with it, through
 * three queries of VEC: HitTest, HitTestSegment and DistanceWithin. An element holds its end point
 * but not its start, so the previous element is passed along, and a line's body is not hit without
 * it. HitTest scales some of its distances so that candidates can be ranked, while the other two
 * report plain ones. The Bezier test also reads the text that hits write to the trace.
 */
#include <gtest/gtest.h>

#include "core/GeomConstants.h"
#include "geometry/frect.h"
#include "geometry/vec.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

constexpr float kT = 0.1f;

// The line from (0, 0) to (10, 0).
const VEC kLineStart = Start(0, 0);
const VEC kLine = Line(10, 0);

// Puts the seldom used arguments last so that most calls can leave them out. Without a distance
// from the caller, HitTest still gets a valid pointer, to a local whose value is dropped.
int Hit(const VEC& e, FPOINT p, const VEC* prev, DWORD flags = 0, float t = kT,
        float* distance = nullptr, const FRECT* clip = nullptr) {
  float ignored = -1;
  return e.HitTest(p, t, prev, distance ? distance : &ignored, clip, flags);
}

}  // namespace

TEST(ElementHitTest, LineNodeAndBodyAtTheToleranceEdges) {
  struct Case {
    const char* what;
    FPOINT p;
    DWORD flags;
    float t;
    int result;
  };
  // With t = 0.1 the node reaches 1.5 t = 0.15 beyond the end: 0.14 hits, 0.16 does not. Along the
  // line the node claims more, so 9.8 (0.2 away) is still the node and 9.6 is the line. A negative
  // tolerance shrinks both zones to t: 0.12 misses, and 9.85 is already the line. The 1.5 t limit
  // is bracketed, not met exactly, since float rounding could decide such a case.
  const Case cases[] = {
      {"1.4 t from the node", FPOINT(10.14f, 0), 0, kT, SEL_NODE},
      {"1.6 t from the node, beyond the line's box", FPOINT(10.16f, 0), 0, kT, SEL_NONE},
      {"on the line 2 t from the node", FPOINT(9.8f, 0), 0, kT, SEL_NODE},
      {"the same, line asked for", FPOINT(9.8f, 0), HT_LINE_NEAR_NODE, kT, SEL_LINE},
      {"on the line 4 t from the node", FPOINT(9.6f, 0), 0, kT, SEL_LINE},
      {"0.9 t off the line", FPOINT(5, 0.09f), 0, kT, SEL_LINE},
      {"1.1 t off the line", FPOINT(5, 0.11f), 0, kT, SEL_NONE},
      {"within t of the previous node", FPOINT(0.05f, 0.02f), 0, kT, SEL_NONE},
      {"negative tolerance: node zone t", FPOINT(10.12f, 0), 0, -kT, SEL_NONE},
      {"negative tolerance: inside t", FPOINT(10.08f, 0), 0, -kT, SEL_NODE},
      {"negative tolerance: end zone t", FPOINT(9.85f, 0), 0, -kT, SEL_LINE},
      {"no node test", FPOINT(10.05f, 0), HT_NO_NODES | HT_LINE_NEAR_NODE, kT, SEL_LINE},
      {"nodes only", FPOINT(5, 0), HT_NODES_ONLY, kT, SEL_NONE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hit(kLine, c.p, &kLineStart, c.flags, c.t), c.result) << c.what;
  EXPECT_EQ(Hit(kLine, FPOINT(5, 0), nullptr), SEL_NONE) << "no previous element";
}

TEST(ElementHitTest, DistancesRankTheCandidates) {
  float d = -1;
  EXPECT_EQ(Hit(kLine, FPOINT(5, 0.05f), &kLineStart, 0, kT, &d), SEL_LINE);
  // 0.05 is reported as 0.1, so a node 0.09 away, reported unscaled below, ranks ahead of a line
  // that is really nearer.
  EXPECT_NEAR(d, 0.1, 1e-6);  // twice the distance
  EXPECT_EQ(Hit(kLine, FPOINT(10, 0.09f), &kLineStart, 0, kT, &d), SEL_NODE);
  EXPECT_NEAR(d, 0.09, 1e-6);
  // A loop start reports a third of its distance, so that it wins.
  VEC start = Start(3, 3);
  EXPECT_EQ(Hit(start, FPOINT(3, 3.09f), nullptr, 0, kT, &d), SEL_NODE);
  EXPECT_NEAR(d, 0.03, 1e-6);
  EXPECT_EQ(Hit(start, FPOINT(3, 3.09f), nullptr, HT_NO_STARTS), SEL_NONE);
  // A doubleback end reports 0 although the point is 0.09 away, which ranks it ahead even of the
  // loop start's 0.03.
  VEC doubleback = Line(10, 0, VT_NEONDOUBLEBACK);
  EXPECT_EQ(Hit(doubleback, FPOINT(10, 0.09f), &kLineStart, 0, kT, &d), SEL_NODE);
  EXPECT_EQ(d, 0);
}

// The points lie exactly on the elements, so the kind of element, not the distance, is what rules
// out a hit.
TEST(ElementHitTest, ElementsThatAreNeverHit) {
  VEC marker(VT_NEWPART, 10, 0);
  VEC tube = Line(10, 0, VT_NEONTUBE);
  EXPECT_EQ(Hit(marker, FPOINT(10, 0), &kLineStart), SEL_NONE);
  EXPECT_EQ(Hit(tube, FPOINT(10, 0), &kLineStart), SEL_NONE);
  EXPECT_EQ(Hit(tube, FPOINT(5, 0), &kLineStart), SEL_NONE);
}

TEST(ElementHitTest, ClipRectangleMustOverlapTheBounds) {
  FRECT away;
  away.InitLBRT(20, 20, 30, 30);
  FRECT across;
  // Crosses the middle of the line but holds neither end: overlap is enough, containment is not
  // asked for.
  across.InitLBRT(4, -1, 6, 1);
  EXPECT_EQ(Hit(kLine, FPOINT(5, 0), &kLineStart, 0, kT, nullptr, &away), SEL_NONE);
  EXPECT_EQ(Hit(kLine, FPOINT(5, 0), &kLineStart, 0, kT, nullptr, &across), SEL_LINE);
}

TEST(ElementHitTest, ArcsOnTheirSweepAndFullCircles) {
  VEC prev = Start(1, 0);
  VEC quarter = ArcTo(0, 1, 0, 0, kHalfPi);  // counter-clockwise from (1, 0)
  VEC circle = ArcTo(1, 0, 0, 0, kTwoPi);
  float d = -1;
  // Scaling both coordinates by 1.05 puts the point at 45 degrees and radius 1.05, so 0.05 off the
  // circle. The factor 1.2 below leaves it 0.2 off, beyond t.
  EXPECT_EQ(Hit(quarter, FPOINT(0.7071f * 1.05f, 0.7071f * 1.05f), &prev, 0, kT, &d), SEL_ARC);
  EXPECT_NEAR(d, 0.1, 1e-4);  // twice the radial distance
  EXPECT_EQ(Hit(quarter, FPOINT(0.7071f * 1.2f, 0.7071f * 1.2f), &prev), SEL_NONE);
  // On the circle at 135 degrees, past the end of the sweep at 90: a radial distance of 0 is no
  // hit by itself.
  EXPECT_EQ(Hit(quarter, FPOINT(-0.7071f, 0.7071f), &prev), SEL_NONE) << "outside the sweep";
  EXPECT_EQ(Hit(quarter, FPOINT(0, -1), &prev), SEL_NONE) << "outside the sweep";
  // A full circle starts and ends at the same angle: every point of it hits.
  for (FPOINT p : {FPOINT(-1, 0), FPOINT(0, -1.02f), FPOINT(0, 1), FPOINT(0.7071f, -0.7071f)})
    EXPECT_EQ(Hit(circle, p, &prev), SEL_ARC) << p.x << "," << p.y;
}

TEST(ElementHitTest, BezierBodyAndControlPoints) {
  TraceCapture trace;
  VEC prev = Start(0, 0);
  VEC bez = BezTo(FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0));
  // The curve's point at t = 0.5 is (0.5, 0.75).
  float d = -1;
  EXPECT_EQ(Hit(bez, FPOINT(0.5f, 0.78f), &prev, 0, kT, &d), SEL_BEZIER);
  EXPECT_LT(d, kT);
  EXPECT_NE(TraceCapture::Connection().find("SEL_BEZIER ("), std::string::npos);
  // Inside the control box, whose top is y = 1, but 0.15 above the curve, so the distance alone
  // refuses it.
  EXPECT_EQ(Hit(bez, FPOINT(0.5f, 0.9f), &prev), SEL_NONE);
  EXPECT_EQ(Hit(bez, FPOINT(0.5f, 1.2f), &prev), SEL_NONE) << "outside the control box";

  // Drops the earlier messages so that the searches below see just what the control point hits
  // write.
  TraceCapture::Clear();
  EXPECT_EQ(Hit(bez, FPOINT(0.02f, 1.05f), &prev, HT_CONTROL_POINTS, kT, &d), SEL_BEZIER_CP2);
  // The plain distance to (0, 1), sqrt(0.02^2 + 0.05^2), not doubled as for a body.
  EXPECT_NEAR(d, 0.0539, 1e-3);
  EXPECT_NE(TraceCapture::Connection().find("SEL_BEZIER_CP2"), std::string::npos);
  EXPECT_EQ(Hit(bez, FPOINT(1, 0.95f), &prev, HT_CONTROL_POINTS), SEL_BEZIER_CP3);
  EXPECT_NE(TraceCapture::Connection().find("SEL_BEZIER_CP3"), std::string::npos);
  // Exactly on the curve, yet no hit: with HT_CONTROL_POINTS the body is not a candidate.
  EXPECT_EQ(Hit(bez, FPOINT(0.5f, 0.75f), &prev, HT_CONTROL_POINTS), SEL_NONE);
}

TEST(ElementHitTest, SegmentHitsTheBodyOnlyAtTwiceTheTolerance) {
  float d = -1;
  EXPECT_EQ(kLine.HitTestSegment(FPOINT(5, 0.19f), kT, &kLineStart, &d), SEL_LINE);
  EXPECT_NEAR(d, 0.19, 1e-6);  // the plain distance
  EXPECT_EQ(kLine.HitTestSegment(FPOINT(5, 0.21f), kT, &kLineStart, &d), SEL_NONE);
  // No node test: on the end node the line itself is hit.
  EXPECT_EQ(kLine.HitTestSegment(FPOINT(10, 0), kT, &kLineStart, &d), SEL_LINE);
  EXPECT_EQ(kLine.HitTestSegment(FPOINT(5, 0), kT, nullptr, &d), SEL_NONE);

  // Carries the line bit and the arc bit together; such an element gives no hit rather than being
  // taken for one of the two.
  VEC ambiguous = Line(10, 0, VT_ARC);
  EXPECT_EQ(ambiguous.HitTestSegment(FPOINT(5, 0), kT, &kLineStart, &d), SEL_NONE);

  VEC prev = Start(1, 0);
  VEC quarter = ArcTo(0, 1, 0, 0, kHalfPi);
  EXPECT_EQ(quarter.HitTestSegment(FPOINT(0.7071f * 1.15f, 0.7071f * 1.15f), kT, &prev, &d),
            SEL_ARC);
  EXPECT_NEAR(d, 0.15, 1e-3);
  VEC origin = Start(0, 0);
  VEC bez = BezTo(FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0));
  // 0.15 from the curve: HitTest refuses this point at the same tolerance, but here the reach is 2
  // t = 0.2.
  EXPECT_EQ(bez.HitTestSegment(FPOINT(0.5f, 0.9f), kT, &origin, &d), SEL_BEZIER);
}

TEST(ElementHitTest, DistanceWithinTheToleranceOfTheBody) {
  float d = -1;
  EXPECT_TRUE(kLine.DistanceWithin(FPOINT(5, 0.09f), 0.1, &kLineStart, &d));
  EXPECT_NEAR(d, 0.09, 1e-6);
  // Reset to a value no distance can have, so that a write on the failing call would show.
  d = -1;
  EXPECT_FALSE(kLine.DistanceWithin(FPOINT(5, 0.11f), 0.1, &kLineStart, &d));
  EXPECT_EQ(d, -1);  // untouched without a hit
  EXPECT_FALSE(kLine.DistanceWithin(FPOINT(5, 0), 0.1, nullptr, &d));
  VEC prev = Start(1, 0);
  VEC quarter = ArcTo(0, 1, 0, 0, kHalfPi);
  EXPECT_TRUE(quarter.DistanceWithin(FPOINT(0.7071f * 1.05f, 0.7071f * 1.05f), 0.1, &prev, &d));
  EXPECT_NEAR(d, 0.05, 1e-3);
}
