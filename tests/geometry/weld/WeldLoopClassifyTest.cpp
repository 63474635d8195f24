// The weld's loop classification: which loops stay, go or are set aside by
// nesting and direction, and the list the survivors make for the next
// pass, with the loops' lines anywhere in the list's array.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "geometry/weld/LinesList.h"
#include "geometry/weld/WeldContext.h"

namespace {

using Loop = std::vector<LPOINT>;

// A square from its lower left corner; clockwise loops have a negative area
// sum and are the right way round at even depth.
Loop Square(int x, int y, int size, bool clockwise) {
  Loop l{{x, y}, {x, y + size}, {x + size, y + size}, {x + size, y}};
  if (!clockwise) std::reverse(l.begin() + 1, l.end());
  return l;
}

// Lays the loops out as circles, line k of all the loops (counted loop
// after loop) at array index slots[k]; each loop starts at its first point
// and its first line carries the loop-start marks the converter sets,
// unless the loop is marked as one without a start.
void Lay(CLinesList& list, const std::vector<Loop>& loops, const std::vector<int>& slots,
         const std::vector<bool>& startless = {}) {
  std::size_t total = 0;
  for (const Loop& l : loops) total += l.size();
  CLineRec filler;
  filler.x2 = 1;
  for (std::size_t k = 0; k < total; ++k) list.AddLine(filler);
  std::size_t k = 0;
  for (std::size_t i = 0; i < loops.size(); ++i) {
    const Loop& loop = loops[i];
    bool started = i >= startless.size() || !startless[i];
    std::size_t first = k, m = loop.size();
    for (std::size_t j = 0; j < m; ++j, ++k) {
      CLineRec& r = list.Line(slots[k]);
      r.x1 = loop[j].x;
      r.y1 = loop[j].y;
      r.x2 = loop[(j + 1) % m].x;
      r.y2 = loop[(j + 1) % m].y;
      r.flags = j == 0 && started ? LR_LOOPSTART | LR_SPLITSTART : LR_LINE;
      r.next = slots[first + (j + 1) % m];
      r.prev = slots[first + (j + m - 1) % m];
    }
  }
}

std::vector<int> InOrder(std::size_t n) {
  std::vector<int> slots(n);
  std::iota(slots.begin(), slots.end(), 0);
  return slots;
}

std::size_t LineCount(const std::vector<Loop>& loops) {
  std::size_t n = 0;
  for (const Loop& l : loops) n += l.size();
  return n;
}

// The loops of a list as the walk reads them: points from each loop start.
std::vector<Loop> LoopsOf(CLinesList& list) {
  std::vector<Loop> loops;
  CLineRec rec;
  int i = list.First(rec);
  if (i < 0) return loops;
  do {
    if (rec.flags & LR_LOOPSTART) loops.emplace_back();
    if (!loops.empty()) loops.back().push_back(rec.Start());
  } while (list.Next(i, rec));
  return loops;
}

// The one-call walk of a list visits the lines, and marks the loop
// starts, that First and Next visit on a list built the same way.
void ExpectWalkOrderOfFirstAndNext(CLinesList& list, CLinesList& same) {
  std::vector<std::int32_t> order, starts;
  list.WalkOrder(order, starts);
  std::vector<std::int32_t> walked, walkedStarts;
  CLineRec rec;
  int i = same.First(rec);
  do {
    if (rec.flags & LR_LOOPSTART) walkedStarts.push_back(static_cast<int>(walked.size()));
    walked.push_back(i);
  } while (same.Next(i, rec));
  ASSERT_EQ(order, walked);
  ASSERT_EQ(starts, walkedStarts);
}

struct ClassifyCase {
  const char* name;
  std::vector<Loop> loops;
  std::uint32_t flags;
  bool withAside;
  int count;
  std::vector<int> kept;  // indices into loops
  std::vector<int> aside;
};

TEST(WeldLoopClassify, KeepsDropsAndSetsAsideByDepthAndDirection) {
  const Loop outer = Square(0, 0, 100, true);
  const Loop hole = Square(10, 10, 80, false);
  const Loop island = Square(20, 20, 60, true);
  const Loop lake = Square(20, 20, 60, false);
  const Loop far = Square(300, 0, 10, false);
  const Loop outAndBack{{200, 0}, {210, 0}};
  const std::vector<ClassifyCase> cases{
      {"clockwise loop alone", {outer}, WELD_DROP_INNER, false, 0, {0}, {}},
      {"counter-clockwise loop alone", {hole}, WELD_DROP_INNER, false, 1, {}, {}},
      {"hole in an outline", {outer, hole}, WELD_DROP_INNER, false, 0, {0, 1}, {}},
      {"clockwise loop inside an outline", {outer, island}, WELD_DROP_INNER, false, 1, {0}, {}},
      // The innermost container is the parent: the island has depth 2.
      {"island in a hole", {outer, hole, island}, WELD_DROP_INNER, false, 0, {0, 1, 2}, {}},
      {"wrong loop in a hole", {outer, hole, lake}, WELD_DROP_INNER, false, 1, {0, 1}, {}},
      {"wrong loops kept without the flag", {outer, island}, 0, false, 0, {0, 1}, {}},
      // Set aside whatever the flags; each line counts.
      {"set aside without the flag", {outer, island, far}, 0, true, 8, {0}, {1, 2}},
      {"set aside with the flag", {island, outer}, WELD_DROP_INNER, true, 4, {1}, {0}},
      // Dropped as degenerate, whatever its direction, unless the flag
      // already drops it as a wrong loop (one count).
      {"out and back", {outer, outAndBack}, 0, false, 2, {0}, {}},
      {"out and back set aside", {outAndBack, outer}, 0, true, 2, {1}, {0}},
      {"out and back with the flag", {outer, outAndBack}, WELD_DROP_INNER, false, 1, {0}, {}},
  };
  for (const ClassifyCase& c : cases) {
    SCOPED_TRACE(c.name);
    CWeldContext context;
    CLinesList list(context), aside(context);
    Lay(list, c.loops, InOrder(LineCount(c.loops)));
    EXPECT_EQ(list.ReorderLoops(c.flags, c.withAside ? &aside : nullptr), c.count);
    std::vector<Loop> kept, setAside;
    for (int k : c.kept) kept.push_back(c.loops[k]);
    for (int k : c.aside) setAside.push_back(c.loops[k]);
    EXPECT_EQ(LoopsOf(list), kept);
    EXPECT_EQ(LoopsOf(aside), setAside);
  }
}

// Loops whose lines lie scattered over the array, as the splits of a pass
// leave them: the survivors come out loop by loop, in the walk's order of
// their starts (the loop of line 0 first, then by start index), each from
// its start, as one chain of lines with their sweep entries, zero-length
// lines left out. A circle without a loop start is no loop and goes.
TEST(WeldLoopClassify, SurvivorsOfScatteredLoopsFormTheNextList) {
  std::mt19937 rng(3);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    bool withAside = round % 2 == 1;
    std::vector<Loop> loops;
    std::vector<bool> clockwise, startless;
    int count = 1 + static_cast<int>(rng() % 12);
    for (int i = 0; i < count; ++i) {
      int x = i * 100, m = 3 + static_cast<int>(rng() % 6);
      bool cw = rng() % 3 != 0;
      Loop l;
      for (int j = 0; j < m; ++j) {  // a fan of points around (x + 50, 50)
        double a = (cw ? -1 : 1) * 6.283185307179586 * j / m;
        l.push_back(
            {x + 50 + static_cast<int>(40 * std::cos(a)), 50 + static_cast<int>(40 * std::sin(a))});
      }
      if (rng() % 4 == 0) l.insert(l.begin(), l.front());  // a zero-length first line
      loops.push_back(l);
      clockwise.push_back(cw);
      startless.push_back(rng() % 8 == 0);
    }
    std::vector<int> slots = InOrder(LineCount(loops));
    std::shuffle(slots.begin(), slots.end(), rng);

    CWeldContext context;
    CLinesList list(context), aside(context);
    Lay(list, loops, slots, startless);
    // The expected order: the loop holding line 0, then by start index.
    std::vector<std::size_t> order(loops.size());
    std::vector<int> startSlot, loopOfSlot(slots.size());
    for (std::size_t i = 0, k = 0; i < loops.size(); k += loops[i].size(), ++i) {
      startSlot.push_back(slots[k]);
      for (std::size_t j = 0; j < loops[i].size(); ++j)
        loopOfSlot[slots[k + j]] = static_cast<int>(i);
    }
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      auto rank = [&](std::size_t i) {
        return loopOfSlot[0] == static_cast<int>(i) && !startless[i] ? -1 : startSlot[i];
      };
      return rank(a) < rank(b);
    });
    std::vector<CLineRec> expected, expectedAside;
    int expectedCount = 0;
    for (std::size_t i : order) {
      const Loop& l = loops[i];
      if (startless[i]) continue;
      if (!clockwise[i]) expectedCount += withAside ? static_cast<int>(l.size()) : 1;
      if (!clockwise[i] && !withAside) continue;
      std::vector<CLineRec>& to = clockwise[i] ? expected : expectedAside;
      bool start = true;
      for (std::size_t j = 0; j < l.size(); ++j) {
        CLineRec r;
        r.x1 = l[j].x;
        r.y1 = l[j].y;
        r.x2 = l[(j + 1) % l.size()].x;
        r.y2 = l[(j + 1) % l.size()].y;
        if (r.IsZeroLength()) continue;
        r.flags = start ? LR_LOOPSTART : 0;
        start = false;
        to.push_back(r);
      }
    }

    ASSERT_EQ(list.ReorderLoops(withAside ? 0 : WELD_DROP_INNER, withAside ? &aside : nullptr),
              expectedCount);
    for (auto [got, want] : {std::pair{&list, &expected}, std::pair{&aside, &expectedAside}}) {
      ASSERT_EQ(got->GetCount(), static_cast<int>(want->size()));
      ASSERT_EQ(got->Sweep().GetCount(), got->GetCount());
      for (int d = 0; d < got->GetCount(); ++d) {
        const CLineRec& l = got->Line(d);
        const CLineRec& w = (*want)[static_cast<std::size_t>(d)];
        ASSERT_EQ(l.Start(), w.Start()) << "line " << d;
        ASSERT_EQ(l.End(), w.End()) << "line " << d;
        EXPECT_EQ(l.flags & (LR_LOOPSTART | LR_SPLITSTART), w.flags) << "line " << d;
        EXPECT_EQ(l.prev, d - 1);
        EXPECT_EQ(l.next, d + 1 < got->GetCount() ? d + 1 : -1);
        EXPECT_EQ(got->Sweep()[d].index, d);
        EXPECT_EQ(got->Sweep()[d].key, l.MinX());
      }
    }
  }
}

// Lines appended through their links alone have no sweep entries; the
// survivors still get one entry each, in line order.
TEST(WeldLoopClassify, SurvivorsGetSweepEntriesTheIndexLacked) {
  CWeldContext context;
  CLinesList list(context);
  const LPOINT corner[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};  // clockwise
  for (int i = 0; i < 4; ++i) {
    list.SetNext(i, (i + 1) % 4);
    list.SetPrev(i, (i + 3) % 4);
    CLineRec& l = list.Line(i);
    l.x1 = corner[i].x;
    l.y1 = corner[i].y;
    l.x2 = corner[(i + 1) % 4].x;
    l.y2 = corner[(i + 1) % 4].y;
    l.flags = i == 0 ? LR_LOOPSTART : 0;
  }
  ASSERT_EQ(list.Sweep().GetCount(), 0);
  ASSERT_EQ(list.ReorderLoops(WELD_DROP_INNER, nullptr), 0);
  ASSERT_EQ(list.GetCount(), 4);
  ASSERT_EQ(list.Sweep().GetCount(), 4);
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(list.Sweep()[d].index, d);
    EXPECT_EQ(list.Sweep()[d].key, list.Line(d).MinX());
  }
}

// The one-call walk visits what First and Next visit, over links of every
// kind: circles, open chains, lines linked to themselves, several loop
// starts in one circle and links into the middle of other loops.
TEST(WeldLoopClassify, WalkOrderMatchesFirstAndNext) {
  std::mt19937 rng(8);
  for (int round = 0; round < 200; ++round) {
    // Two lists built alike, so that both walks begin in the same state.
    std::mt19937 built(static_cast<unsigned>(rng()));
    auto build = [&](CLinesList& list, std::mt19937 r) {
      int n = 1 + static_cast<int>(r() % 40);
      for (int i = 0; i < n; ++i) {
        CLineRec line;
        line.x2 = i + 1;
        list.AddLine(line);
      }
      for (int i = 0; i < n; ++i) {
        CLineRec& l = list.Line(i);
        int kind = static_cast<int>(r() % 8);
        l.next = kind == 0 ? -1 : kind == 1 ? i : kind == 2 ? n + 3 : static_cast<int>(r() % n);
        l.flags = r() % 3 == 0 ? LR_LOOPSTART : 0;
      }
      if (r() % 2) list.SetPrev(static_cast<int>(r() % n), -1);  // another walk start
    };
    CWeldContext context;
    CLinesList list(context), same(context);
    build(list, built);
    build(same, built);

    // Twice: the second walk begins where the first left the state.
    for (int walk = 0; walk < 2; ++walk) {
      ASSERT_NO_FATAL_FAILURE(ExpectWalkOrderOfFirstAndNext(list, same))
          << "round " << round << " walk " << walk;
      int start = static_cast<int>(built() % static_cast<unsigned>(list.GetCount()));
      list.SetPrev(start, -1);
      same.SetPrev(start, -1);
    }
  }
}

// Loops laid out in a row each, as closing a chain of loops leaves them,
// are walked in line order; the same loops with one link changed late in
// the list, or with the walk starting elsewhere, are walked as the links
// say. Either way the one-call walk visits what First and Next visit.
TEST(WeldLoopClassify, WalkOrderOfLoopsInARowMatchesFirstAndNext) {
  std::mt19937 rng(21);
  enum Change { kNone, kLateLink, kOtherStart, kSecondFlag };
  for (int round = 0; round < 120; ++round) {
    const auto change = static_cast<Change>(round % 4);
    std::mt19937 built(static_cast<unsigned>(rng()));
    auto build = [&](CLinesList& list, std::mt19937 r) {
      const int loops = 1 + static_cast<int>(r() % 6);
      for (int loop = 0; loop < loops; ++loop) {
        const int sides = 1 + static_cast<int>(r() % 5);
        for (int k = 0; k < sides; ++k) {
          CLineRec line;
          line.x1 = 100 * loop + k;
          line.x2 = 100 * loop + k + 1;
          line.flags = k == 0 ? LR_LOOPSTART : 0;
          list.AddLine(line);
        }
      }
      list.CloseLoops();
      const int n = list.GetCount();
      const int late = n - 1 - static_cast<int>(r() % 2);
      if (change == kLateLink && late > 0) list.Line(late).next = static_cast<int>(r() % late);
      if (change == kOtherStart) list.SetPrev(static_cast<int>(r() % n), -1);
      if (change == kSecondFlag && late > 0) list.Line(late).flags |= LR_LOOPSTART;
    };
    CWeldContext context;
    CLinesList list(context), same(context);
    build(list, built);
    build(same, built);
    ASSERT_NO_FATAL_FAILURE(ExpectWalkOrderOfFirstAndNext(list, same)) << "round " << round;
    for (int k = 0; k < list.GetCount(); ++k)
      ASSERT_EQ(list.Line(k).flags, same.Line(k).flags) << "round " << round << " line " << k;
    // Both walks then reach the same first loop start.
    auto firstLoopStart = [](CLinesList& l) {
      CLineRec rec;
      int i = l.First(rec);
      if (i < 0 || (rec.flags & LR_LOOPSTART)) return i;
      while (l.Next(i, rec))
        if (rec.flags & LR_LOOPSTART) return i;
      return -1;
    };
    EXPECT_EQ(firstLoopStart(list), firstLoopStart(same)) << "round " << round;
  }
}

}  // namespace
