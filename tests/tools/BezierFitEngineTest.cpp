// The Bezier fit over outlines of lines: a rectangle stays four lines, a
// many-sided circle becomes a few curves that stay within the tolerance, every
// loop starts its own run, and the turn sum's S-curve rule.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/bez.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tools/BezierFitEngine.h"

namespace {

// A closed polygon of n sides around the centre, counter-clockwise.
void AddPolygonCircle(VECLIST& list, FPOINT centre, float radius, int sides) {
  list.AddVec(Start(centre.x + radius, centre.y));
  for (int i = 1; i <= sides; ++i) {
    const double a = kTwoPi * i / sides;
    // The last node takes the start's coordinates directly. The sine and cosine of a full turn may
    // be off by a rounding error, which would leave a tiny gap in the loop.
    const float x =
        i == sides ? centre.x + radius : static_cast<float>(centre.x + radius * std::cos(a));
    const float y = i == sides ? centre.y : static_cast<float>(centre.y + radius * std::sin(a));
    // Only the closing line carries the end flag, so a second call on the same list adds a
    // separate loop.
    list.AddVec(Line(x, y, i == sides ? VT_END : 0));
  }
}

// Holds a graphic that is created empty, ready for elements. Call Done after adding them and
// before fitting: the bounds are computed there, and the tolerance is relative to the height.
struct Graphic {
  CGraphic g;
  Graphic() { g.Create(nullptr, nullptr, false); }
  void Done() { g.RecalcBoundsDefault(); }
};

// The largest distance from the circle of every result curve, sampled.
double LargestDeviation(const std::vector<VEC>& results, FPOINT centre, float radius) {
  double worst = 0;
  FPOINT at;
  for (const VEC& v : results) {
    if (v.flags & VT_BEZIER) {
      // The curve starts at the end of the element before it. The first result is a start element,
      // which sets that point before a curve needs it.
      const BEZ bez = BEZ::FromVec(at, v);
      // Flattening into 40 pieces gives up to 41 points, both ends included.
      FPOINT flat[41];
      const int n = bez.Flatten(40, flat);
      for (int k = 0; k < n; ++k)
        worst = std::max(worst, std::fabs(flat[k].DistanceTo(centre) - radius));
    } else {
      // Lines and starts are measured at their end point alone.
      worst = std::max(worst, std::fabs(v.end.DistanceTo(centre) - radius));
    }
    at = v.end;
  }
  return worst;
}

}  // namespace

TEST(BezierFitEngineTest, ARectangleStaysOneLinePerSide) {
  Graphic r;
  AddSquare(*r.g.Vecs, 0, 0, 4);
  r.Done();
  CBezierFitEngine engine(&r.g);
  engine.Run(0.001f, nullptr, false, false, 0, nullptr);
  // One start element and four lines.
  ASSERT_EQ(engine.results.size(), 5u);
  EXPECT_EQ(engine.results[0].flags, VT_START);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(engine.results[i].flags & VT_LINE, VT_LINE) << i;
  // The corners of the square, back to the start.
  const FPOINT first = engine.results[0].end;
  EXPECT_EQ(engine.results[4].end, first);
  // The loop covers three sides; the fourth is settled by the check above that the last line ends
  // exactly on the start.
  for (int i = 1; i < 4; ++i)
    EXPECT_NEAR(engine.results[i].end.DistanceTo(engine.results[i - 1].end), 4.0, 1e-4) << i;
}

TEST(BezierFitEngineTest, AManySidedCircleBecomesAFewCurvesWithinTheTolerance) {
  for (float tolerance : {0.001f, 0.005f}) {
    Graphic c;
    AddPolygonCircle(*c.g.Vecs, FPOINT(5, 5), 2, 240);
    c.Done();
    CBezierFitEngine engine(&c.g);
    engine.Run(tolerance, nullptr, false, false, 0, nullptr);
    ASSERT_FALSE(engine.results.empty());
    EXPECT_EQ(engine.results[0].flags, VT_START);
    // The 240 sides must shrink to fewer than 40 elements, the start included.
    EXPECT_LT(engine.results.size(), 40u) << tolerance;
    int curves = 0;
    for (const VEC& v : engine.results) curves += (v.flags & VT_BEZIER) ? 1 : 0;
    EXPECT_GT(curves, 0);
    // Within the tolerance of the height (4), and the resampling's share.
    EXPECT_LT(LargestDeviation(engine.results, FPOINT(5, 5), 2), tolerance * 4 * 1.5 + 1e-3)
        << tolerance;
    EXPECT_NEAR(engine.results.back().end.DistanceTo(engine.results[0].end), 0, 1e-4);
  }
}

TEST(BezierFitEngineTest, EveryLoopStartsItsOwnRunAndEmptyOutlinesGiveNothing) {
  Graphic ring;
  // The loops share a centre but not a radius, so the distance of each start from the centre tells
  // which loop it belongs to, and that the order is kept.
  AddPolygonCircle(*ring.g.Vecs, FPOINT(0, 0), 3, 180);
  AddPolygonCircle(*ring.g.Vecs, FPOINT(0, 0), 1.5f, 90);
  ring.Done();
  CBezierFitEngine engine(&ring.g);
  engine.Run(0.002f, nullptr, false, false, 0, nullptr);
  std::vector<FPOINT> starts;
  for (const VEC& v : engine.results)
    if (v.flags & VT_START) starts.push_back(v.end);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_NEAR(starts[0].DistanceTo(FPOINT(0, 0)), 3, 1e-3);
  EXPECT_NEAR(starts[1].DistanceTo(FPOINT(0, 0)), 1.5, 1e-3);

  // This graphic has no elements: the run reports 0 and there is no next curve to fit.
  Graphic empty;
  CBezierFitEngine none(&empty.g);
  EXPECT_EQ(none.Run(0.001f, nullptr, false, false, 0, nullptr), 0);
  EXPECT_FALSE(none.FitNextBezier(0.001f));
  // An engine without a graphic can still be initialised and simply has no points.
  CBezierFitEngine nothing(nullptr);
  nothing.Init(false, false, 0);
  EXPECT_TRUE(nothing.points.empty());
}

TEST(BezierFitEngineTest, TurnSumCountsAnSCurveAsBending) {
  CBezierFitEngine engine(nullptr);
  struct Case {
    std::vector<double> turns;
    double sum;
  };
  const double d = kPi / 180;
  // Turns are in radians. In the third case they cancel to 0, yet 40 degrees each way counts as an
  // S and gives a quarter of pi, 45 degrees. In the fourth, 20 degrees each way stays under the
  // limit, so the plain sum of 0 stands.
  const Case cases[] = {
      {{0, 0, 0, 0}, 0},
      {{10 * d, 10 * d, 5 * d}, 25 * d},
      {{20 * d, 20 * d, -20 * d, -20 * d}, 0.7853981635},  // S: 40 and 40 degrees
      {{20 * d, -10 * d, -10 * d}, 0},                     // one way below 30
  };
  for (const Case& c : cases) {
    // Fresh points for each case, so no turn of the previous one is left; the engine needs no
    // graphic, as the turns are written straight into them.
    engine.points.assign(c.turns.size(), FITPT());
    for (std::size_t i = 0; i < c.turns.size(); ++i) engine.points[i].turn = c.turns[i];
    EXPECT_NEAR(engine.TurnSum(0, static_cast<int>(c.turns.size())), c.sum, 1e-9);
  }
}

TEST(BezierFitEngineTest, AToleranceOfZeroKeepsTheOneInForce) {
  Graphic r;
  AddSquare(*r.g.Vecs, 0, 0, 1);
  r.Done();
  CBezierFitEngine engine(&r.g);
  // Set before the run, which is given 0 and must leave it alone; the second engine shows that a
  // nonzero argument does replace the value.
  engine.tolerance = 0.004f;
  engine.Run(0, nullptr, false, false, 0, nullptr);
  EXPECT_FLOAT_EQ(engine.tolerance, 0.004f);
  CBezierFitEngine other(&r.g);
  other.Run(0.003f, nullptr, false, false, 0, nullptr);
  EXPECT_FLOAT_EQ(other.tolerance, 0.003f);
}
