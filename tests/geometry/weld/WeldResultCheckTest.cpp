// The check of a weld's result (simple outlines and holes, nothing crossing
// or lying along anything, every loop wound as the union's rule wants), and
// the union computed again for a result that fails it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "geometry/weld/LinesList.h"
#include "geometry/weld/WeldContext.h"
#include "geometry/weld/WeldFallbackUnion.h"
#include "geometry/weld/WeldResultCheck.h"

namespace {

struct P {
  int x, y;
};
using Poly = std::vector<P>;

// The loops as the weld's result lists them: each a run of lines from its
// loop start, corner to corner.
void Lay(CLinesList& list, const std::vector<Poly>& loops, bool closed = true) {
  for (const Poly& poly : loops) {
    const std::size_t n = closed ? poly.size() : poly.size() - 1;
    for (std::size_t k = 0; k < n; ++k) {
      CLineRec r;
      r.x1 = poly[k].x;
      r.y1 = poly[k].y;
      r.x2 = poly[(k + 1) % poly.size()].x;
      r.y2 = poly[(k + 1) % poly.size()].y;
      r.flags = LR_LINE | (k == 0 ? LR_LOOPSTART : 0);
      list.AddLine(r);
    }
  }
}

// Clockwise and counter-clockwise squares.
Poly Cw(int x, int y, int s) { return {{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}}; }
Poly Ccw(int x, int y, int s) { return {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}}; }

TEST(WeldResultCheck, LoopsTellSimpleOutlinesAndHolesFromFaults) {
  using F = CWeldResultCheck::Fault;
  struct Case {
    const char* name;
    std::vector<Poly> loops;
    F fault;
    bool closed = true;
  };
  const Case cases[] = {
      {"outline", {Cw(0, 0, 10)}, F::kSound},
      {"outline with a hole", {Cw(0, 0, 10), Ccw(2, 2, 4)}, F::kSound},
      {"outlines apart and an island in a hole",
       {Cw(0, 0, 30), Ccw(5, 5, 20), Cw(10, 10, 5), Cw(40, 0, 5)},
       F::kSound},
      {"outlines touching at a corner", {Cw(0, 0, 10), Cw(10, 10, 10)}, F::kSound},
      // The touch rule keeps a loop whose corner lies on another's edge.
      {"corner on an edge", {Cw(0, 0, 10), {{10, 5}, {15, 10}, {15, 0}}}, F::kSound},
      // One loop passing twice through (10, 10) without crossing itself.
      {"loop touching itself",
       {{{0, 0}, {0, 10}, {10, 10}, {10, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 0}}},
       F::kSound},
      {"hole touching its outline", {Cw(0, 0, 10), {{0, 5}, {5, 2}, {5, 8}}}, F::kSound},
      {"open loop", {Cw(0, 0, 10)}, F::kOpenLoop, false},
      {"outlines crossing", {Cw(0, 0, 10), Cw(5, 5, 10)}, F::kCrossing},
      {"loop crossing itself", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, F::kCrossing},
      // Corners on the square's right edge, through which the loop passes
      // from one side to the other.
      {"corners passing through an edge",
       {Cw(0, 0, 10), {{10, 2}, {5, 5}, {10, 8}, {15, 5}}},
       F::kCrossing},
      {"outlines sharing a stretch", {Cw(0, 0, 10), Cw(10, 2, 5)}, F::kAlong},
      {"spike", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {15, 0}}}, F::kAlong},
      // Two loops through (10, 10) and (20, 0), each from one side of the
      // other to the other side.
      {"loops crossing at common corners",
       {{{0, 0}, {10, 10}, {20, 0}}, {{30, 10}, {20, 0}, {15, 3}, {10, 10}, {10, 20}}},
       F::kCornerCrossing},
      {"outline inside an outline", {Cw(0, 0, 10), Cw(2, 2, 4)}, F::kWrongWinding},
      {"hole outside every outline", {Cw(0, 0, 10), Ccw(20, 0, 4)}, F::kWrongWinding},
      {"hole in a hole", {Cw(0, 0, 30), Ccw(5, 5, 20), Ccw(10, 10, 5)}, F::kWrongWinding},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWeldContext context;
    CLinesList list(context);
    Lay(list, c.loops, c.closed);
    CWeldResultCheck check;
    EXPECT_EQ(check.CheckLoops(list), c.fault);
  }
}

// The weld's own check: the result against the input's union along scan
// lines.
TEST(WeldResultCheck, ComparesTheResultWithTheInputsUnion) {
  using F = CWeldResultCheck::Fault;
  const int u = 1000000;  // an inch
  struct Case {
    const char* name;
    std::vector<Poly> input, result;
    F fault;
  };
  const Case cases[] = {
      {"union",
       {Cw(0, 0, u), Cw(u / 2, u / 2, u)},
       {{{0, 0},
         {0, u},
         {u / 2, u},
         {u / 2, 3 * u / 2},
         {3 * u / 2, 3 * u / 2},
         {3 * u / 2, u / 2},
         {u, u / 2},
         {u, 0}}},
       F::kSound},
      {"hole kept",
       {Cw(0, 0, u), Ccw(u / 4, u / 4, u / 2)},
       {Cw(0, 0, u), Ccw(u / 4, u / 4, u / 2)},
       F::kSound},
      // A counter-clockwise loop alone has no inside under the rule.
      {"wrong direction dropped", {Cw(0, 0, u), Ccw(2 * u, 0, u)}, {Cw(0, 0, u)}, F::kSound},
      {"outline lost", {Cw(0, 0, u), Cw(2 * u, 0, u)}, {Cw(0, 0, u)}, F::kUncovered},
      {"hole lost", {Cw(0, 0, u), Ccw(u / 4, u / 4, u / 2)}, {Cw(0, 0, u)}, F::kUncovered},
      {"loops overlapping",
       {Cw(0, 0, u), Cw(u / 2, u / 2, u)},
       {Cw(0, 0, u), Cw(u / 2, u / 2, u)},
       F::kUncovered},
      {"outline inside an outline",
       {Cw(0, 0, u)},
       {Cw(0, 0, u), Cw(u / 4, u / 4, u / 2)},
       F::kUncovered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWeldContext context;
    CLinesList input(context), result(context);
    Lay(input, c.input);
    Lay(result, c.result);
    CWeldResultCheck check;
    check.TakeInput(input);
    EXPECT_EQ(check.Check(result), c.fault);
  }
  // Lines moved apart by the coincident adjustment (up to 163 units) are
  // within what the check allows.
  CWeldContext context;
  CLinesList input(context), result(context);
  Lay(input, {Cw(0, 0, u)});
  Lay(result, {Cw(-160, -160, u + 320)});
  CWeldResultCheck check;
  check.TakeInput(input);
  EXPECT_EQ(check.Check(result), F::kSound);
}

// The union written again: outlines clockwise, holes counter-clockwise,
// each loop from a loop start; lines of the input keep their kind, parts
// of them become lines that end an arc.
TEST(WeldFallbackUnion, WritesTheUnionInTheWeldsForm) {
  CWeldContext context;
  CLinesList input(context);
  // Two overlapping outlines, the second with a chord along its top;
  // a counter-clockwise loop alone, which the rule leaves out.
  Lay(input, {Cw(0, 0, 10), Cw(5, 5, 10), Ccw(40, 0, 5)});
  input.Line(5).flags = LR_CHORD | LR_FIRSTCHORD;
  CLinesList result(context);
  const int used = CWeldFallbackUnion::UsedCount();
  ASSERT_TRUE(CWeldFallbackUnion::Compute(input, result));
  EXPECT_EQ(CWeldFallbackUnion::UsedCount(), used + 1);
  CWeldResultCheck check;
  EXPECT_EQ(check.CheckLoops(result), CWeldResultCheck::kSound);
  // One outline of 8 corners and area 175, clockwise.
  ASSERT_EQ(result.GetCount(), 8);
  long long area2 = 0;
  int starts = 0, chords = 0, parts = 0;
  for (int i = 0; i < result.GetCount(); ++i) {
    const CLineRec& l = result.Line(i);
    area2 += static_cast<long long>(l.x1) * l.y2 - static_cast<long long>(l.x2) * l.y1;
    starts += (l.flags & LR_LOOPSTART) != 0;
    chords += (l.flags & LR_CHORD) != 0;
    parts += (l.flags & LR_SPLIT) != 0;
  }
  EXPECT_EQ(area2, -350);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(chords, 1);  // (5,15)-(15,15), kept whole
  EXPECT_EQ(parts, 4);   // the parts of the edges cut at (10,5) and (5,10)

  // An open chain has no union: the result is left alone.
  CLinesList open(context);
  Lay(open, {Cw(0, 0, 10)}, false);
  EXPECT_FALSE(CWeldFallbackUnion::Compute(open, result));
  EXPECT_EQ(result.GetCount(), 8);
}

}  // namespace
