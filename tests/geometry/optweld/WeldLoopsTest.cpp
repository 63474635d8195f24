// The newer weld's loop trees against walks along the next links: after
// every insertion, exchange of successors (rings cut and joined, chains
// joined and closed) and start mark, the loop start after a segment and
// each segment's predecessor are what walking the links gives, and each
// exchange answers whether the second segment now follows the first.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <utility>
#include <vector>

#include "geometry/optweld/WELDSEG.h"
#include "geometry/optweld/WeldLoops.h"

namespace {

// The walks the trees stand for, bounded by the segment count.
WELDSEG* WalkLoopStart(WELDSEG* s, int count) {
  WELDSEG* at = s;
  for (int steps = 0; at && steps <= count; ++steps, at = at->next) {
    if (at->loopStart) return at;
    if (steps > 0 && at == s) return nullptr;
  }
  return nullptr;
}

bool WalkReaches(WELDSEG* from, WELDSEG* to, int count) {
  WELDSEG* at = from->next;
  for (int steps = 0; at && at != from && steps <= count; ++steps, at = at->next)
    if (at == to) return true;
  return false;
}

WELDSEG* WalkPredecessor(WELDSEG* s, int count) {
  WELDSEG* at = s;
  for (int steps = 0; at && steps <= count; ++steps) {
    if (at->next == s) return at;
    at = at->next;
  }
  return nullptr;
}

TEST(WeldLoops, AnswerAsTheWalksAlongTheLinksAfterEveryChange) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::deque<WELDSEG> store;  // stable addresses
    std::vector<WELDSEG*> all;
    CWeldLoops loops;
    auto Make = [&]() {
      store.emplace_back();
      WELDSEG* s = &store.back();
      all.push_back(s);
      return s;
    };
    // Rings and chains of 1 to 12 segments, some segments marked.
    for (int loop = 0; loop < 6; ++loop) {
      const int length = 1 + static_cast<int>(random() % 12);
      const bool ring = random() % 3 != 0;
      std::vector<WELDSEG*> segments;
      for (int k = 0; k < length; ++k) segments.push_back(Make());
      for (int k = 0; k + 1 < length; ++k) segments[k]->next = segments[k + 1];
      if (ring) segments.back()->next = segments.front();
      for (WELDSEG* s : segments) s->loopStart = random() % 4 == 0 ? 1 : 0;
    }
    for (WELDSEG* s : all) loops.Add(s);
    loops.Link(all);

    for (int step = 0; step < 200; ++step) {
      WELDSEG* a = all[random() % all.size()];
      WELDSEG* b = all[random() % all.size()];
      switch (random() % 3) {
        case 0: {
          WELDSEG* piece = Make();
          piece->next = a->next;
          a->next = piece;
          loops.Add(piece);
          loops.InsertAfter(a, piece);
          break;
        }
        case 1: {
          std::swap(a->next, b->next);
          const bool reaches = loops.Exchange(a, b);
          ASSERT_EQ(reaches, WalkReaches(a, b, static_cast<int>(all.size()))) << "step " << step;
          break;
        }
        default:
          loops.SetLoopStart(a, random() % 2 == 0);
          break;
      }
      const int n = static_cast<int>(all.size());
      for (WELDSEG* s : all) {
        ASSERT_EQ(loops.LoopStartOf(s), WalkLoopStart(s, n)) << "step " << step;
        ASSERT_EQ(loops.PredecessorOf(s), WalkPredecessor(s, n)) << "step " << step;
      }
    }
  }
}

}  // namespace
