// The wire between two placed modules: bowing a slack wire, shrinking a
// short one, the evaluation bound, the failure rules, test-only mode, fixed
// wires, the second wire of a drawing, hit tests and the wire cache of a
// module with its invalidation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"

namespace {

CLEDModule Placed(FPOINT at, double heading, float length = 1, float width = 0.5f) {
  CLEDModule m;
  m.Length = length;
  m.Width = width;
  m.SetPlacement(at, 1.0f, heading, 0, nullptr);
  return m;
}

// A drawing with both conductors, 0.1 off the module's axis either side.
void GiveTwoWires(CLEDModuleDrawing& drawing) {
  drawing.WireIn = FPOINT(-0.5f, 0.1f);
  drawing.WireOut = FPOINT(0.5f, 0.1f);
  drawing.WireIn2 = FPOINT(-0.5f, -0.1f);
  drawing.WireOut2 = FPOINT(0.5f, -0.1f);
}

bool SameCurve(const BEZ& a, const BEZ& b) {
  return a.kind == b.kind && a.p0 == b.p0 && a.p1 == b.p1 && a.p2 == b.p2 && a.p3 == b.p3;
}

BEZ PlainCurve(const CLEDModule& a, const CLEDModule& b, bool nominal = false) {
  const FPOINT p0 = a.GetWireExitPoint(!nominal);
  const FPOINT p3 = b.GetWireEntryPoint(!nominal);
  const double arm = p0.DistanceTo(p3) / 3;
  return BEZ(p0, p0.PlusPolar(FPOLAR(a.GetAngle(), arm)),
             p3.PlusPolar(FPOLAR(AddAngles(b.GetAngle(), kPi), arm)), p3);
}

TEST(LEDWireTest, SlackWireBowsToTheRightUntilItReachesItsLength) {
  // Bodies 2 wide: the bow needs 0.83 of the 1 it may take.
  CLEDModule a = Placed(FPOINT(0, 0), 0, 1, 2);
  CLEDModule b = Placed(FPOINT(3, 0), 0, 1, 2);
  LEDWIRE w;
  const double length = w.CalcModuleWire(&a, &b, 2.6, 1.01f, 0.99f, false);
  EXPECT_FALSE(w.IsFailed());
  EXPECT_TRUE(w.TwoPart1);
  EXPECT_TRUE(w.Valid);
  EXPECT_GE(w.Length1, 2.6);
  EXPECT_NEAR(length, 2.6, 0.05);
  // The middle moved in steps of 1 % of D = 2 to the right (-y).
  const FPOINT middle = w.Bez[0].p3;
  EXPECT_TRUE(middle == w.Bez[1].p0);
  EXPECT_LT(middle.y, 0);
  const double steps = -middle.y / 0.02;
  EXPECT_NEAR(steps, std::round(steps), 1e-3);
  EXPECT_EQ(w.Evaluations, static_cast<int>(std::round(steps)));
}

// A slack wire bows no farther than half the wider body off the line
// between its modules, so that it stays in their row (and inside the
// letter around it): the rest of its length lies folded, and the wire
// counts as fitting.
TEST(LEDWireTest, SlackWireStaysWithinTheRowOfItsModules) {
  struct Case {
    float widthA, widthB;
    double length;
  } cases[] = {{0.5f, 0.5f, 2.6}, {0.5f, 0.8f, 2.6}, {0.5f, 0.5f, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    CLEDModule a = Placed(FPOINT(0, 0), 0, 1, c.widthA);
    CLEDModule b = Placed(FPOINT(3, 0), 0, 1, c.widthB);
    LEDWIRE w;
    const double length = w.CalcModuleWire(&a, &b, c.length, 1.01f, 0.99f, false);
    EXPECT_FALSE(w.IsFailed());
    EXPECT_TRUE(w.TwoPart1);
    EXPECT_LT(length, c.length);
    const double limit = std::max(c.widthA, c.widthB) / 2.0;
    FPOINT points[33];
    for (const BEZ* curve : {&w.Bez[0], &w.Bez[1]}) {
      curve->Flatten(32, points);
      for (const FPOINT& p : points) EXPECT_LE(std::fabs(p.y), limit + 1e-4) << p.x;
    }
    EXPECT_GT(-w.Bez[0].p3.y, limit - 0.03) << "the bow goes as far as it may";
  }
}

TEST(LEDWireTest, ShortWireShrinksOneCurveFromFortyFivePercent) {
  CLEDModule a = Placed(FPOINT(0, 0), 0);
  CLEDModule b = Placed(FPOINT(3, 0.8f), 0);
  const FPOINT p0 = a.GetWireExitPoint(true);
  const FPOINT p3 = b.GetWireEntryPoint(true);
  const double d = p0.DistanceTo(p3);
  // Shorter than both the S's first half drawn to the far end and the
  // curve of arms 0.45 D, longer than the straight line.
  const double theta = p0.AngleTo(p3);
  const FPOINT m((p0.x + p3.x) / 2, (p0.y + p3.y) / 2);
  const double q =
      BEZ(p0, p0.PlusPolar(FPOLAR(0, d / 3)), m.PlusPolar(FPOLAR(theta, -d / 3)), p3).Length(16);
  const double q45 =
      BEZ(p0, p0.PlusPolar(FPOLAR(0, 0.45 * d)), p3.PlusPolar(FPOLAR(kPi, 0.45 * d)), p3)
          .Length(16);
  const double length = d + 0.5 * (std::min(q, q45) - d);
  LEDWIRE w;
  w.CalcModuleWire(&a, &b, length, 1.05f, 0.95f, false);
  EXPECT_FALSE(w.IsFailed());
  EXPECT_FALSE(w.TwoPart1) << "back to one curve";
  ASSERT_GT(w.Evaluations, 1);
  const double ratio = p0.DistanceTo(w.Bez[0].p1) / (0.45 * d);
  EXPECT_NEAR(ratio, std::pow(0.95, w.Evaluations - 1), 1e-4);
  EXPECT_LE(w.Length1, length);
}

TEST(LEDWireTest, AWireThatNeverFitsStopsAfterTheBound) {
  // Straight ahead, shorter than the distance: no curve is that short.
  CLEDModule a = Placed(FPOINT(0, 0), 0);
  CLEDModule b = Placed(FPOINT(3, 0), 0);
  LEDWIRE w;
  w.CalcModuleWire(&a, &b, 1.5, 1.05f, 0.95f, false);
  EXPECT_EQ(w.Evaluations, LEDWIRE_MAX_EVALUATIONS);
  EXPECT_TRUE(w.IsFailed1());
  EXPECT_TRUE(SameCurve(w.Bez[0], PlainCurve(a, b))) << "the plain curve stays";
  EXPECT_FALSE(w.TwoPart1);
  // The same in a bent pair, shrinking by the caller's factor.
  CLEDModule c = Placed(FPOINT(3, 3), kHalfPi);
  w.CalcModuleWire(&a, &c, c.GetWireEntryPoint(true).DistanceTo(a.GetWireExitPoint(true)) * 0.9,
                   1.05f, 0.95f, false);
  EXPECT_LE(w.Evaluations, LEDWIRE_MAX_EVALUATIONS);
}

TEST(LEDWireTest, FailureRules) {
  struct Case {
    const char* name;
    float width;
    double lengthFactor;  // of the distance between the attachment points
    bool failed;
  } cases[] = {
      {"cannot fit, narrow module", 0.5f, 0.8, true},
      {"cannot fit, ends within half the width", 3.0f, 0.8, false},
      {"fits", 0.5f, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLEDModule a = Placed(FPOINT(0, 0), 0, 1, c.width);
    CLEDModule b = Placed(FPOINT(2.2f, 0), 0, 1, c.width);
    const double d = a.GetWireExitPoint(true).DistanceTo(b.GetWireEntryPoint(true));
    LEDWIRE w;
    w.CalcModuleWire(&a, &b, d * c.lengthFactor, 1.05f, 0.95f, false);
    EXPECT_EQ(w.IsFailed(), c.failed);
  }

  // Below half the plain curve: failed at once, the plain curve's length.
  CLEDModule a = Placed(FPOINT(0, 0), 0);
  CLEDModule b = Placed(FPOINT(3, 3), kHalfPi);
  const BEZ plain = PlainCurve(a, b);
  LEDWIRE w;
  const double result = w.CalcModuleWire(&a, &b, plain.Length(16) * 0.4, 1.05f, 0.95f, false);
  EXPECT_TRUE(w.IsFailed1());
  EXPECT_TRUE(SameCurve(w.Bez[0], plain));
  EXPECT_DOUBLE_EQ(result, plain.Length(16));
  EXPECT_EQ(w.CalcModuleWire(&a, &b, plain.Length(16) * 0.4, 1.05f, 0.95f, true), 0) << "test-only";

  // Test-only with a longer wire: 0, not failed, the plain curve.
  EXPECT_EQ(w.CalcModuleWire(&a, &b, plain.Length(16) * 3, 1.05f, 0.95f, true), 0);
  EXPECT_FALSE(w.IsFailed());
  EXPECT_TRUE(SameCurve(w.Bez[0], plain));

  // Null modules only clear Valid; coincident points answer 0.
  w.CalcModuleWire(nullptr, &b, 1, 1.05f, 0.95f, false);
  EXPECT_FALSE(w.Valid);
  CLEDModule touching = Placed(FPOINT(1, 0), 0);
  EXPECT_EQ(w.CalcModuleWire(&a, &touching, 1, 1.05f, 0.95f, false), 0);
  EXPECT_TRUE(w.Valid);

  // An end-of-maximum module marks the wire.
  a.flags |= LED_END_OF_MAX;
  w.CalcModuleWire(&a, &b, 5, 1.05f, 0.95f, false);
  EXPECT_TRUE(w.IsEndOfMax());
}

TEST(LEDWireTest, FixedWiresRunBetweenNominalEnds) {
  CLEDModuleDrawing drawing;
  drawing.WireIn = FPOINT(-0.2f, 0.1f);
  drawing.WireOut = FPOINT(0.2f, 0.1f);
  CLEDModule a = Placed(FPOINT(0, 0), 0);
  CLEDModule b = Placed(FPOINT(2, 1), 0.5);
  a.ModuleDrawing = b.ModuleDrawing = &drawing;
  a.flags |= LED_MOD_FIXED_WIRE;
  b.flags |= LED_MOD_FIXED_WIRE;
  const BEZ nominal = PlainCurve(a, b, true);
  const double m = nominal.Length(32);
  for (double length : {m - 0.05, m - 0.2, m + 10}) {
    LEDWIRE w;
    w.CalcModuleWire(&a, &b, length, 1.05f, 0.95f, false);
    SCOPED_TRACE(length);
    EXPECT_TRUE(SameCurve(w.Bez[0], nominal));
    EXPECT_EQ(w.IsFailed1(), m - length > 0.1);
    EXPECT_DOUBLE_EQ(w.Excess1, m - length);
    EXPECT_DOUBLE_EQ(w.Length1, m);
  }
}

TEST(LEDWireTest, SecondWireOnlyWhereTheDrawingHasOne) {
  CLEDModuleDrawing drawing;
  drawing.WireIn = FPOINT(-0.5f, 0.1f);
  drawing.WireOut = FPOINT(0.5f, 0.1f);
  drawing.WireIn2 = FPOINT(0, 0);
  drawing.WireOut2 = FPOINT(0, 0);
  CLEDModule a = Placed(FPOINT(0, 0), 0);
  CLEDModule b = Placed(FPOINT(2, 2), kHalfPi);
  a.ModuleDrawing = b.ModuleDrawing = &drawing;
  LEDWIRE w;
  const BEZ sentinel(FPOINT(7, 7), FPOINT(8, 8), FPOINT(9, 9), FPOINT(1, 1));
  w.Bez[2] = sentinel;
  w.CalcModuleWire(&a, &b, 4, 1.05f, 0.95f, false);
  EXPECT_TRUE(SameCurve(w.Bez[2], sentinel)) << "no second wire";
  EXPECT_TRUE(w.Bez[0].p0 == a.GetWireExitPoint(true));

  drawing.WireIn2 = FPOINT(-0.5f, -0.1f);
  drawing.WireOut2 = FPOINT(0.5f, -0.1f);
  w.CalcModuleWire(&a, &b, 4, 1.05f, 0.95f, false);
  EXPECT_TRUE(w.Bez[2].p0 == a.GetWireExitPoint2());
  EXPECT_TRUE(w.Bez[2].p3 == b.GetWireEntryPoint2());
  EXPECT_FALSE(w.IsFailed2());
  EXPECT_NEAR(w.GetLength2(), 4, 0.05);
}

// The fit spares a pass its measure where a bound on the curve's length
// already decides it. Over many module pairs (aligned and turned, near and
// out of reach, far from the origin, fixed wires and second wires, in both
// modes) the wire comes out field for field as when every pass is measured.
TEST(LEDWireTest, LengthBoundsLeaveEveryFitAsMeasuringEveryPass) {
  CLEDModuleDrawing drawing;
  GiveTwoWires(drawing);
  std::mt19937 random(220);
  std::uniform_real_distribution<double> unit(0, 1);
  int fitted = 0, failed = 0, slack = 0;
  for (int i = 0; i < 4000; ++i) {
    SCOPED_TRACE(i);
    // Origins up to 900 units out, where floats keep few digits.
    const FPOINT origin(static_cast<float>(900 * (unit(random) - 0.5)),
                        static_cast<float>(900 * (unit(random) - 0.5)));
    const double heading = 2 * kPi * unit(random);
    // Mostly near the next module along the heading, some anywhere.
    const double along = i % 5 == 0 ? 2 * kPi * unit(random) : heading + 0.8 * (unit(random) - 0.5);
    const double distance = 6 * unit(random) * unit(random);
    const double turn = i % 3 == 0 ? 0.05 * (unit(random) - 0.5) : 2.4 * (unit(random) - 0.5);
    const float length = static_cast<float>(0.2 + 2 * unit(random));
    const float width = static_cast<float>(0.1 + unit(random));
    CLEDModule a = Placed(origin, heading, length, width);
    CLEDModule b = Placed(origin.PlusPolar(FPOLAR(along, static_cast<float>(distance))),
                          AddAngles(heading, turn), length, width);
    if (i % 7 == 0) a.ModuleDrawing = b.ModuleDrawing = &drawing;
    if (i % 11 == 0) {
      a.ChangeFlags(LED_MOD_FIXED_WIRE, true);
      b.ChangeFlags(LED_MOD_FIXED_WIRE, true);
    }
    const double wire = 5 * unit(random) * unit(random);
    const bool testOnly = i % 4 == 0;
    const float grow = i % 2 ? 1.01f : 1.05f;
    const float shrink = i % 2 ? 0.99f : 0.95f;
    LEDWIRE quick, plain;
    plain.MeasureEveryPass = true;
    const double quickLength = quick.CalcModuleWire(&a, &b, wire, grow, shrink, testOnly);
    const double plainLength = plain.CalcModuleWire(&a, &b, wire, grow, shrink, testOnly);
    EXPECT_EQ(quickLength, plainLength);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(SameCurve(quick.Bez[k], plain.Bez[k])) << k;
    EXPECT_EQ(quick.TwoPart1, plain.TwoPart1);
    EXPECT_EQ(quick.TwoPart2, plain.TwoPart2);
    EXPECT_EQ(quick.Failed1, plain.Failed1);
    EXPECT_EQ(quick.Failed2, plain.Failed2);
    EXPECT_EQ(quick.Valid, plain.Valid);
    EXPECT_EQ(quick.WireFlags, plain.WireFlags);
    EXPECT_EQ(quick.Length1, plain.Length1);
    EXPECT_EQ(quick.Length2, plain.Length2);
    EXPECT_EQ(quick.Excess1, plain.Excess1);
    EXPECT_EQ(quick.Evaluations, plain.Evaluations);
    if (::testing::Test::HasFailure()) break;
    ++(plain.IsFailed() ? failed : fitted);
    if (plain.TwoPart1 && plain.Evaluations > 1) ++slack;
  }
  // The cases reach every kind of ending.
  EXPECT_GT(fitted, 400);
  EXPECT_GT(failed, 400);
  EXPECT_GT(slack, 100);
}

TEST(LEDWireTest, HitTests) {
  CLEDModule a = Placed(FPOINT(0, 0), 0);
  CLEDModule b = Placed(FPOINT(3, 3), kHalfPi);
  LEDWIRE w;
  w.CalcModuleWire(&a, &b, 5, 1.05f, 0.95f, false);
  ASSERT_FALSE(w.IsFailed());
  FPOINT hit;
  EXPECT_TRUE(w.HitTest(w.Bez[0].PointAt(0.5), 0.05f, hit));
  EXPECT_FALSE(w.HitTest(FPOINT(-3, -3), 0.05f, hit));

  // A failed wire is the straight line between its ends.
  w.CalcModuleWire(&a, &b, 0.5, 1.05f, 0.95f, false);
  ASSERT_TRUE(w.IsFailed1());
  const FPOINT mid((w.Bez[0].p0.x + w.Bez[0].p3.x) / 2, (w.Bez[0].p0.y + w.Bez[0].p3.y) / 2);
  EXPECT_TRUE(w.HitTest(mid, 0.01f, hit));
  EXPECT_FALSE(w.HitTest(FPOINT(10, 10), 0.5f, hit)) << "beyond the ends";
}

TEST(LEDWireTest, CacheKeepsCurvesByteForByteAndGoesStaleWhenModulesMove) {
  CLEDModuleDrawing drawing;
  GiveTwoWires(drawing);
  CLEDModule a = Placed(FPOINT(0, 0), 0);
  CLEDModule b = Placed(FPOINT(3, 0.2f), 0.1);
  a.ModuleDrawing = b.ModuleDrawing = &drawing;
  LEDWIRE w;
  w.CalcModuleWire(&a, &b, 3, 1.05f, 0.95f, false);
  a.StoreWireInCache(w, &b);
  ASSERT_TRUE(a.IsWireCacheValid(&b));
  EXPECT_FALSE(a.IsWireCacheValid(&a)) << "another partner";
  LEDWIRE back;
  back.WireFlags = 0x55;
  a.LoadWireFromCache(back);
  EXPECT_EQ(std::memcmp(back.Bez, w.Bez, sizeof w.Bez), 0);
  EXPECT_EQ(back.TwoPart1, w.TwoPart1);
  EXPECT_EQ(back.TwoPart2, w.TwoPart2);
  EXPECT_EQ(back.Failed1, w.Failed1);
  EXPECT_EQ(back.WireFlags, 0x55u) << "not part of the cache";

  // Whatever moves either module makes the cache stale.
  struct Change {
    const char* name;
    void (*apply)(CLEDModule& a, CLEDModule& b);
  } changes[] = {
      {"SetPlacement",
       [](CLEDModule& m, CLEDModule&) { m.SetPlacement(FPOINT(0, 0), 1.0f, 0, 0, nullptr); }},
      {"UpdateGeometry", [](CLEDModule& m, CLEDModule&) { m.UpdateGeometry(1.0f); }},
      {"Reverse", [](CLEDModule& m, CLEDModule&) { m.Reverse(); }},
      {"partner moved", [](CLEDModule&, CLEDModule& n) { n.x += 0.001f; }},
      {"partner turned", [](CLEDModule&, CLEDModule& n) { n.rotation_angle += 0.01; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    CLEDModule m;
    m.Assign(a);
    CLEDModule n;
    n.Assign(b);
    m.StoreWireInCache(w, &n);
    ASSERT_TRUE(m.IsWireCacheValid(&n));
    c.apply(m, n);
    EXPECT_FALSE(m.IsWireCacheValid(&n));
  }
  CLEDModule copy(a);
  EXPECT_FALSE(copy.IsWireCacheValid(&b)) << "a copy drops the partner link";
}

// The drawn wire is the one the spacing its first module was laid at
// leaves, no shorter than the straight gap needs (with 2 % to spare) and no
// longer than the string's wire (largest spacing 4 less the length 1).
TEST(LEDWireTest, DrawnWireFollowsTheLaidSpacing) {
  struct Case {
    const char* what;
    float adjust;
    float apart;
    bool fixed;
    double expected;
  } cases[] = {
      {"laid at 0.4 of the largest spacing", 0.4f, 1.3f, false, 0.6},
      {"moved on past the laid spacing", 0.4f, 2.5f, false, 1.5 * 1.02},
      {"farther than the string reaches", 0.4f, 5, false, 3},
      {"laid at the largest spacing", 1, 1.3f, false, 3},
      {"no spacing factor", 0, 1.3f, false, 3},
      {"fixed wires", 0.4f, 1.3f, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLEDModule a = Placed(FPOINT(0, 0), 0);
    a.Max_Center_To_Center = 4;
    a.spacing_adjust = c.adjust;
    CLEDModule b = Placed(FPOINT(c.apart, 0), 0);
    if (c.fixed) {
      a.flags |= LED_MOD_FIXED_WIRE;
      b.flags |= LED_MOD_FIXED_WIRE;
    }
    EXPECT_NEAR(DrawnWireLength(a, b, 1.0f), c.expected, 1e-5);
    EXPECT_NEAR(StringWireLength(a, 1.0f), 3, 1e-6);
  }
}

// Modules laid close round a tight ring, each turned 40 degrees from the one
// before: the drawn wire fits and keeps beside the modules, within half a
// body width of the straight line between its ends, where the string's
// whole wire would loop far out.
TEST(LEDWireTest, DrawnWireBetweenCloseModulesOnATurnStaysBesideThem) {
  constexpr double kTurn = 0.6981317007977318;  // 40 degrees
  constexpr double kRadius = 1.7;
  const auto onRing = [&](double at) {
    CLEDModule m = Placed(FPOINT(static_cast<float>(kRadius * std::cos(at)),
                                 static_cast<float>(kRadius * std::sin(at))),
                          at + kHalfPi);
    m.Max_Center_To_Center = 10;
    m.spacing_adjust = 0.12f;
    return m;
  };
  CLEDModule a = onRing(0);
  CLEDModule b = onRing(kTurn);
  const auto farthest = [&](const LEDWIRE& w) {
    const FPOINT s = w.Bez[0].p0;
    const FPOINT e = w.TwoPart1 ? w.Bez[1].p3 : w.Bez[0].p3;
    double off = 0;
    for (int k = 0; k < (w.TwoPart1 ? 2 : 1); ++k)
      w.Bez[k].ForEachFlattened(32, [&](float x, float y) {
        off = std::max(off, DistanceToSegment(FPOINT(x, y), s, e));
      });
    return off;
  };
  LEDWIRE drawn;
  drawn.CalcModuleWire(&a, &b, DrawnWireLength(a, b, 1.0f), 1.01f, 0.99f, false);
  EXPECT_FALSE(drawn.IsFailed());
  EXPECT_LE(farthest(drawn), a.Width / 2);
  LEDWIRE whole;
  whole.CalcModuleWire(&a, &b, StringWireLength(a, 1.0f), 1.01f, 0.99f, false);
  EXPECT_GT(farthest(whole), 2 * a.Width) << "the string's whole wire loops out";
}

TEST(LEDWireTest, ModulesWireableAtTheSpacing) {
  CLEDModule a = Placed(FPOINT(0, 0), 0);
  a.Max_Center_To_Center = 3;
  CLEDModule near = Placed(FPOINT(2.5f, 0.3f), 0.2);
  CLEDModule far = Placed(FPOINT(12, 0), 0);
  EXPECT_TRUE(CLEDRuns::ModulesWireable(nullptr, &a, &near, 1.0f));
  EXPECT_FALSE(CLEDRuns::ModulesWireable(nullptr, &a, &far, 1.0f));
  EXPECT_EQ(GetLEDSpacingFactor(0), 1.0);
  EXPECT_EQ(GetLEDSpacingFactor(5), 1.0);
}

}  // namespace
