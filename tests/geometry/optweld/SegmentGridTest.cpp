// The newer weld's segment grid against a look at every segment: after
// filings and updates that move, shrink and grow boxes and give segments new
// change stamps and sorted places, a read under a box yields every segment
// whose box meets it (and, read after a place, every one after that place
// whose left edge lies within the box), each with a copy equal to the
// segment's own fields; a segment whose left edge is not a number is read
// nowhere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "geometry/optweld/SegmentGrid.h"
#include "geometry/optweld/WELDSEG.h"

namespace {

bool Meets(const FRECT& a, const FRECT& b) {
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

FRECT Box(std::mt19937& rng) {
  std::uniform_real_distribution<float> at(0, 100), size(0, 12);
  FRECT r;
  r.left = at(rng);
  r.bottom = at(rng);
  r.right = r.left + size(rng);
  r.top = r.bottom + size(rng);
  return r;
}

// The segments filed one by one, or all at once (AddAll, here in no sorted
// order, so that filings go both at the ends of cells and between others).
TEST(SegmentGrid, ReadsEverySegmentThatMeetsABoxWithItsFieldsAsTheyAreNow) {
  for (bool together : {false, true}) {
    SCOPED_TRACE(together ? "filed all at once" : "filed one by one");
    std::mt19937 rng(7);
    std::deque<WELDSEG> segments(400);
    FRECT all;
    all.left = 0, all.bottom = 0, all.right = 112, all.top = 112;
    CSegmentGrid grid;
    grid.Build(all, segments.size());
    std::uint32_t stamp = 0;
    std::vector<WELDSEG*> filing;
    for (WELDSEG& s : segments) {
      s.bounds = Box(rng);
      s.sortedAt = stamp++;
      if (together) {
        filing.push_back(&s);
      } else {
        grid.Add(&s);
      }
    }
    if (together) grid.AddAll(filing);
    // A segment that meets nothing.
    segments[5].bounds.left = std::numeric_limits<float>::quiet_NaN();
    segments[5].sortedAt = stamp++;
    grid.Update(&segments[5]);

    std::uniform_int_distribution<std::size_t> pick(0, segments.size() - 1);
    for (int round = 0; round < 300; ++round) {
      WELDSEG& s = segments[pick(rng)];
      if (&s == &segments[5]) continue;
      if (round % 3 == 0) {
        // Shrunk, as a split leaves it.
        s.bounds.right = s.bounds.left + (s.bounds.right - s.bounds.left) / 2;
      } else {
        s.bounds = Box(rng);
      }
      s.changedAt = round;
      s.sortedAt = stamp++;
      grid.Update(&s);

      const FRECT q = Box(rng);
      const WELDSEG& from = segments[pick(rng)];
      std::set<const WELDSEG*> under, after;
      grid.ForEachUnder(q, [&](const CSegmentGrid::Entry& e) {
        EXPECT_EQ(e.bounds.left, e.segment->bounds.left);
        EXPECT_EQ(e.bounds.top, e.segment->bounds.top);
        EXPECT_EQ(e.sortedAt, e.segment->sortedAt);
        EXPECT_EQ(e.changedAt, e.segment->changedAt);
        under.insert(e.segment);
      });
      grid.ForEachAfter(q, from.bounds.left, from.sortedAt, q.right,
                        [&](const CSegmentGrid::Entry& e) { after.insert(e.segment); });
      for (const WELDSEG& x : segments) {
        const bool meets = Meets(x.bounds, q);
        const bool later = from.bounds.left < x.bounds.left ||
                           (from.bounds.left == x.bounds.left && from.sortedAt < x.sortedAt);
        if (meets) {
          EXPECT_TRUE(under.count(&x)) << "round " << round;
        }
        if (meets && later) {
          EXPECT_TRUE(after.count(&x)) << "round " << round;
        }
        if (after.count(&x)) {
          EXPECT_TRUE(later && x.bounds.left <= q.right) << "round " << round;
        }
      }
      EXPECT_FALSE(under.count(&segments[5]));
    }
  }
}

}  // namespace
