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
