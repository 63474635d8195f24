// Fitting arcs to runs of lines: polylines sampled from arcs come back as
// arcs within the tolerance; straight runs, corners and uneven chords are
// left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/ArcFit.h"
#include "geometry/veclist.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

FPOINT OnCircle(FPOINT c, double r, double a) {
  return FPOINT(static_cast<float>(c.x + r * std::cos(a)),
                static_cast<float>(c.y + r * std::sin(a)));
}

// An open loop of lines through the points.
void AddRun(VECLIST& list, const std::vector<FPOINT>& pts) {
  list.AddVec(Start(pts[0].x, pts[0].y));
  for (std::size_t i = 1; i < pts.size(); ++i)
    list.AddVec(Line(pts[i].x, pts[i].y, i + 1 == pts.size() ? VT_END : 0));
}

// n + 1 points of the arc from a0 turning by sweep.
std::vector<FPOINT> ArcPoints(FPOINT c, double r, double a0, double sweep, int n) {
  std::vector<FPOINT> pts;
  for (int i = 0; i <= n; ++i) pts.push_back(OnCircle(c, r, a0 + sweep * i / n));
  return pts;
}

int Count(VECLIST& list, DWORD kind) {
  int n = 0;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->flags & kind) ++n;
  return n;
}

// The largest distance of a path's arc samples and line ends from the
// circle.
double LargestDeviation(VECLIST& list, FPOINT c, double r) {
  double worst = 0;
  FPOINT prev;
  std::vector<FPOINT> pts;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (!v->IsStart()) {
      v->ToPoints(prev, 0.01, 0, pts);
      for (const FPOINT& p : pts) worst = std::max(worst, std::fabs(c.DistanceTo(p) - r));
    }
    prev = v->end;
  }
  return worst;
}

TEST(LinesToArcs, QuarterCircleOfTwelveLinesBecomesOneArc) {
  VECLIST list;
  FPOINT c(0, 0);
  AddRun(list, ArcPoints(c, 10, 0, kPi / 2, 12));
  ARC last;
  list.LinesToArcs(0.01f, 0, -1, &last, true);
  ASSERT_EQ(list.GetCount(), 2);
  VEC* arc = list.GetLast();
  EXPECT_TRUE(arc->flags & VT_ARC);
  EXPECT_TRUE(arc->IsEnd());
  EXPECT_NEAR(list.GetFirst()->end.x, 10, 1e-5);
  EXPECT_NEAR(arc->end.y, 10, 1e-5);
  EXPECT_NEAR(arc->end.x, 0, 1e-5);
  EXPECT_NEAR(arc->GetSweep(), kPi / 2, 1e-4);
  EXPECT_NEAR(last.radius, 10, 1e-3);
  EXPECT_LT(LargestDeviation(list, c, 10), 0.01);
}

TEST(LinesToArcs, RunsSampledFromArcsComeBackWithinTheTolerance) {
  // Two arcs of different radius meeting at a corner of 90 degrees: each
  // becomes arcs of its own and none spans the corner.
  FPOINT c1(0, 0);
  std::vector<FPOINT> pts = ArcPoints(c1, 10, 0, kPi / 2, 10);  // ends at (0, 10)
  // The second leaves (0, 10) heading north, a right turn of 90 degrees
  // from the first one's arrival heading west.
  std::vector<FPOINT> second = ArcPoints(FPOINT(20, 10), 20, kPi, -kPi / 3, 16);
  pts.insert(pts.end(), second.begin() + 1, second.end());
  VECLIST list;
  AddRun(list, pts);
  list.LinesToArcs(0.005f, 0, -1, nullptr, true);
  EXPECT_GE(Count(list, VT_ARC), 2);
  EXPECT_LT(list.GetCount(), static_cast<int>(pts.size()) / 2);
  bool cornerKept = false;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->end.DistanceTo(FPOINT(0, 10)) < 1e-4) cornerKept = true;
  EXPECT_TRUE(cornerKept);
  EXPECT_NEAR(list.GetLast()->end.x, pts.back().x, 1e-5);
  EXPECT_NEAR(list.GetLast()->end.y, pts.back().y, 1e-5);
  // Every element of the first quarter stays on its circle.
  VECLIST firstPart;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    firstPart.AddVec(*v);
    if (v->end.DistanceTo(FPOINT(0, 10)) < 1e-4) break;
  }
  EXPECT_LT(LargestDeviation(firstPart, c1, 10), 0.005);
  // And every element after the corner on its own.
  VECLIST secondPart;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->end.DistanceTo(FPOINT(0, 10)) < 1e-4) {
      secondPart.RemoveAll();
      secondPart.AddVec(Start(v->end.x, v->end.y));
    } else if (secondPart.GetCount() > 0) {
      secondPart.AddVec(*v);
    }
  }
  EXPECT_LT(LargestDeviation(secondPart, FPOINT(20, 10), 20), 0.005);
}

TEST(LinesToArcs, StraightRunsCornersAndUnevenChordsStayLines) {
  struct Case {
    const char* name;
    std::vector<FPOINT> points;
    bool closed;
  };
  std::vector<FPOINT> alternating;  // chords of 1 and 3 along a circle of radius 20
  {
    double a = 0;
    for (int i = 0; i < 12; ++i) {
      alternating.push_back(OnCircle(FPOINT(0, 0), 20, a));
      a += (i % 2 ? 3.0 : 1.0) / 20;
    }
  }
  const Case cases[] = {
      {"straight run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, false},
      {"closed square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, true},
      {"chords of 1 and 3", alternating, false},
      {"zigzag", {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST list;
    AddRun(list, c.points);
    list.LinesToArcs(0.01f, 0, -1, nullptr, true);
    EXPECT_EQ(list.GetCount(), static_cast<int>(c.points.size()));
    EXPECT_EQ(Count(list, VT_ARC), 0);
    std::size_t i = 0;
    for (VEC* v = list.GetFirst(); v; v = list.GetNext(v), ++i) EXPECT_EQ(v->end, c.points[i]);
  }
  // Without the chord check the uneven chords do fit their circle.
  VECLIST list;
  AddRun(list, alternating);
  list.LinesToArcs(0.01f, 0, -1, nullptr, false);
  EXPECT_GT(Count(list, VT_ARC), 0);
}

TEST(LinesToArcs, LongLinesStartNoRun) {
  VECLIST list;
  AddRun(list, ArcPoints(FPOINT(0, 0), 10, 0, kPi / 2, 12));  // chords of about 1.3
  list.LinesToArcs(0.01f, 1.0f, -1, nullptr, true);
  EXPECT_EQ(Count(list, VT_ARC), 0);
  // The second tolerance, when smaller, is the one used: points 0.004 off
  // their circle fit within 1.0 but not within 0.0001.
  for (float second : {-1.0f, 0.0001f}) {
    SCOPED_TRACE(second);
    VECLIST noisy;
    std::vector<FPOINT> pts;
    for (int i = 0; i <= 12; ++i)
      pts.push_back(OnCircle(FPOINT(0, 0), 10 + (i % 2 ? 0.004 : -0.004), kPi / 2 * i / 12));
    AddRun(noisy, pts);
    noisy.LinesToArcs(1.0f, 0, second, nullptr, true);
    EXPECT_EQ(Count(noisy, VT_ARC) > 0, second < 0);
  }
}

TEST(FitArcToPoints, RejectsUnevenHalvesAndTracesTheDeviation) {
  VECLIST list;
  // Halves of chord length 1 and 6 on one circle.
  FPOINT c(0, 0);
  double r = 10;
  list.AddVec(VEC(VT_START, OnCircle(c, r, 0).x, OnCircle(c, r, 0).y));
  for (double a : {0.05, 0.1, 0.7}) {
    FPOINT p = OnCircle(c, r, a);
    list.AddVec(Line(p.x, p.y));
  }
  std::vector<VEC*> elements;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) elements.push_back(v);
  ARC arc;
  EXPECT_FALSE(FitArcToPoints(elements.data(), 4, 0.01, &arc, false));
  elements[3]->end = OnCircle(c, r, 0.15);
  EXPECT_TRUE(FitArcToPoints(elements.data(), 4, 0.01, &arc, false));
  EXPECT_NEAR(arc.radius, 10, 1e-3);

  // A point off the circle: the trace names its deviation and the slop.
  elements[1]->end = OnCircle(c, r + 0.25, 0.05);
  TraceCapture trace;
  EXPECT_FALSE(FitArcToPoints(elements.data(), 4, 0.01, &arc, false));
  std::string text = TraceCapture::Connection();
  EXPECT_NE(text.find("rejecting arc with slop of 0.2"), std::string::npos) << text;
  EXPECT_NE(text.find("(0.01)"), std::string::npos) << text;
}

}  // namespace
