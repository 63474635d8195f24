// Bezier handles that double back are mirrored through the curve's end: the
// next element inside the loop, or the loop's first after a closed loop's
// last, gives the direction; a reversal more than 8 degrees off and the end
// of an open loop are left alone.
#include "debug/FixBezierDoublebacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// The second control point at the given angle (degrees) from the curve's
// end (2, 0), one unit away.
FPOINT HandleAt(double degrees) {
  const double a = degrees * 3.14159265358979 / 180;
  return FPOINT(static_cast<float>(2 + std::cos(a)), static_cast<float>(std::sin(a)));
}

}  // namespace

TEST(FixBezierDoublebacksTest, HandlesThatDoubleBackAreMirroredThroughTheEnd) {
  struct Case {
    const char* what;
    std::vector<VEC> loop;
    int mirrored;
  };
  // The curve ends at (2, 0); the path goes on upwards from there, so a
  // handle above the end doubles back.
  const Case cases[] = {
      {"handle straight above",
       {Start(0, 0), BezTo({0.5f, -1}, HandleAt(90), {2, 0}), Line(2, 2), Line(0, 2),
        Line(0, 0, VT_END)},
       1},
      {"7 degrees off the reversal",
       {Start(0, 0), BezTo({0.5f, -1}, HandleAt(97), {2, 0}), Line(2, 2), Line(0, 2),
        Line(0, 0, VT_END)},
       1},
      {"9 degrees off the reversal",
       {Start(0, 0), BezTo({0.5f, -1}, HandleAt(99), {2, 0}), Line(2, 2), Line(0, 2),
        Line(0, 0, VT_END)},
       0},
      {"a handle below leaves smoothly",
       {Start(0, 0), BezTo({0.5f, -1}, HandleAt(-90), {2, 0}), Line(2, 2), Line(0, 2),
        Line(0, 0, VT_END)},
       0},
      {"the last curve of a closed loop against its first element",
       {Start(2, 0), Line(2, 2), Line(0, 2), Line(0, 0),
        BezTo({0.5f, -1}, HandleAt(90), {2, 0}, VT_END)},
       1},
      {"the end of an open loop",
       {Start(0, 0), BezTo({0.5f, -1}, HandleAt(90), {2, 0}, VT_END)},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    for (const VEC& v : c.loop) g.Vecs->AddVec(v);
    g.RecalcBoundsDefault();
    VEC* curve = nullptr;
    for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v))
      if (v->flags & VT_BEZIER) curve = v;
    const FPOINT before = curve->aux;
    const FPOINT end = curve->end;
    EXPECT_EQ(FixBezierDoublebacks(&g, false), c.mirrored);
    curve = nullptr;
    for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v))
      if (v->flags & VT_BEZIER) curve = v;
    if (c.mirrored) {
      EXPECT_NEAR(curve->aux.x, 2 * end.x - before.x, 1e-5);
      EXPECT_NEAR(curve->aux.y, 2 * end.y - before.y, 1e-5);
    } else {
      EXPECT_EQ(curve->aux, before);
    }
  }
}
