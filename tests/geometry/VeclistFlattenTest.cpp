#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/bez.h"
#include "geometry/veclist.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"

namespace {

std::vector<VEC> Elements(VECLIST& list) {
  std::vector<VEC> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(*v);
  return out;
}

// A quarter circle of radius 2 about the origin from (2, 0), then a line.
void AddQuarter(VECLIST& list, DWORD arcExtra) {
  list.AddVec(Start(2, 0));
  list.AddVec(ArcTo(0, 2, 0, 0, kHalfPi, arcExtra));
}

}  // namespace

TEST(VeclistFlatten, ChordCurvesCutsArcsByTheChordRule) {
  struct Case {
    double degrees;
    double minLength;
    int lines;
  };
  // 5 degrees lies inside the rule's 2..7 degree clamp: 18 chords; 1 degree
  // is raised to 2: 45, made even; a minimum longer than every chord keeps
  // only the last point.
  const Case cases[] = {{5, 0, 18}, {1, 0, 46}, {5, 10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    VECLIST list;
    AddQuarter(list, VT_END | VT_SHARP_TURN | VT_NEONTUBE);
    EXPECT_EQ(list.ChordCurves(c.degrees, 0, c.minLength, 0, false), c.lines + 1);
    std::vector<VEC> e = Elements(list);
    for (std::size_t i = 1; i < e.size(); ++i) {
      EXPECT_EQ(e[i].flags & (VT_LINE | VT_ARC), VT_LINE);
      EXPECT_TRUE(e[i].flags & VT_NEONTUBE);  // other bits are kept
      EXPECT_NEAR(e[i].end.DistanceTo(FPOINT(0, 0)), 2, 1e-5);
      bool last = i + 1 == e.size();
      EXPECT_EQ((e[i].flags & (VT_END | VT_SHARP_TURN)) != 0, last);
    }
    EXPECT_EQ(e.back().end, FPOINT(0, 2));  // exactly the arc's end
  }
}

TEST(VeclistFlatten, ChordCurvesCutsBeziersAndKeepsTheirEnds) {
  VECLIST list;
  AddPercent(list);
  VECLIST original;
  original.CopyFrom(&list);
  list.ChordCurves(5, 0, 0, 0, false);
  EXPECT_FALSE(list.HasBeziers());
  // The slash's corners are still where they were, in order, and every
  // loop still ends on its start.
  std::vector<VEC> e = Elements(list);
  std::vector<FPOINT> corners;
  for (const VEC& v : e) {
    if (v.end == FPOINT(0.2f, 0) || v.end == FPOINT(0.6f, 0) || v.end == FPOINT(2.2f, 3) ||
        v.end == FPOINT(1.8f, 3))
      corners.push_back(v.end);
  }
  std::vector<FPOINT> expected = {{0.2f, 0}, {0.6f, 0}, {2.2f, 3}, {1.8f, 3}, {0.2f, 0}};
  EXPECT_EQ(corners, expected);
  EXPECT_FALSE(list.HasOpenLoops());
  EXPECT_EQ(list.CountLoops(), original.CountLoops());
  // Points of the chords lie on the curve: the first chord of the right
  // side ends at the curve's first sample.
  BEZ bez(FPOINT(0.6f, 0), FPOINT(1.2f, 0.8f), FPOINT(1.6f, 2.2f), FPOINT(2.2f, 3));
  int n = bez.ChordCount(GetBezMaxChords(), 0);
  FPOINT samples[kBezChordLimit + 1];
  bez.Flatten(n, samples);
  EXPECT_EQ(e[2].end, samples[1]);
  EXPECT_EQ(e[1 + n].end, FPOINT(2.2f, 3));
}

TEST(VeclistFlatten, ChordCurvesOnAFlatBezierTracesFewChords) {
  TraceCapture capture;
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {BezTo(FPOINT(1, 0), FPOINT(2, 0), FPOINT(3, 0))});
  list.ChordCurves(5, 0, 0, 0, false);
  EXPECT_NE(TraceCapture::Connection().find("nBC < 5"), std::string::npos);
  EXPECT_EQ(list.GetLast()->end, FPOINT(3, 0));
  EXPECT_TRUE(list.GetLast()->IsEnd());
  // With a minimum length the inner points go; with a minimum turn the
  // straight run keeps no inner point either.
  VECLIST curve;
  AddLoop(curve, FPOINT(0, 0), {BezTo(FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0))});
  VECLIST copy;
  copy.CopyFrom(&curve);
  int all = curve.ChordCurves(5, 0, 0, 0, false);
  EXPECT_LT(copy.ChordCurves(5, 0, 10, 0, false), all);
  EXPECT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(copy.GetLast()->end, FPOINT(1, 0));
}

TEST(VeclistFlatten, ChordCurvesDropsShortLines) {
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(2, 0), Line(2, 2), Line(2, 2.2f, VT_SHARP_TURN)});
  EXPECT_EQ(list.ChordCurves(5, 0, 0.5, 0, true), 3);
  VEC* last = list.GetLast();
  EXPECT_EQ(last->end, FPOINT(2, 2));  // the 2-long line stays
  EXPECT_TRUE(last->IsEnd());
  EXPECT_TRUE(last->flags & VT_SHARP_TURN);
}

TEST(VeclistFlatten, SplitLargeArcsHalvesOnce) {
  struct Case {
    double degrees;
    std::vector<double> halves;
  };
  const Case cases[] = {{150, {150}}, {200, {100, 100}}, {350, {175, 175}}, {-200, {-100, -100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    double sweep = c.degrees / kRadToDeg;
    FPOINT end(static_cast<float>(std::cos(sweep)), static_cast<float>(std::sin(sweep)));
    VECLIST list;
    list.AddVec(Start(1, 0));
    list.AddVec(ArcTo(end.x, end.y, 0, 0, sweep, VT_END | VT_NEWPOLY | VT_SHARP_TURN));
    list.SplitLargeArcs();
    std::vector<VEC> e = Elements(list);
    ASSERT_EQ(e.size(), c.halves.size() + 1);
    for (std::size_t i = 0; i < c.halves.size(); ++i) {
      EXPECT_NEAR(e[i + 1].GetSweep() * kRadToDeg, c.halves[i], 1e-6);
      bool last = i + 1 == c.halves.size();
      EXPECT_EQ(e[i + 1].flags & (VT_END | VT_NEWPOLY | VT_SHARP_TURN),
                last ? VT_END | VT_NEWPOLY | VT_SHARP_TURN : 0u);
    }
    EXPECT_EQ(e.back().end, end);
  }
}

// An arc that follows a split arc is split from its own start and keeps
// its direction: a circle of two half-circle arcs, one each way round a
// figure of eight, comes out as quarter arcs with the same sweeps.
TEST(VeclistFlatten, SplitArcsOverKeepsTheDirectionOfTheArcAfterASplit) {
  VECLIST list;
  list.AddVec(Start(1, 0));
  list.AddVec(ArcTo(-1, 0, 0, 0, kPi));        // counter-clockwise over the top
  list.AddVec(ArcTo(-3, 0, -2, 0, -kPi));      // clockwise under the next circle
  list.AddVec(ArcTo(1, 0, -1, 0, kPi, VT_END));  // back underneath, counter-clockwise
  EXPECT_EQ(list.SplitArcsOver(90, false), 3);
  std::vector<VEC> e = Elements(list);
  ASSERT_EQ(e.size(), 7u);
  const double sweeps[] = {kPi / 2, kPi / 2, -kPi / 2, -kPi / 2, kPi / 2, kPi / 2};
  const FPOINT ends[] = {FPOINT(0, 1), FPOINT(-1, 0), FPOINT(-2, -1),
                         FPOINT(-3, 0), FPOINT(-1, -2), FPOINT(1, 0)};
  for (std::size_t i = 1; i < e.size(); ++i) {
    EXPECT_NEAR(e[i].GetSweep(), sweeps[i - 1], 1e-6) << i;
    EXPECT_NEAR(e[i].end.x, ends[i - 1].x, 1e-5) << i;
    EXPECT_NEAR(e[i].end.y, ends[i - 1].y, 1e-5) << i;
    EXPECT_EQ(e[i].IsEnd(), i == 6) << i;
  }
}

TEST(VeclistFlatten, SplitArcsOverSplitsUntilNoneIsTooLarge) {
  double sweep = 350 / kRadToDeg;
  VECLIST list;
  list.AddVec(Start(1, 0));
  list.AddVec(ArcTo(static_cast<float>(std::cos(sweep)), static_cast<float>(std::sin(sweep)), 0, 0,
                    sweep, VT_END));
  VECLIST copy;
  copy.CopyFrom(&list);
  EXPECT_EQ(copy.SplitArcsOver(90, true), 1);
  EXPECT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(copy.SplitArcsOver(360, true), 0);

  EXPECT_EQ(list.SplitArcsOver(90, false), 3);
  std::vector<VEC> e = Elements(list);
  ASSERT_EQ(e.size(), 5u);
  for (std::size_t i = 1; i < e.size(); ++i) {
    EXPECT_NEAR(e[i].GetSweep() * kRadToDeg, 87.5, 1e-4);
    EXPECT_EQ(e[i].IsEnd(), i == 4);
    double at = 87.5 * static_cast<double>(i) / kRadToDeg;
    EXPECT_NEAR(e[i].end.x, std::cos(at), 1e-5);
    EXPECT_NEAR(e[i].end.y, std::sin(at), 1e-5);
  }
}

TEST(VeclistFlatten, BreakAtSharpJointsOpensLoopsAtCorners) {
  VECLIST list;
  AddSquare(list, 0, 0, 2);
  list.BreakAtSharpJoints(1, 0.25);
  // start, line to (1.75, 0) ending the loop; new loops at (2, 0) and
  // (2, 2), each line shortened; the closing line keeps its end.
  std::vector<VEC> e = Elements(list);
  ASSERT_EQ(e.size(), 8u);
  EXPECT_TRUE(e[1].IsEnd());
  EXPECT_NEAR(e[1].end.x, 1.75, 1e-6);
  EXPECT_TRUE(e[2].IsStart());
  EXPECT_EQ(e[2].end, FPOINT(2, 0));
  EXPECT_TRUE(e[3].IsEnd());
  EXPECT_NEAR(e[3].end.y, 1.75, 1e-6);
  EXPECT_TRUE(e[4].IsStart());
  EXPECT_EQ(e[4].end, FPOINT(2, 2));
  EXPECT_TRUE(e[5].IsEnd());
  EXPECT_NEAR(e[5].end.x, 0.25, 1e-6);
  EXPECT_TRUE(e[6].IsStart());
  EXPECT_EQ(e[7].end, FPOINT(0, 0));
  EXPECT_EQ(list.CountLoops(), 4);
}

TEST(VeclistFlatten, TrimmingAroundAJointAndBackFromAPoint) {
  // t = margin + width / 2 - d / 2 = 1 + 0.5 - 1 = 0.5.
  VECLIST list;
  AddLoop(list, FPOINT(0, 0), {Line(3, 0)});
  AddLoop(list, FPOINT(0, 4), {Line(0, 2)});
  VEC* a = list.GetFirst();
  VEC* b = list.GetLast();
  list.TrimAroundJoint(a, b, 1, 1);
  EXPECT_NEAR(b->end.y, 2.5, 1e-6);
  EXPECT_NEAR(a->end.x, 0.5, 1e-6);
  EXPECT_EQ(list.GetNext(a)->end, FPOINT(3, 0));

  // t = 0.5 + 0.7 - 0 = 1.2: the last line (1 long) goes, the one before it
  // loses 0.2.
  VECLIST path;
  AddLoop(path, FPOINT(0, 0), {Line(1, 0), Line(2, 0), Line(3, 0)});
  FPOINT q(3, 0);
  path.TrimBackFrom(&q, path.GetLast(), 1.4, 0.5);
  std::vector<VEC> e = Elements(path);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_NEAR(e[2].end.x, 1.8, 1e-6);

  // Trimming more than the loop holds stops at its start.
  VECLIST two;
  AddSquare(two, 0, 0, 1);
  AddLoop(two, FPOINT(5, 0), {Line(6, 0)});
  FPOINT far(6, 0);
  two.TrimBackFrom(&far, two.GetLast(), 20, 0);
  EXPECT_EQ(two.CountLoops(), 2);
  EXPECT_EQ(two.GetCount(), 6);
}
