// VECLIST::HasIntersections and its segment sweep: crossings within a loop
// and between loops, arcs taken as chords, the crossing points collected,
// each answer compared with Boost.Geometry's simplicity test of the same
// rings. Where the two differ the sweep's own rule decides: segments that
// share an end point exactly, and collinear ones, do not cross.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/ring.hpp>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/sweep/SegmentSweep.h"
#include "geometry/veclist.h"
#include "tests/support/ShapeNotation.h"

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BLine = bg::model::linestring<BPoint>;
using BLines = bg::model::multi_linestring<BLine>;
using BRing = bg::model::ring<BPoint>;

constexpr double kOneDegree = 0.017453292522222223;

// The list's loops as closed Boost lines, after chording.
BLines Rings(const VECLIST& source) {
  VECLIST list("VEC");
  list.CopyFrom(&source);
  list.ChordCurves(1.0, 0, 0, 0, false);
  BLines rings;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) rings.emplace_back();
    if (!rings.empty()) rings.back().emplace_back(v->end.x, v->end.y);
  }
  for (BLine& ring : rings)
    if (!ring.empty() && !bg::equals(ring.front(), ring.back())) ring.push_back(ring.front());
  return rings;
}

// Boost's answer for the rings: none crosses itself and no two meet.
bool BoostSimple(const BLines& rings) {
  for (std::size_t i = 0; i < rings.size(); ++i) {
    BRing ring(rings[i].begin(), rings[i].end());
    if (bg::intersects(ring)) return false;
    for (std::size_t j = i + 1; j < rings.size(); ++j)
      if (bg::intersects(rings[i], rings[j])) return false;
  }
  return true;
}

TEST(VeclistIntersections, CrossingsAgreeWithBoostBarTheSharedPointRule) {
  struct Case {
    const char* what;
    std::string shape;
    bool crosses;  // the sweep's answer
    int points;    // crossing points collected
    bool simple;   // Boost.Geometry's answer
  } cases[] = {
      {"a square", "S 0,0 L 2,0 L 2,2 L 0,2 L 0,0 E", false, 0, true},
      {"a figure eight", "S 0,0 L 2,2 L 2,0 L 0,2 L 0,0 E", true, 1, false},
      {"a square with a hole", "S 0,0 L 4,0 L 4,4 L 0,4 L 0,0 E S 1,1 L 1,3 L 3,3 L 3,1 L 1,1 E",
       false, 0, true},
      {"two squares apart", "S 0,0 L 1,0 L 1,1 L 0,1 L 0,0 E S 3,0 L 4,0 L 4,1 L 3,1 L 3,0 E",
       false, 0, true},
      {"two squares crossing", "S 0,0 L 2,0 L 2,2 L 0,2 L 0,0 E S 1,1 L 3,1 L 3,3 L 1,3 L 1,1 E",
       true, 2, false},
      {"a loop's corner on another's slanted side (a T contact)",
       "S 0,0 L 2,0 L 1,2 L 0,0 E S 1.5,1 L 3,1 L 3,2 L 1.5,1 E", true, 2, false},
      {"a loop's corner on another's vertical side",
       "S 0,0 L 2,0 L 2,2 L 0,2 L 0,0 E S 2,1 L 3,0 L 3,2 L 2,1 E", true, 2, false},
      {"a loop's corner on another's vertical side, from the left",
       "S 2,0 L 4,0 L 4,2 L 2,2 L 2,0 E S 2,1 L 1,2 L 1,0 L 2,1 E", true, 2, false},
      // Boost counts contacts at shared nodes; the sweep does not.
      {"two squares sharing a corner",
       "S 0,0 L 1,0 L 1,1 L 0,1 L 0,0 E S 1,1 L 2,1 L 2,2 L 1,2 L 1,1 E", false, 0, false},
      // Doubling back to (1, 0) puts a node inside the first segment, which
      // Boost, seeing only a collinear overlap, does not count.
      {"a loop doubling back on itself", "S 0,0 L 2,0 L 1,0 L 1,1 L 0,0 E", true, 1, true},
      {"two circles, one inside the other",
       "S 2,0 A 0,0 1,0 3.14159265 A 2,0 1,0 3.14159265 E "
       "S 1.5,0 A 0.5,0 1,0 -3.14159265 A 1.5,0 1,0 -3.14159265 E",
       false, 0, true},
      {"a circle through a bar",
       "S 2,0 A 0,0 1,0 3.14159265 A 2,0 1,0 3.14159265 E S 1,-0.2 L 3,-0.2 L 3,0.2 L 1,0.2 L "
       "1,-0.2 E",
       true, 2, false},
  };
  for (const Case& c : cases) {
    VECLIST list("VEC");
    AddShape(list, c.shape);
    std::vector<FPOINT> points;
    EXPECT_EQ(list.HasIntersections(true, kOneDegree, &points), c.crosses) << c.what;
    EXPECT_EQ(static_cast<int>(points.size()), c.points) << c.what;
    EXPECT_EQ(list.HasIntersections(true, kOneDegree), c.crosses) << c.what;
    EXPECT_EQ(BoostSimple(Rings(list)), c.simple) << c.what;
  }
  EXPECT_FALSE(VECLIST("VEC").HasIntersections(true, kOneDegree));
}

TEST(VeclistIntersections, CrossingPointsMatchBoostsAndLinesAloneAreTestedWithoutChords) {
  VECLIST list("VEC");
  AddShape(list, "S 0,0 L 2,0 L 2,2 L 0,2 L 0,0 E S 1,1 L 3,1 L 3,3 L 1,3 L 1,1 E");
  std::vector<FPOINT> points;
  ASSERT_TRUE(list.HasIntersections(true, kOneDegree, &points));
  const BLines rings = Rings(list);
  std::vector<BPoint> expected;
  bg::intersection(rings[0], rings[1], expected);
  ASSERT_EQ(points.size(), expected.size());
  for (const BPoint& e : expected) {
    bool found = false;
    for (const FPOINT& p : points)
      found = found || (std::abs(p.x - e.x()) < 1e-6 && std::abs(p.y - e.y()) < 1e-6);
    EXPECT_TRUE(found) << e.x() << "," << e.y();
  }

  // Without chords an arc gives no segment of its own: the lower half
  // circle that crosses the bar's sides is not tested.
  VECLIST halfCircle("VEC");
  AddShape(halfCircle,
           "S 0,0 A 2,0 1,0 3.14159265 L 0,0 E "
           "S 0.5,-0.5 L 1.5,-0.5 L 1.5,-1.5 L 0.5,-1.5 L 0.5,-0.5 E");
  EXPECT_TRUE(halfCircle.HasIntersections(true, kOneDegree));
  EXPECT_FALSE(halfCircle.HasIntersections(false, 0));
}

TEST(VeclistIntersections, ALargePolygonWithOneCrossingGivesOnePoint) {
  // 10,000 points round a circle, two neighbours swapped: their chords
  // p99-p101 and p100-p102 cross once.
  constexpr int kCount = 10000;
  std::vector<FPOINT> ring;
  for (int i = 0; i < kCount; ++i) {
    const double a = 2 * std::numbers::pi * i / kCount;
    ring.emplace_back(static_cast<float>(10 * std::cos(a)), static_cast<float>(10 * std::sin(a)));
  }
  VECLIST plain("VEC");
  VECLIST swapped("VEC");
  for (VECLIST* list : {&plain, &swapped}) {
    std::vector<FPOINT> order = ring;
    if (list == &swapped) std::swap(order[100], order[101]);
    for (int i = 0; i <= kCount; ++i) {
      VEC v;
      v.flags = i == 0 ? VT_START : (VT_LINE | (i == kCount ? VT_END : 0));
      v.end = order[static_cast<std::size_t>(i % kCount)];
      list->AddVec(v);
    }
  }
  std::vector<FPOINT> points;
  EXPECT_FALSE(plain.HasIntersections(true, kOneDegree, &points));
  EXPECT_TRUE(BoostSimple(Rings(plain)));
  EXPECT_TRUE(swapped.HasIntersections(true, kOneDegree, &points));
  ASSERT_EQ(points.size(), 1u);
  EXPECT_FALSE(BoostSimple(Rings(swapped)));
  EXPECT_NEAR(std::hypot(points[0].x, points[0].y), 10, 1e-3);
}

TEST(SegmentSweep, SegmentsWhoseXRangesOnlyTouchAreComparedOnAVerticalSide) {
  // The horizontal segment ends at x = 1 on the vertical one, which lies at
  // x = 1: their x ranges only touch, and the T contact is found (each of
  // the two open loops' two segments on each of the other's).
  VECLIST list("VEC");
  AddShape(list, "S 0,0 L 1,0 E S 1,-1 L 1,1 E");
  CSegmentSweep sweep;
  sweep.AddVectors(list);
  ASSERT_EQ(sweep.Vertices().size(), 4u);
  EXPECT_TRUE(sweep.Vertices()[0].IsLoopStart());
  EXPECT_EQ(sweep.Vertices()[1].loopStart, &sweep.Vertices()[0]);
  std::vector<FPOINT> points;
  EXPECT_TRUE(sweep.HasIntersections(&points));
  EXPECT_EQ(points, std::vector<FPOINT>(4, FPOINT(1, 0)));
  // Slanted segments whose x ranges touch meet nowhere but at a shared end
  // point, which does not cross.
  VECLIST apart("VEC");
  AddShape(apart, "S 0,0 L 1,1 E S 1,2 L 2,3 E S 1,1 L 2,0 E");
  CSegmentSweep other;
  other.AddVectors(apart);
  EXPECT_FALSE(other.HasIntersections(nullptr));
  FPOINT at;
  EXPECT_TRUE(
      CSegmentSweep::SegmentsCross(FPOINT(0, 0), FPOINT(2, 2), FPOINT(0, 2), FPOINT(2, 0), &at));
  EXPECT_EQ(at, FPOINT(1, 1));
  EXPECT_FALSE(
      CSegmentSweep::SegmentsCross(FPOINT(0, 0), FPOINT(2, 0), FPOINT(1, 0), FPOINT(3, 0), &at));
}

}  // namespace
