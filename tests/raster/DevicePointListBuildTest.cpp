// Device point lists built from vector lists: drawn points and markers,
// the loop flags, and the chord counts of arcs and Beziers.
#include <gtest/gtest.h>

#include "core/GeomConstants.h"
#include "geometry/GeometrySettings.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "raster/paths/DevicePointList.h"

namespace {

void Add(VECLIST& list, const VEC& v) { list.AddTail(&v); }

VEC At(DWORD type, float x, float y) { return VEC(type, x, y); }

int Drawn(const DevicePointList& list) {
  int n = 0;
  for (const DevicePoint& p : list.points) n += (p.flags & DP_DRAWN) != 0;
  return n;
}

}  // namespace

TEST(DevicePointListBuildTest, RectanglesMarkTheirStartsEndsAndOpenLoops) {
  struct Case {
    const char* what;
    float lastX;  // where the closing line of the first loop ends
    bool second;
    bool open;
  };
  const Case cases[] = {{"closed", 0, false, false},
                        {"one unit short", 1, false, true},
                        {"two loops", 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VECLIST list;
    Add(list, At(VT_START, 0, 0));
    Add(list, At(VT_LINE, 4, 0));
    Add(list, At(VT_LINE, 4, 3));
    Add(list, At(VT_LINE, 0, 3));
    Add(list, At(VT_LINE | VT_END, c.lastX, 0));
    if (c.second) {
      Add(list, At(VT_START, 10, 10));
      Add(list, At(VT_LINE, 11, 10));
      Add(list, At(VT_LINE | VT_END, 10, 10));
    }
    // A start that is also an end adds nothing.
    Add(list, At(VT_START | VT_END, 50, 50));
    DevicePointList points;
    points.BuildFromVectors(list);
    ASSERT_EQ(points.points.size(), c.second ? 8u : 5u);
    EXPECT_EQ(Drawn(points), static_cast<int>(points.points.size()));
    EXPECT_TRUE(points.points[0].flags & DP_START);
    EXPECT_EQ((points.points[0].flags & DP_OPENLOOP) != 0, c.open);
    EXPECT_EQ((points.points[4].flags & DP_LOOPLAST) != 0, c.second);
    EXPECT_FALSE(points.points.back().flags & DP_LOOPLAST);
    EXPECT_FLOAT_EQ(points.bounds.right, c.second ? 11 : 4);
    EXPECT_FLOAT_EQ(points.bounds.top, c.second ? 10 : 3);
  }
}

TEST(DevicePointListBuildTest, ArcsAndBeziersAddMarkersThenTheirChords) {
  VECLIST list;
  Add(list, At(VT_START, 0, 0));
  VEC bez;
  bez.SetBezier(FPOINT(0, 4), FPOINT(6, 4), FPOINT(6, 0));
  Add(list, bez);
  VEC arc;
  // A half circle back from (6, 0) to (0, 0) about (3, 0).
  arc.SetArc(FPOINT(0, 0), FPOINT(3, 0), -kPi, VT_ARC | VT_END);
  Add(list, arc);
  DevicePointList points;
  points.BuildFromVectors(list);

  const BEZ* shared = GetSharedBEZ(FPOINT(0, 0), bez);
  const int chords = shared->ChordCount(GetBezMaxChords(), 0);
  ARC a;
  a.InitFromPoints(FPOINT(6, 0), FPOINT(0, 0), FPOINT(3, 0), arc.GetSweep());
  const ARCPOLY poly(a, 0, false);
  // Start, three Bezier markers and its chords, two arc markers and its
  // chords.
  ASSERT_EQ(points.points.size(), static_cast<std::size_t>(1 + 3 + chords + 2 + poly.count));
  EXPECT_EQ(Drawn(points), 1 + chords + poly.count);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(points.points[i].flags, DP_BEZIER);
  EXPECT_EQ(points.points[4 + chords].flags, DP_ARCCENTRE);
  EXPECT_EQ(points.points[5 + chords].flags, DP_ARCEND);
  // The Bezier's last chord lands on its end; the loop closes on its start.
  EXPECT_FLOAT_EQ(points.points[3 + chords].x, 6);
  EXPECT_NEAR(points.points.back().x, 0, 1e-4);
  EXPECT_NEAR(points.points.back().y, 0, 1e-4);
  EXPECT_FALSE(points.points[0].flags & DP_OPENLOOP);
}
