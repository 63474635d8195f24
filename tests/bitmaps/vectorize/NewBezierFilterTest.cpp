// The Bezier filter of outlines: a traced circle into a few Beziers within
// the deviation (measured by sampling both ways), corners kept as corners,
// loops kept closed at their starts, and loops outside the region copied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bitmaps/vectorize/NewBezierFilter.h"
#include "geometry/curves/Lines.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "tests/support/ShapeNotation.h"

namespace {

// The list gets nodes + 1 elements, one start and then nodes lines, so 60 nodes make 61 elements.
// Taking i % nodes brings the last element back to angle 0 with the same arithmetic, so it ends
// exactly on the start point rather than a rounding error away.
void AddCircle(VECLIST& list, float cx, float cy, float r, int nodes) {
  for (int i = 0; i <= nodes; ++i) {
    const double a = 2 * M_PI * (i % nodes) / nodes;
    const float x = static_cast<float>(cx + r * std::cos(a));
    const float y = static_cast<float>(cy + r * std::sin(a));
    list.AddVec(VEC(i == 0 ? VT_START : (VT_LINE | (i == nodes ? VT_END : 0)), x, y));
  }
}

// Dense samples of the list's drawing.
std::vector<FPOINT> Samples(VECLIST& list) {
  // The variable last carries each element's end forward, because an element stores only its own
  // end and needs the previous one to be drawn.
  std::vector<FPOINT> out, points;
  FPOINT last;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) {
      out.push_back(v->end);
    } else if (v->flags & VT_LINE) {
      // Counting starts at 1 because the line's first point is already in the samples as the end
      // of the element before.
      for (int k = 1; k <= 20; ++k)
        out.emplace_back(last.x + (v->end.x - last.x) * k / 20.0f,
                         last.y + (v->end.y - last.y) * k / 20.0f);
    } else {
      v->ToPoints(last, 0.01, 100, points);
      out.insert(out.end(), points.begin(), points.end());
    }
    last = v->end;
  }
  return out;
}

int Count(VECLIST& list, DWORD bit) {
  int n = 0;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->flags & bit) ++n;
  return n;
}

TEST(NewBezierFilter, ATracedCircleBecomesAFewBeziersWithinTheDeviation) {
  VECLIST circle;
  // With 200 nodes the chords stray from the true circle by about 4 * (1 - cos(pi / 200)) =
  // 0.0005, well under the deviation of 0.008.
  AddCircle(circle, 5, 5, 4, 200);
  const double deviation = 0.001 * 8;
  VECLIST out;
  CNewBezierFilter::BezierFilter(circle, out, deviation, BezierFilterOptions{}, FRECT(), nullptr);
  EXPECT_EQ(Count(out, VT_START), 1);
  EXPECT_GE(Count(out, VT_BEZIER), 2);
  EXPECT_LE(Count(out, VT_BEZIER), 8);
  EXPECT_EQ(Count(out, VT_LINE), 0);
  // The start stays and the loop stays closed.
  EXPECT_EQ(out.GetFirst()->end, circle.GetFirst()->end);
  VEC* last = static_cast<VEC*>(out.GetAt(out.GetCount() - 1));
  EXPECT_EQ(last->end, out.GetFirst()->end);
  EXPECT_TRUE(last->flags & VT_END);
  const std::vector<FPOINT> original = Samples(circle), filtered = Samples(out);
  double worst = 0;
  // Both directions are needed: the first pass finds curves that bulge away from the trace, the
  // second finds stretches of the trace that the curves cut off.
  for (const FPOINT& p : filtered) worst = std::max(worst, DistanceToPolyline(p, original));
  for (const FPOINT& p : original) worst = std::max(worst, DistanceToPolyline(p, filtered));
  EXPECT_LE(worst, deviation * 1.05) << ShapeText(out);
}

TEST(NewBezierFilter, CornersStayCornersAndStraightRunsBecomeLines) {
  // A rectangle traced with a node every 0.25: four lines through the
  // corners; with lines off the sides are straight Beziers ending there.
  VECLIST rect;
  rect.AddVec(VEC(VT_START, 0, 0));
  const FPOINT corners[] = {FPOINT(4, 0), FPOINT(4, 2), FPOINT(0, 2), FPOINT(0, 0)};
  FPOINT from(0, 0);
  for (const FPOINT& c : corners) {
    // Sixteen steps a side give 0.25 on the sides of length 4 and 0.125 on those of length 2. At k
    // = 16 the node is the corner itself, which lets the ends be compared exactly below.
    for (int k = 1; k <= 16; ++k)
      rect.AddVec(VEC(VT_LINE, from.x + (c.x - from.x) * k / 16, from.y + (c.y - from.y) * k / 16));
    from = c;
  }
  static_cast<VEC*>(rect.GetAt(rect.GetCount() - 1))->flags |= VT_END;
  struct Case {
    bool lines;
    int lineCount;
    int bezierCount;
  } cases[] = {{true, 4, 0}, {false, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    BezierFilterOptions options;
    options.lines = c.lines;
    VECLIST out;
    CNewBezierFilter::BezierFilter(rect, out, 0.002, options, FRECT(), nullptr);
    EXPECT_EQ(Count(out, VT_LINE), c.lineCount);
    EXPECT_EQ(Count(out, VT_BEZIER), c.bezierCount);
    std::vector<FPOINT> ends;
    for (VEC* v = out.GetFirst(); v; v = out.GetNext(v)) ends.push_back(v->end);
    // A start and four elements; the check must stop the test here, since the loop below reads up
    // to ends[4].
    ASSERT_EQ(ends.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ends[i + 1], corners[i]);
  }
}

TEST(NewBezierFilter, LoopsOutsideTheRegionAreCopiedAndNoDeviationCopiesAll) {
  VECLIST two;
  AddCircle(two, 5, 5, 4, 60);
  // This circle spans x from 16 to 24, wholly outside the region that ends at 10, while the first
  // spans 1 to 9 and lies inside.
  AddCircle(two, 20, 5, 4, 60);
  FRECT region;
  region.InitLBRT(0, 0, 10, 10);
  VECLIST out;
  CNewBezierFilter::BezierFilter(two, out, 0.01, BezierFilterOptions{}, region, nullptr);
  EXPECT_EQ(Count(out, VT_START), 2);
  // The second loop: 61 elements as they were.
  int secondLoop = 0;
  bool inSecond = false;
  for (VEC* v = out.GetFirst(); v; v = out.GetNext(v)) {
    // The starts lie at x = 9 and x = 24, so 15 tells the loops apart; the flag then holds until
    // the next start.
    if (v->IsStart()) inSecond = v->end.x > 15;
    if (inSecond) ++secondLoop;
  }
  EXPECT_EQ(secondLoop, 61);
  // With 61 elements taken by the copied loop, the first must have shrunk from 61 to fewer than
  // 20.
  EXPECT_LT(out.GetCount(), 61 + 20);

  VECLIST same;
  CNewBezierFilter::BezierFilter(two, same, 0, BezierFilterOptions{}, FRECT(), nullptr);
  EXPECT_EQ(ShapeText(same), ShapeText(two));
}

}  // namespace
