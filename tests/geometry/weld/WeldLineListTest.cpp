// The weld's integer scale, line records, line list links and walks, and
// the conversion between vector lists and line lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "geometry/weld/LinesList.h"
#include "geometry/weld/LinesPipe.h"
#include "geometry/weld/WeldActiveBands.h"
#include "geometry/weld/WeldBandLayout.h"
#include "geometry/weld/WeldBands.h"
#include "geometry/weld/WeldChains.h"
#include "geometry/weld/WeldContext.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/weld/WeldDifferential.h"

namespace {

CLineRec Rec(int x1, int y1, int x2, int y2, std::uint16_t flags = 0) {
  CLineRec r;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.flags = flags;
  return r;
}

FRECT Bounds(float l, float b, float r, float t) {
  FRECT f;
  f.InitLBRT(l, b, r, t);
  return f;
}

TEST(WeldScale, ChosenFromTheBounds) {
  struct Case {
    FRECT bounds;
    float scale;
  } cases[] = {
      {Bounds(-2000, -2000, 0, 0), 1000000.0f},  // within +-2000 keeps the resting value
      {Bounds(0, 0, 2000.5f, 10), 100000.0f},
      {Bounds(-1500, 0, 1000, 10), 100000.0f},  // wider than 2000
      {Bounds(0, 0, 25000, 10), 10000.0f},
      {Bounds(-20001, 0, -19000, 10), 10000.0f},
      {Bounds(0, 0, 10, 20001), 10000.0f},  // taller than 20000
  };
  for (const Case& c : cases) {
    CWeldScale s;
    s.ChooseFor(c.bounds);
    EXPECT_EQ(s.factor, c.scale) << c.bounds.left << " " << c.bounds.right;
  }
  EXPECT_EQ(CWeldContext().scale.factor, CWeldScale::kResting);
}

TEST(WeldScale, ConvertsByTruncationAndDetectsOverflow) {
  CWeldScale s;
  EXPECT_EQ(s.ToInt(1.5f), 1500000);
  EXPECT_EQ(s.ToInt(-0.0000019f), -1);  // towards zero
  EXPECT_NEAR(s.ToFloat(1500000), 1.5f, 1e-6f);
  s.factor = 10000.0f;
  EXPECT_TRUE(s.Fits(Bounds(-200000, -200000, 200000, 200000)));
  // Beyond about 214,748 units even the coarsest scale leaves 32 bits.
  EXPECT_FALSE(s.Fits(Bounds(0, 0, 215000, 10)));
  EXPECT_FALSE(s.Fits(NAN));
  EXPECT_EQ(s.ToInt(1e9f), CWeldScale::kLimit);  // clamped, never undefined
  EXPECT_EQ(s.ToInt(-1e9f), -CWeldScale::kLimit);
}

TEST(WeldLineRec, IntersectAndSides) {
  LPOINT x;
  EXPECT_TRUE(Rec(0, 0, 10, 10).Intersect(Rec(0, 10, 10, 0), x));
  EXPECT_EQ(x, (LPOINT{5, 5}));
  EXPECT_TRUE(Rec(0, 0, 3, 1).Intersect(Rec(0, 1, 3, 0), x));
  EXPECT_EQ(x, (LPOINT{1, 0}));                                      // (1.5, 0.5) truncated
  EXPECT_FALSE(Rec(0, 0, 10, 10).Intersect(Rec(10, 10, 20, 0), x));  // shared end
  EXPECT_FALSE(Rec(0, 0, 10, 0).Intersect(Rec(0, 5, 10, 5), x));     // parallel
  EXPECT_FALSE(Rec(0, 0, 10, 10).Intersect(Rec(20, 0, 11, 9), x));   // beyond the ends
  EXPECT_TRUE(Rec(0, 0, 10, 0).Intersect(Rec(5, 0, 5, 10), x));      // an end on the other
  EXPECT_EQ(x, (LPOINT{5, 0}));

  CLineRec up = Rec(0, 0, 0, 10000);
  EXPECT_TRUE(up.IsLeft(-1000, 5000));  // y up: left of an upward line is towards -x
  EXPECT_FALSE(up.IsLeft(1000, 5000));
  EXPECT_TRUE(Rec(0, 0, 10000, 0).IsLeft(5000, 1000));
  EXPECT_FALSE(Rec(0, 0, 10000, 0).IsLeft(5000, -1000));
  EXPECT_FALSE(Rec(0, 0, 100, 100).IsLeft(0, 1000));  // shrinks to a point when scaled
  EXPECT_TRUE(up.IsFlat() == false);
  EXPECT_TRUE(Rec(0, 0, 10, 9).IsFlat());
}

TEST(WeldLineRec, Collinear) {
  EXPECT_TRUE(Rec(0, 0, 10, 0).IsCollinear(Rec(5, 0, 20, 0)));
  EXPECT_TRUE(Rec(0, 0, 10, 0).IsCollinear(Rec(50, 0, 60, 0)));   // no overlap needed
  EXPECT_FALSE(Rec(0, 0, 10, 0).IsCollinear(Rec(10, 0, 20, 0)));  // shared end
  EXPECT_FALSE(Rec(0, 0, 10, 0).IsCollinear(Rec(5, 1, 20, 1)));
  // Products of 33-bit differences stay exact.
  int big = 2000000000;
  EXPECT_TRUE(Rec(-big, -big, big, big).IsCollinear(Rec(-big + 2, -big + 2, big - 2, big - 2)));
  EXPECT_FALSE(Rec(-big, -big, big, big).IsCollinear(Rec(-big + 2, -big + 3, big - 2, big - 2)));
  // Cross products that differ by exactly 2^64 (3037000463^2 + 2147578737 *
  // 4294777231): equal in 64-bit arithmetic, yet the lines are not parallel.
  CLineRec a = Rec(INT32_MAX, INT32_MIN, -95090, 889516815);
  CLineRec b = Rec(INT32_MIN, INT32_MIN, 889516815, 2147293583);
  EXPECT_FALSE(a.IsParallel(b));
  EXPECT_FALSE(a.OverlapsAlong(b));
  EXPECT_TRUE(a.IsParallel(Rec(INT32_MAX - 1, INT32_MIN, -95091, 889516815)));
}

class LinesListTest : public ::testing::Test {
 protected:
  CWeldContext context;
  CLinesList lines{context};

  // A chain of two triangles (lines 0-2 and 3-5) as the converter leaves it.
  void TwoTriangles() {
    int pts[2][3][2] = {{{0, 0}, {10, 0}, {0, 10}}, {{20, 0}, {30, 0}, {20, 10}}};
    for (auto& t : pts) {
      for (int k = 0; k < 3; ++k) {
        auto& a = t[k];
        auto& b = t[(k + 1) % 3];
        lines.AddLine(Rec(a[0], a[1], b[0], b[1], k == 0 ? LR_LOOPSTART | LR_SPLITSTART : 0));
      }
    }
  }
};

TEST_F(LinesListTest, AddLineLinksAndRejectsZeroLength) {
  EXPECT_EQ(lines.AddLine(Rec(0, 0, 5, 5)), 0);
  EXPECT_EQ(lines.AddLine(Rec(5, 5, 5, 5)), -1);
  EXPECT_EQ(lines.AddLine(Rec(5, 5, 9, 1)), 1);
  EXPECT_EQ(lines.Line(0).next, 1);
  EXPECT_EQ(lines.Line(1).prev, 0);
  EXPECT_EQ(lines.Line(1).next, -1);
  EXPECT_EQ(lines.Sweep().GetCount(), 2);
  EXPECT_EQ(lines.Sweep()[1].key, 5);
  EXPECT_EQ(lines.SetNext(-1, 0), 0);
  EXPECT_EQ(lines.SetNext(5, 0), 0);
}

TEST_F(LinesListTest, CloseLoopsMakesCirclesAndTheWalkVisitsEachLineOnce) {
  TwoTriangles();
  lines.CloseLoops();
  EXPECT_EQ(lines.Line(2).next, 0);
  EXPECT_EQ(lines.Line(0).prev, 2);
  EXPECT_EQ(lines.Line(5).next, 3);
  EXPECT_EQ(lines.Line(3).prev, 5);
  EXPECT_EQ(lines.LoopStartOf(2), 0);
  EXPECT_EQ(lines.LoopEndOf(3), 5);
  CLineRec rec;
  int i = lines.First(rec);
  std::vector<int> order{i};
  while (lines.Next(i, rec)) order.push_back(i);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  std::vector<int> starts;
  for (int l : order)
    if (lines.Line(l).flags & LR_LOOPSTART) starts.push_back(l);
  EXPECT_EQ(starts, (std::vector<int>{0, 3}));
  // Circles already (walked, not taken as a fresh chain) stay as they are.
  lines.CloseLoops();
  for (int l = 0; l < 6; ++l) {
    EXPECT_EQ(lines.Line(l).next, l % 3 == 2 ? l - 2 : l + 1) << l;
    EXPECT_EQ(lines.Line(l).prev, l % 3 == 0 ? l + 2 : l - 1) << l;
  }
}

TEST_F(LinesListTest, ALineLinkedToItselfDoesNotEndTheWalk) {
  lines.AddLine(Rec(0, 0, 10, 0, LR_LOOPSTART));  // an open loop of one line
  TwoTriangles();
  lines.CloseLoops();
  ASSERT_EQ(lines.Line(0).next, 0);
  CLineRec rec;
  int i = lines.First(rec);
  int visited = 1;
  while (lines.Next(i, rec)) ++visited;
  EXPECT_EQ(visited, 7);
}

// A walk begun on a line that is no loop start takes nothing from the walk
// before: the second triangle's start, the last one that walk met, does not
// end the second walk's first loop part-way.
TEST_F(LinesListTest, AWalkBegunOffALoopStartWalksEachCircleWhole) {
  TwoTriangles();
  lines.CloseLoops();
  CLineRec rec;
  int i = lines.First(rec);
  while (lines.Next(i, rec)) {
  }
  // The walk now begins at line 4, in the middle of the second triangle.
  lines.SetPrev(4, -1);
  lines.Line(4).prev = 3;
  ASSERT_EQ(lines.GetWalkStart(), 4);
  i = lines.First(rec);
  std::vector<int> order{i};
  while (lines.Next(i, rec)) order.push_back(i);
  EXPECT_EQ(order, (std::vector<int>{4, 5, 3, 0, 1, 2}));
}

TEST_F(LinesListTest, SplitMovesTheLoopStartToTheFirstPart) {
  TwoTriangles();
  lines.CloseLoops();
  int r = lines.SplitLineAt(0, LPOINT{4, 0});
  EXPECT_EQ(r, 6);
  EXPECT_EQ(lines.Line(r).Start(), (LPOINT{0, 0}));
  EXPECT_EQ(lines.Line(r).End(), (LPOINT{4, 0}));
  EXPECT_EQ(lines.Line(0).Start(), (LPOINT{4, 0}));
  EXPECT_EQ(lines.Line(r).flags & 0x91, 0x91);
  EXPECT_FALSE(lines.Line(0).flags & LR_LOOPSTART);
  EXPECT_EQ(lines.Line(r).next, 0);
  EXPECT_EQ(lines.Line(r).prev, 2);
  EXPECT_EQ(lines.Line(2).next, r);
  EXPECT_EQ(lines.Sweep().GetCount(), 7);
  EXPECT_EQ(lines.LoopStartOf(1), r);
}

TEST_F(LinesListTest, DetachAndLinkKeepOneLoopStartPerCircle) {
  TwoTriangles();
  lines.CloseLoops();
  lines.DetachStart(1);
  EXPECT_EQ(lines.Line(1).flags & 0x91, 0x91);
  EXPECT_FALSE(lines.Line(0).flags & LR_LOOPSTART);  // the circle's old start
  EXPECT_EQ(lines.Line(0).next, -1);
  EXPECT_EQ(lines.Line(1).prev, -1);
  EXPECT_EQ(lines.GetWalkStart(), 1);
  lines.Link(0, 1);  // closes the chain again: 1 keeps its flag
  EXPECT_TRUE(lines.Line(1).flags & LR_LOOPSTART);
  EXPECT_EQ(lines.LoopEndOf(1), 0);
}

// The chains answer loop starts and ends as the link walks do, through
// the splits, cuts and joins of resolving crossings: loops merge, open into
// chains, lose their starts and close again.
TEST_F(LinesListTest, ChainsAnswerAsTheWalksThroughCrossingEdits) {
  for (int t = 0; t < 5; ++t) {
    int x = t * 100;
    for (int k = 0; k < 5; ++k) {  // five loops of five lines
      lines.AddLine(Rec(x + k, k, x + k + 1, k + 1, k == 0 ? LR_LOOPSTART | LR_SPLITSTART : 0));
    }
  }
  lines.CloseLoops();
  CWeldChains chains;
  ASSERT_TRUE(chains.Build(lines));
  auto isStart = [&](int i) { return (lines.Line(i).flags & LR_LOOPSTART) != 0; };
  auto compare = [&] {
    for (int i = 0; i < lines.GetCount(); ++i) {
      ASSERT_EQ(chains.LoopStartOf(i), lines.LoopStartOf(i)) << "line " << i;
      ASSERT_EQ(chains.LoopEndOf(i, lines.GetCount()), lines.LoopEndOf(i)) << "line " << i;
    }
  };
  std::mt19937 rng(5);
  for (int step = 0; step < 200; ++step) {
    std::uniform_int_distribution<int> pick(0, lines.GetCount() - 1);
    int a = pick(rng), b = pick(rng);
    if (a == b) continue;
    LPOINT at{lines.Line(a).x1, lines.Line(a).y1 + 7};
    int a1 = lines.SplitLineAt(a, at);
    chains.InsertBefore(a1, isStart(a1), a);
    chains.SetFlag(a, isStart(a));
    int b1 = lines.SplitLineAt(b, at);
    chains.InsertBefore(b1, isStart(b1), b);
    chains.SetFlag(b, isStart(b));
    ASSERT_NO_FATAL_FAILURE(compare());
    for (int l : {a, b}) {
      int s = lines.LoopStartOf(l);
      bool wasPrev = lines.IsValid(lines.Line(l).prev);
      lines.DetachStart(l);
      if (s >= 0) chains.SetFlag(s, isStart(s));
      if (wasPrev) chains.CutBefore(l);
      chains.SetFlag(l, true);
      ASSERT_NO_FATAL_FAILURE(compare());
    }
    for (auto [p, q] : {std::pair{a1, b}, std::pair{b1, a}}) {
      // Only the end of a chain is linked to the start of one.
      if (lines.Line(p).next != -1 || lines.Line(q).prev != -1) continue;
      lines.Link(p, q);
      chains.SetFlag(q, isStart(q));
      chains.Join(p, q);
      ASSERT_NO_FATAL_FAILURE(compare());
    }
  }
}

// Resolving crossings with the loop starts settled at the end leaves the
// links, flags and walk start that resolving them one by one with walks
// along the links leaves: circles merging and cutting in two, many times
// over, in rounds. A list with an open chain, or with a circle of two loop
// starts, is resolved by the walks, whether that comes first or after loops
// laid out in line order.
TEST_F(LinesListTest, SettledLoopStartsMatchTheWalks) {
  for (int variant = 0; variant < 4; ++variant) {
    const int openLoop = variant == 1 ? 0 : variant == 2 ? 5 : -1;
    const bool open = openLoop >= 0, twoStarts = variant == 3;
    CWeldContext refContext;
    CLinesList walked{refContext};
    CLinesList settled{context};
    for (CLinesList* l : {&walked, &settled}) {
      l->Clear();
      for (int loop = 0; loop < 8; ++loop) {
        int sides = 3 + loop;
        for (int k = 0; k < sides; ++k) {
          l->AddLine(Rec(loop * 50 + k, k, loop * 50 + k + 1, k + 1,
                         k == 0 ? LR_LOOPSTART | LR_SPLITSTART : 0));
        }
      }
      l->CloseLoops();
      if (open) {  // that loop's last line leads nowhere
        int first = 0;
        for (int loop = 0; loop < openLoop; ++loop) first += 3 + loop;
        l->Line(l->Line(first).prev).next = -1;
        l->Line(first).prev = -1;
      }
      if (twoStarts)
        l->Line(3 + 4 + 5 + 6 + 7 + 1).flags |= LR_LOOPSTART;  // the sixth loop's second line
    }
    std::mt19937 rng(open ? 11 + openLoop : twoStarts ? 31 : 7);
    for (int round = 0; round < 4; ++round) {
      settled.BeginCrossings(false);
      // The first round of two starts in a circle resolves nothing: both
      // starts stay.
      const int steps = twoStarts && round == 0 ? 0 : 60;
      for (int step = 0; step < steps; ++step) {
        std::uniform_int_distribution<int> pick(0, walked.GetCount() - 1);
        int a = pick(rng), b = pick(rng);
        if (a == b) continue;
        LPOINT at{walked.Line(a).x1 + 3, walked.Line(a).y1};
        walked.ResolveCrossing(a, b, at);
        settled.ResolveCrossing(a, b, at);
      }
      settled.EndCrossings();
      ASSERT_EQ(settled.GetCount(), walked.GetCount());
      EXPECT_EQ(settled.GetWalkStart(), walked.GetWalkStart()) << openLoop << round;
      for (int i = 0; i < walked.GetCount(); ++i) {
        const CLineRec& w = walked.Line(i);
        const CLineRec& s = settled.Line(i);
        ASSERT_EQ(s.next, w.next) << openLoop << round << " line " << i;
        ASSERT_EQ(s.prev, w.prev) << openLoop << round << " line " << i;
        // The split-start mark counts only on lines without the split mark.
        std::uint16_t mask = (w.flags & LR_SPLIT) ? ~LR_SPLITSTART : 0xFFFF;
        ASSERT_EQ(s.flags & mask, w.flags & mask) << openLoop << round << " line " << i;
      }
    }
  }
}

// The sweep and the grid search both leave two squares overlapping at a
// corner as two circles, around both and around the overlap, each with one
// loop start: two crossings, each line split in two.
TEST_F(LinesListTest, BothSearchesLeaveOneStartPerCircle) {
  for (bool grid : {false, true}) {
    lines.Clear();
    context.outlineMT = grid;
    for (int o : {0, 5000}) {
      int pts[4][2] = {{o, o}, {o, o + 10000}, {o + 10000, o + 10000}, {o + 10000, o}};
      for (int k = 0; k < 4; ++k) {
        auto& a = pts[k];
        auto& b = pts[(k + 1) % 4];
        lines.AddLine(Rec(a[0], a[1], b[0], b[1], k == 0 ? LR_LOOPSTART | LR_SPLITSTART : 0));
      }
    }
    lines.CloseLoops();
    if (!grid) lines.SortSweep();
    lines.Weld(false);
    ASSERT_EQ(lines.GetCount(), 12) << grid;
    std::vector<int> circleSizes;
    std::vector<bool> seen(12, false);
    for (int i = 0; i < 12; ++i) {
      if (seen[static_cast<std::size_t>(i)]) continue;
      int size = 0, starts = 0;
      for (int j = i; !seen[static_cast<std::size_t>(j)]; j = lines.Line(j).next) {
        seen[static_cast<std::size_t>(j)] = true;
        ++size;
        if (lines.Line(j).flags & LR_LOOPSTART) ++starts;
        ASSERT_EQ(lines.Line(lines.Line(j).next).prev, j);
      }
      EXPECT_EQ(starts, 1) << grid << " circle of line " << i;
      circleSizes.push_back(size);
    }
    std::sort(circleSizes.begin(), circleSizes.end());
    EXPECT_EQ(circleSizes, (std::vector<int>{4, 8})) << grid;
  }
}

// Lines that only touch are not split: at a shared vertex nothing happens;
// a vertex lying on another loop's line, with both its lines on one side,
// marks those two lines and leaves the links as they were.
TEST_F(LinesListTest, TouchesAreMarkedAndNotSplit) {
  auto addLoop = [this](std::vector<std::array<int, 2>> pts) {
    for (std::size_t k = 0; k < pts.size(); ++k) {
      auto& a = pts[k];
      auto& b = pts[(k + 1) % pts.size()];
      lines.AddLine(Rec(a[0], a[1], b[0], b[1], k == 0 ? LR_LOOPSTART | LR_SPLITSTART : 0));
    }
  };
  struct Case {
    const char* name;
    std::vector<std::array<int, 2>> second;
    std::vector<int> marked;  // the lines that get the split mark
  };
  const Case cases[] = {
      {"shared vertex", {{10000, 10000}, {10000, 20000}, {20000, 20000}, {20000, 10000}}, {}},
      // The triangle's apex (its lines 4 and 5 meet there) on the square's
      // right edge, the triangle outside.
      {"vertex on a line", {{20000, 2000}, {10000, 5000}, {20000, 8000}}, {4, 5}},
  };
  for (const Case& c : cases) {
    lines.Clear();
    addLoop({{0, 0}, {0, 10000}, {10000, 10000}, {10000, 0}});
    addLoop(c.second);
    int count = lines.GetCount();
    lines.CloseLoops();
    std::vector<int> next;
    for (int i = 0; i < count; ++i) next.push_back(lines.Line(i).next);
    lines.SortSweep();
    lines.Weld(false);
    ASSERT_EQ(lines.GetCount(), count) << c.name;
    std::vector<int> marked;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(lines.Line(i).next, next[static_cast<std::size_t>(i)]) << c.name << " line " << i;
      if (lines.Line(i).flags & LR_SPLIT) marked.push_back(i);
    }
    EXPECT_EQ(marked, c.marked) << c.name;
  }
}

// Two loops that run along one and the same line (left so by crossings
// truncated onto one grid point) cross there when they come from opposite
// sides of it and leave to opposite sides: judged around that stretch as a
// point, their continuations are exchanged at its far end; loops that stay
// on one side are left as they are.
TEST_F(LinesListTest, LoopsSharingAStretchAreJudgedAroundIt) {
  struct Case {
    const char* name;
    std::array<int, 2> bFrom, bTo;  // where the second loop comes from and goes to
    int swaps;
  };
  const Case cases[] = {
      {"crossing", {-10, -10}, {12, 10}, 1},
      {"staying below", {-10, -10}, {12, -30}, 0},
  };
  for (const Case& c : cases) {
    lines.Clear();
    // Lines 0-3 and 4-7; lines 1 and 5 are the stretch (0,0)-(2,0).
    const std::array<int, 2> a[4] = {{-10, 10}, {0, 0}, {2, 0}, {12, -10}};
    const std::array<int, 2> b[4] = {c.bFrom, {0, 0}, {2, 0}, c.bTo};
    for (const auto* loop : {a, b}) {
      for (int k = 0; k < 4; ++k) {
        const auto &p = loop[k], &q = loop[(k + 1) % 4];
        lines.AddLine(Rec(p[0], p[1], q[0], q[1], k == 0 ? LR_LOOPSTART | LR_SPLITSTART : 0));
      }
    }
    lines.CloseLoops();
    EXPECT_EQ(lines.ResolveCornerCrossings(), c.swaps) << c.name;
    EXPECT_EQ(lines.Line(1).next, c.swaps ? 6 : 2) << c.name;
    EXPECT_EQ(lines.Line(5).next, c.swaps ? 2 : 6) << c.name;
  }
}

// The square of the edge case, and its way back.
TEST(WeldPipe, SquareRoundTrip) {
  VECLIST list;
  AddLoop(list, FPOINT(-1999.25f, 3.5f),
          {Line(1.75f, 3.5f), Line(1.75f, 1999.125f), Line(-1999.25f, 1999.125f),
           Line(-1999.25f, 3.5f)});
  CWeldContext context;
  CLinesList lines(context);
  CLinesPipe pipe;
  pipe.FromVecList(lines, list, 0.0005f);
  ASSERT_EQ(lines.GetCount(), 4);
  EXPECT_EQ(lines.Line(0).x1, -1999250000);
  EXPECT_EQ(lines.Line(0).y2, 3500000);
  EXPECT_EQ(lines.Line(0).flags, LR_LOOPSTART | LR_SPLITSTART | LR_LINE);
  EXPECT_EQ(lines.Line(1).flags, LR_LINE);
  lines.CloseLoops();
  VECLIST out;
  pipe.SetTarget(lines, &out);
  lines.ToVecList(pipe, true);
  ASSERT_EQ(out.GetCount(), 5);
  VEC* in = list.GetFirst();
  for (VEC* v = out.GetFirst(); v; v = out.GetNext(v), in = list.GetNext(in)) {
    EXPECT_NEAR(v->end.x, in->end.x, 1e-3);
    EXPECT_NEAR(v->end.y, in->end.y, 1e-3);
    EXPECT_EQ(v->flags & ~VT_END, in->flags & ~VT_END);
  }
}

TEST(WeldPipe, SemicircleBecomesChordsAndOneArcAgain) {
  VECLIST list;
  list.AddVec(Start(1, 0));
  list.AddVec(ArcTo(-1, 0, 0, 0, 3.141592654, VT_END));
  CWeldContext context;
  CLinesList lines(context);
  CLinesPipe pipe;
  pipe.FromVecList(lines, list, 0.0005f);
  ASSERT_EQ(lines.GetCount(), 90);
  EXPECT_TRUE(lines.Line(0).flags & LR_FIRSTCHORD);
  EXPECT_EQ(lines.Line(89).x2, -1000000);
  for (int i = 1; i < 90; ++i) EXPECT_EQ(lines.Line(i).flags, LR_CHORD) << i;

  VECLIST arcs;
  pipe.SetTarget(lines, &arcs);
  lines.ToVecList(pipe, true);
  ASSERT_EQ(arcs.GetCount(), 2);
  VEC* arc = arcs.GetNext(arcs.GetFirst());
  EXPECT_EQ(arc->flags & (VT_ARC | VT_LINE), VT_ARC);
  EXPECT_NEAR(arc->GetSweep(), 3.141592654, 1e-4);
  EXPECT_NEAR(arc->GetCentre().x, 0, 1e-4);
  EXPECT_EQ(arc->end.x, -1.0f);

  VECLIST chords;
  pipe.SetTarget(lines, &chords);
  lines.ToVecList(pipe, false);
  EXPECT_EQ(chords.GetCount(), 91);
  for (VEC* v = chords.GetNext(chords.GetFirst()); v; v = chords.GetNext(v)) {
    EXPECT_EQ(v->flags & (VT_ARC | VT_LINE), VT_LINE);
  }
}

TEST(WeldPipe, TinyArcIsOneLineAndOtherElementsTakeNoPart) {
  VECLIST list;
  list.AddVec(Start(0, 0));
  list.AddVec(ArcTo(0.01f, 0, 0.005f, -1, 0.01));  // one chord
  list.AddVec(BezTo(FPOINT(0.1f, 1), FPOINT(0.2f, 1), FPOINT(0.3f, 0)));
  list.AddVec(Line(0, 0, VT_END));
  VEC colour;
  list.AddVec(colour);
  CWeldContext context;
  CLinesList lines(context);
  CLinesPipe pipe;
  pipe.FromVecList(lines, list, 0.0005f);
  ASSERT_EQ(lines.GetCount(), 2);
  EXPECT_EQ(lines.Line(0).flags & (LR_LINE | LR_CHORD), LR_LINE);
  EXPECT_EQ(lines.Line(1).Start(),
            (LPOINT{context.scale.ToInt(0.01f), 0}));  // the curve is left out
}

TEST(WeldPipe, LoopStartSurvivesAZeroLengthFirstChord) {
  VECLIST list;
  list.AddVec(Start(0, 0));
  list.AddVec(Line(0.0000001f, 0));  // shorter than one integer unit
  list.AddVec(Line(1, 0));
  list.AddVec(Line(0, 1, VT_END));
  CWeldContext context;
  CLinesList lines(context);
  CLinesPipe pipe;
  pipe.FromVecList(lines, list, 0.0005f);
  ASSERT_EQ(lines.GetCount(), 2);
  EXPECT_TRUE(lines.Line(0).flags & LR_LOOPSTART);
}

TEST(WeldPipe, LongChordRunsAreCutIntoArcsOfAtMost360Points) {
  CWeldContext context;
  CLinesList lines(context);
  const double step = 0.00872665;  // half a degree
  lines.AddLine(Rec(1000000, 0, static_cast<int>(1e6 * std::cos(step)),
                    static_cast<int>(1e6 * std::sin(step)),
                    LR_LOOPSTART | LR_CHORD | LR_FIRSTCHORD));
  // 400 further chords around a circle of radius 1,000,000.
  for (int i = 1; i <= 400; ++i) {
    double a0 = i * step, a1 = (i + 1) * step;
    lines.AddLine(Rec(static_cast<int>(1e6 * std::cos(a0)), static_cast<int>(1e6 * std::sin(a0)),
                      static_cast<int>(1e6 * std::cos(a1)), static_cast<int>(1e6 * std::sin(a1)),
                      LR_CHORD));
  }
  VECLIST out;
  CLinesPipe pipe;
  pipe.SetTarget(lines, &out);
  lines.ToVecList(pipe, true);
  ASSERT_EQ(out.GetCount(), 3);  // the start and two arcs: 360 points, then 41
  VEC* second = out.GetLast();
  EXPECT_EQ(second->flags & VT_ARC, VT_ARC);
  EXPECT_NEAR(second->end.x, std::cos(401 * step), 1e-5);
}

TEST(WeldPipe, AWholeCircleComesBackAsTwoArcs) {
  VECLIST list;
  list.AddVec(Start(1, 0));
  list.AddVec(ArcTo(1, 0, 0, 0, 2 * 3.141592654, VT_END));
  CWeldContext context;
  CLinesList lines(context);
  CLinesPipe pipe;
  pipe.FromVecList(lines, list, 0.0005f);
  EXPECT_EQ(lines.GetCount(), 180);
  VECLIST out;
  pipe.SetTarget(lines, &out);
  lines.ToVecList(pipe, true);
  ASSERT_EQ(out.GetCount(), 3);
  double sweep = 0;
  for (VEC* v = out.GetNext(out.GetFirst()); v; v = out.GetNext(v)) {
    ASSERT_TRUE(v->flags & VT_ARC);
    sweep += v->GetSweep();
  }
  EXPECT_NEAR(sweep, 2 * 3.141592654, 1e-3);
}

}  // namespace

// The sweep index sorts by key and keeps equal keys in their order, small
// and large, negative keys and the extremes included, keys spread over a
// narrow range (fewer digits to sort by) or a wide one, and keys that rise
// and fall in runs with repeats, as a list's loops give them (few runs, and
// too many to merge).
TEST(WeldSweepIndex, SortByKeyIsStable) {
  std::mt19937 rng(3);
  struct Case {
    int n;
    int step;  // 0: the extremes and multiples of 1000003; below 0: runs this long
  };
  for (Case c : {Case{10, 0}, Case{17, 0}, Case{300, 0}, Case{300, 1}, Case{300, 7000},
                 Case{5000, 0}, Case{5000, 1}, Case{5000, 70000}, Case{5000, 800000}, Case{17, -5},
                 Case{300, -50}, Case{300, -7}, Case{900, -120}}) {
    int n = c.n;
    std::uniform_int_distribution<int> pick(-40, 40);
    CXSLArray sweep;
    std::vector<CXSL> expected;
    for (int i = 0; i < n; ++i) {
      int r = pick(rng);
      std::int32_t key = 0;
      if (c.step < 0) {
        const int run = -c.step, t = i % run;
        key = ((i / run) % 2 == 0 ? t / 3 : run - t) * 1000 - 7;
      } else if (c.step > 0) {
        key = -5 + r * c.step;
      } else {
        key = r == 40 ? INT32_MAX : r == -40 ? INT32_MIN : r * 1000003;
      }
      sweep.Add({key, i}, 100);
      expected.push_back({key, i});
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const CXSL& a, const CXSL& b) { return a.key < b.key; });
    sweep.SortByKey();
    ASSERT_EQ(sweep.GetCount(), n);
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(sweep[i].key, expected[static_cast<std::size_t>(i)].key) << n << " " << i;
      ASSERT_EQ(sweep[i].index, expected[static_cast<std::size_t>(i)].index) << n << " " << i;
    }
  }
}

// Rebuilding the index after moves and splits gives what sorting fresh
// entries of every line gives (equal keys in line order), whether the old
// index was sorted or reversed: stale keys, split-off lines' entries at the
// end; with nothing changed, or moves alone, the index as it stands is kept
// only when it is that result.
TEST(WeldSweepIndex, RebuildMatchesAFreshSort) {
  std::mt19937 rng(9);
  enum Changes { kNone, kMoves, kMovesAndSplits };
  for (int n : {40, 3000}) {
    for (bool sorted : {true, false}) {
      for (Changes changes : {kNone, kMoves, kMovesAndSplits}) {
        CWeldContext context;
        CLinesList lines(context);
        std::uniform_int_distribution<int> pick(-30, 30);
        for (int i = 0; i < n; ++i) {
          int x = pick(rng) * 1000;
          lines.AddLine(Rec(x, i, x + 500 + pick(rng), i + 1, i == 0 ? LR_LOOPSTART : 0));
        }
        lines.CloseLoops();
        lines.SortSweep();
        if (!sorted) {  // reversed: equal keys, too, come in the wrong order
          CXSLArray& sweep = lines.Sweep();
          for (int i = 0, j = sweep.GetCount() - 1; i < j; ++i, --j) std::swap(sweep[i], sweep[j]);
        }
        std::uniform_int_distribution<int> line(0, n - 1);
        for (int k = 0; changes != kNone && k < n / 10;
             ++k) {  // moves, as the coincident adjustment makes them
          CLineRec& l = lines.Line(line(rng));
          l.x1 += pick(rng) * 1000;
        }
        for (int k = 0; changes == kMovesAndSplits && k < n / 10; ++k) {
          int l = line(rng);
          const CLineRec& r = lines.Line(l);
          lines.SplitLineAt(l, LPOINT{(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2});
        }
        lines.RebuildSweep();
        std::vector<CXSL> expected;
        for (int i = 0; i < lines.GetCount(); ++i) expected.push_back({lines.Line(i).MinX(), i});
        std::stable_sort(expected.begin(), expected.end(),
                         [](const CXSL& a, const CXSL& b) { return a.key < b.key; });
        ASSERT_EQ(lines.Sweep().GetCount(), lines.GetCount());
        for (int i = 0; i < lines.GetCount(); ++i) {
          ASSERT_EQ(lines.Sweep()[i].key, expected[static_cast<std::size_t>(i)].key)
              << n << " " << sorted << " " << changes << " " << i;
          ASSERT_EQ(lines.Sweep()[i].index, expected[static_cast<std::size_t>(i)].index)
              << n << " " << sorted << " " << changes << " " << i;
        }
      }
    }
  }
}

// After the coincident adjustment has moved lines, the rebuild at the
// start of the search gives what sorting fresh entries gives: squares side
// by side share their upright edges, which are moved across (so the keys of
// the moved edges and of the neighbours whose ends followed go stale), in
// rows that share x values (equal keys) and overlap in y.
TEST(WeldSweepIndex, RebuildAfterTheAdjustmentMatchesAFreshSort) {
  CWeldContext context;
  CLinesList lines(context);
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 12; ++col) {
      const int x = col * 1000, y = row * 800, h = 1000 + 100 * (col % 3);
      const int corners[4][2] = {{x, y}, {x, y + h}, {x + 1000, y + h}, {x + 1000, y}};
      for (int k = 0; k < 4; ++k) {
        const int* a = corners[k];
        const int* b = corners[(k + 1) % 4];
        lines.AddLine(Rec(a[0], a[1], b[0], b[1], k == 0 ? LR_LOOPSTART : 0));
      }
    }
  }
  lines.CloseLoops();
  lines.SortSweep();
  std::vector<std::int32_t> before;
  for (int i = 0; i < lines.GetCount(); ++i) before.push_back(lines.Line(i).MinX());
  lines.AdjustCoincident();
  int stale = 0;
  for (int i = 0; i < lines.GetCount(); ++i) {
    stale += lines.Line(i).MinX() != before[static_cast<std::size_t>(i)];
  }
  ASSERT_GT(stale, 20);
  lines.RebuildSweep();
  std::vector<CXSL> expected;
  for (int i = 0; i < lines.GetCount(); ++i) expected.push_back({lines.Line(i).MinX(), i});
  std::stable_sort(expected.begin(), expected.end(),
                   [](const CXSL& a, const CXSL& b) { return a.key < b.key; });
  ASSERT_EQ(lines.Sweep().GetCount(), lines.GetCount());
  for (int i = 0; i < lines.GetCount(); ++i) {
    ASSERT_EQ(lines.Sweep()[i].key, expected[static_cast<std::size_t>(i)].key) << i;
    ASSERT_EQ(lines.Sweep()[i].index, expected[static_cast<std::size_t>(i)].index) << i;
  }
}

// Lines h high, 2h apart, make bands 2h high from the lowest y; every y
// finds its band as dividing its distance from there would, on either side
// of each border, far from zero and at distances near 2^31 too, and where
// the reciprocal of the height falls short (98 = 2 x 49); values outside go
// to the ends.
TEST(WeldBands, BandOfDividesExactly) {
  struct Case {
    std::int32_t lo;
    std::int64_t h;
    int count;
  };
  for (Case c : {Case{0, 1000, 60}, Case{-7, 1000, 60}, Case{INT32_MIN + 5, 1000, 60},
                 Case{2000000000, 999, 60}, Case{11, 49, 60}, Case{INT32_MIN, 600000001, 4}}) {
    CWeldContext context;
    CLinesList lines(context);
    for (int i = 0; i < c.count; ++i) {
      std::int64_t y = c.lo + 2 * c.h * i;
      lines.AddLine(Rec(i, static_cast<int>(y), i + 1, static_cast<int>(y + c.h)));
    }
    CWeldBands bands(lines);
    ASSERT_EQ(bands.GetCount(), c.count);
    for (int k = 0; k < c.count; ++k) {
      for (int d : {-1, 0, 1, 1999}) {
        std::int64_t y = c.lo + 2 * c.h * k + d;
        int expected =
            static_cast<int>(std::clamp<std::int64_t>((y - c.lo) / (2 * c.h), 0, c.count - 1));
        if (y < c.lo) expected = 0;
        ASSERT_EQ(bands.BandOf(y), expected) << c.lo << " " << k << " " << d;
      }
    }
    EXPECT_EQ(bands.BandOf(static_cast<std::int64_t>(c.lo) - 100000), 0);
    EXPECT_EQ(bands.BandOf(static_cast<std::int64_t>(c.lo) + (1LL << 34)), c.count - 1);
    // Both bands of a range at once, the second without a multiply when it
    // lies in the first's band: the same as two BandOf at every boundary.
    CWeldBandLayout layout(lines);
    std::vector<std::int64_t> ys{static_cast<std::int64_t>(c.lo) - 100000,
                                 static_cast<std::int64_t>(c.lo) + (1LL << 34)};
    for (int k : {0, 1, c.count / 2, c.count - 2, c.count - 1}) {
      for (int d : {-1, 0, 1}) ys.push_back(c.lo + 2 * c.h * k + d);
    }
    for (std::int64_t lo : ys) {
      for (std::int64_t hi : ys) {
        if (hi < lo) continue;
        ASSERT_EQ(layout.BandsOf(lo, hi), std::make_pair(layout.BandOf(lo), layout.BandOf(hi)))
            << c.lo << " " << lo << " " << hi;
      }
    }
  }
  // Flat lines give bands one unit high: the band is the distance itself,
  // up to the last.
  CWeldContext context;
  CLinesList flat(context);
  for (int i = 0; i < 8; ++i) flat.AddLine(Rec(i, -3 + i % 5, i + 10, -3 + i % 5));
  CWeldBands bands(flat);
  ASSERT_EQ(bands.GetCount(), 6);
  for (int y = -5; y < 12; ++y) EXPECT_EQ(bands.BandOf(y), std::clamp(y + 3, 0, 5)) << y;
}

// A line is filed with its ranges in every band its y range reaches into;
// after a split shrinks it, its entries take the new ranges where they
// stand, in every band, also when others moved into their places.
TEST(WeldActiveBands, RefreshUpdatesTheEntriesInPlace) {
  CWeldContext context;
  CLinesList lines(context);
  for (int i = 0; i < 10; ++i) lines.AddLine(Rec(0, i * 100, 10, i * 100 + 50));
  lines.AddLine(Rec(5, 20, 40, 620));
  CWeldActiveBands bands;
  bands.Reset(CWeldBandLayout(lines), lines.GetCount());
  int first = bands.BandOf(20), last = bands.BandOf(620), middle = bands.BandOf(320);
  ASSERT_GE(last - first, 3);
  ASSERT_LT(first, middle);
  for (int i : {10, 3, 4}) bands.File(i, lines.Line(i));  // 3 and 4 share a band with 10
  auto& shared = bands.Band(bands.BandOf(300));
  ASSERT_GE(shared.size(), 2u);
  ASSERT_EQ(shared.front().line, 10);
  shared.front() = shared.back();  // line 10 leaves that band, another takes its place
  shared.pop_back();
  lines.Line(10).x1 = 30;
  lines.Line(10).y1 = 320;
  bands.Refresh(10, lines.Line(10));
  for (int b = first; b <= last; ++b) {
    int found = 0;
    for (const CWeldActiveBands::Entry& e : bands.Band(b)) {
      if (e.line != 10) continue;
      ++found;
      EXPECT_EQ(e.firstBand, first);
      EXPECT_EQ(e.minX, 30);
      EXPECT_EQ(e.maxX, 40);
      EXPECT_EQ(e.minY, 320);
      EXPECT_EQ(e.maxY, 620);
    }
    EXPECT_EQ(found, b == bands.BandOf(300) ? 0 : 1) << b;
    if (found) {
      EXPECT_EQ(bands.Band(b).front().line, 10) << b;  // filed first, still first
    }
  }
}

// The bands a thread lends from one search to the next keep their storage
// but start every search empty; a search nested in another gets bands of its
// own, and the outer search's entries stay as they were.
TEST(WeldActiveBands, StorageKeptFromAnEarlierSearchStartsEmpty) {
  CWeldContext context;
  CLinesList lines(context);
  for (int i = 0; i < 10; ++i) lines.AddLine(Rec(0, i * 100, 10, i * 100 + 50));
  const CWeldBandLayout layout(lines);
  CWeldActiveBands* first = nullptr;
  {
    CWeldActiveBands::Lease lease;
    first = &lease.Get();
    first->Reset(layout, lines.GetCount());
    for (int i = 0; i < 10; ++i) first->File(i, lines.Line(i));
  }
  CWeldActiveBands::Lease lease;
  CWeldActiveBands& again = lease.Get();
  EXPECT_EQ(&again, first);
  again.Reset(layout, lines.GetCount());
  for (int b = again.BandOf(0); b <= again.BandOf(950); ++b)
    EXPECT_TRUE(again.Band(b).empty()) << b;
  again.File(3, lines.Line(3));
  const int band = again.BandOf(300);
  {
    CWeldActiveBands::Lease nested;
    EXPECT_NE(&nested.Get(), &again);
    nested.Get().Reset(layout, lines.GetCount());
    nested.Get().File(4, lines.Line(4));
  }
  ASSERT_EQ(again.Band(band).size(), 1u);
  EXPECT_EQ(again.Band(band).front().line, 3);
}

namespace {

void ExpectSameLines(const CLinesList& a, const CLinesList& b, const char* what, int pass) {
  ASSERT_EQ(a.GetCount(), b.GetCount()) << what << " pass " << pass;
  for (int i = 0; i < a.GetCount(); ++i) {
    const CLineRec& x = a.Line(i);
    const CLineRec& y = b.Line(i);
    ASSERT_TRUE(x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2 &&
                x.flags == y.flags && x.next == y.next && x.prev == y.prev)
        << what << " pass " << pass << " line " << i;
  }
}

// The passes of a weld run twice in step, one list as the weld runs it and
// one made to search all its lines in every pass (a relink that changes
// nothing makes it forget what its last search settled): the later passes'
// search of only the lines near those that changed leaves every line, flag
// and link as the full search does. It is taken on the later passes of
// rows of letters (1,024 lines and more, as in a weld) and, searched near
// from 64 lines on, of small inputs whose later passes change more.
TEST(WeldNearSearch, LaterPassesMatchTheFullSearch) {
  using namespace weldshapes;
  std::mt19937 rng(5);
  std::vector<std::vector<Loop>> inputs;
  std::vector<Loop> rows;
  const char* letters = "LOTHEA";
  for (int i = 0; i < 120; ++i) {
    for (Loop& l : LetterLoops(letters[i % 6], (i % 20) * 0.45f, static_cast<float>(i / 20) * 0.8f, 1.0f)) {
      rows.push_back(std::move(l));
    }
  }
  inputs.push_back(std::move(rows));
  // Small inputs of the differential test's kinds (their later passes
  // change more), searched near from 64 lines on.
  for (int seed = 0; seed < 150; ++seed) {
    inputs.push_back(RandomLetters(rng, 10, 3));
    inputs.push_back(RandomRectangles(rng, 16, 4));
    inputs.push_back(LatticeShapes(rng, 12, 6));
    inputs.push_back(QuadsNearOnePoint(rng, 10, 0.5f));
  }
  int nearSearches = 0;
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    VECLIST source;
    for (const Loop& l : inputs[k]) AddPolygon(source, l);
    CWeldContext contextA(WELD_DROP_INNER), contextB(WELD_DROP_INNER);
    contextA.scale.ChooseFor(source.GetBounds());
    contextB.scale = contextA.scale;
    contextA.nearSearchMinLines = contextB.nearSearchMinLines = k == 0 ? 1024 : 64;
    CLinesList a(contextA), b(contextB);
    CLinesPipe pipe;
    pipe.FromVecList(a, source, 0.0005f);
    pipe.FromVecList(b, source, 0.0005f);
    for (int pass = 1; pass <= 6 && !a.IsEmpty(); ++pass) {
      for (CLinesList* l : {&a, &b}) {
        l->CloseLoops();
        l->SortSweep();
        l->AdjustCoincident();
      }
      ASSERT_NO_FATAL_FAILURE(ExpectSameLines(a, b, "adjusted", pass)) << k;
      b.SetNext(0, b.Line(0).next);
      a.Weld(false);
      b.Weld(false);
      EXPECT_FALSE(b.LastSearchWasNear());
      nearSearches += a.LastSearchWasNear();
      ASSERT_NO_FATAL_FAILURE(ExpectSameLines(a, b, "searched", pass)) << k;
      const int dropped = a.ReorderLoops(WELD_DROP_INNER, nullptr);
      ASSERT_EQ(dropped, b.ReorderLoops(WELD_DROP_INNER, nullptr)) << k << " pass " << pass;
      ASSERT_NO_FATAL_FAILURE(ExpectSameLines(a, b, "classified", pass)) << k;
      if (dropped == 0) break;
    }
  }
  EXPECT_GT(nearSearches, 0);
}

}  // namespace
