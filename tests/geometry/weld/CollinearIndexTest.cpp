// The coincident adjustment's filing of lines by straight line: every answer
// must be the one a plain scan of the sweep order gives, before and after
// lines move.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "geometry/weld/CollinearIndex.h"
#include "geometry/weld/LinesList.h"
#include "geometry/weld/WeldBandLayout.h"
#include "geometry/weld/WeldContext.h"

namespace {

constexpr std::int64_t kMargin = 40;

CLineRec Rec(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  CLineRec r;
  r.x1 = static_cast<std::int32_t>(x1);
  r.y1 = static_cast<std::int32_t>(y1);
  r.x2 = static_cast<std::int32_t>(x2);
  r.y2 = static_cast<std::int32_t>(y2);
  return r;
}

// A few straight lines that many segments lie on, each given by a point and
// a step; segments on them start and end at different multiples of the step
// and run either way, so one straight line comes in many forms.
struct Family {
  std::int64_t px, py, dx, dy;
  CLineRec Segment(int t1, int t2) const {
    return Rec(px + t1 * dx, py + t1 * dy, px + t2 * dx, py + t2 * dy);
  }
};

class CollinearIndexTest : public ::testing::TestWithParam<int> {
 protected:
  CWeldContext context;
  CLinesList lines{context};
  std::mt19937 rng{static_cast<unsigned>(GetParam())};
  std::vector<Family> families;
  std::vector<std::pair<int, int>> filed;  // by position: the bands when filed

  int Random(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  CLineRec OnFamily() {
    const Family& f =
        families[static_cast<std::size_t>(Random(0, static_cast<int>(families.size()) - 1))];
    int t1 = Random(-12, 12), t2 = Random(-12, 12);
    if (t1 == t2) ++t2;
    return f.Segment(t1, t2);
  }

  // Segments on the families, shared end points among them, lines of zero
  // length and lines of their own.
  void Fill(int count, bool huge) {
    if (huge) {
      // Intercepts whose exact numerators need more than 64 bits.
      families = {{1500000000, -1900000000, 123457, 98765},
                  {-1800000000, 1700000000, 98765, -123457},
                  {0, 0, 1000003, 999983}};
    } else {
      families = {{0, 100, 30, 0}, {50, 0, 0, 25},    {10, 20, 21, 14},
                  {-7, 3, 9, -6},  {400, 400, 5, 17}, {0, 0, 1, 1}};
    }
    for (int k = 0; k < count; ++k) {
      int kind = Random(0, 9);
      CLineRec r;
      if (kind < 6) {
        r = OnFamily();
      } else if (kind < 8 && lines.GetCount() > 0) {
        // From the end of an earlier line, along its family or anywhere.
        const CLineRec& e = lines.Line(Random(0, lines.GetCount() - 1));
        CLineRec f = OnFamily();
        r = Rec(e.x2, e.y2, e.x2 + (f.x2 - f.x1), e.y2 + (f.y2 - f.y1));
      } else {
        int s = huge ? 100000 : 10;
        r = Rec(Random(-30, 30) * s, Random(-30, 30) * s, Random(-30, 30) * s, Random(-30, 30) * s);
      }
      if (r.IsZeroLength()) continue;
      int l = lines.AddLine(r);
      if (Random(0, 14) == 0) {
        // Collapsed onto its left end, which keeps its key.
        CLineRec& z = lines.Line(l);
        if (z.x2 < z.x1) {
          z.x1 = z.x2;
          z.y1 = z.y2;
        } else {
          z.x2 = z.x1;
          z.y2 = z.y1;
        }
      }
    }
    lines.RebuildSweep();
  }

  void Snapshot(const CWeldBandLayout& bands) {
    filed.clear();
    for (int p = 0; p < lines.Sweep().GetCount(); ++p) {
      const CLineRec& l = At(p);
      filed.emplace_back(bands.BandOf(l.MinY() - kMargin), bands.BandOf(l.MaxY() + kMargin));
    }
  }

  const CLineRec& At(int p) const { return lines.Line(lines.Sweep()[p].index); }

  // The scans as the adjustment makes them over the sweep order.
  int ScanFirstAlong(const CWeldBandLayout& bands, int i) const {
    const CLineRec& a = At(i);
    int lo = bands.BandOf(a.MinY()), hi = bands.BandOf(a.MaxY());
    for (int p = i + 1; p < lines.Sweep().GetCount() && lines.Sweep()[p].key <= a.MaxX(); ++p) {
      auto [flo, fhi] = filed[static_cast<std::size_t>(p)];
      if (a.x1 != a.x2 && (flo > hi || fhi < lo)) continue;
      const CLineRec& b = At(p);
      if (a.MaxX() < b.MinX()) return -1;
      if (!b.IsZeroLength() && a.IsCoincident(b)) return p;
    }
    return -1;
  }
  int ScanNextAlong(int j) const {
    const CLineRec& b = At(j);
    for (int k = j + 1; k < lines.Sweep().GetCount(); ++k) {
      if (b.MaxX() < At(k).MinX()) return -1;
      if (b.IsCoincident(At(k))) return k;
    }
    return -1;
  }
  bool Overlapping(const CWeldBandLayout& bands, int line, int p) const {
    const CLineRec& b = lines.Line(line);
    auto [flo, fhi] = filed[static_cast<std::size_t>(p)];
    return lines.Sweep()[p].index != line && flo <= bands.BandOf(b.MaxY()) &&
           fhi >= bands.BandOf(b.MinY()) && At(p).OverlapsAlong(b);
  }

  void ExpectSameAnswers(const CCollinearIndex& index, const CWeldBandLayout& bands, bool keyed) {
    int n = lines.Sweep().GetCount();
    for (int p = 0; p < n; ++p) {
      if (keyed) {
        ASSERT_EQ(index.FirstAlong(p, At(p)), ScanFirstAlong(bands, p)) << "first along " << p;
      }
      ASSERT_EQ(index.NextAlong(lines, p, At(p)), ScanNextAlong(p)) << "next along " << p;
    }
    // The positions the adjustment passes over have nothing to find: until
    // a line moves, no later line lies along theirs, and at any time no
    // later line that has not moved lies along theirs overlapping.
    std::vector<char> candidate(static_cast<std::size_t>(n), 0);
    for (std::int32_t p : index.Candidates()) candidate[static_cast<std::size_t>(p)] = 1;
    for (int p = 0; p < n; ++p) {
      if (candidate[static_cast<std::size_t>(p)]) continue;
      if (keyed && !index.AnyMoved()) {
        ASSERT_EQ(ScanFirstAlong(bands, p), -1) << "passed over " << p;
      }
      if (index.WasMoved(p)) continue;
      for (int q = p + 1; q < n; ++q) {
        ASSERT_FALSE(!index.WasMoved(q) && At(q).OverlapsAlong(At(p))) << "passed over " << p;
      }
    }
    for (int line = 0; line < lines.GetCount(); ++line) {
      int found = index.AnyOverlapping(line);
      bool any = false;
      for (int p = 0; p < n && !any; ++p) any = Overlapping(bands, line, p);
      ASSERT_EQ(found >= 0, any) << "overlapping " << line;
      if (found >= 0) {
        int p = 0;
        while (lines.Sweep()[p].index != found) ++p;
        ASSERT_TRUE(Overlapping(bands, line, p)) << "overlapping " << line;
      }
    }
  }

  // Moves one line as the adjustment may: across, along, onto a family,
  // one end only (a neighbour following), onto a point, or onto the
  // straight line of another line (of its own direction, often).
  void MoveOne(CCollinearIndex& index) {
    int line = Random(0, lines.GetCount() - 1);
    CLineRec& l = lines.Line(line);
    CLineRec before = l;
    int d = Random(-200, 200);
    switch (Random(0, 5)) {
      case 0:
        l.x1 += d;
        l.x2 += d;
        break;
      case 1:
        l.y1 += d;
        l.y2 += d;
        break;
      case 2: {
        CLineRec f = OnFamily();
        l.x1 = f.x1;
        l.y1 = f.y1;
        l.x2 = f.x2;
        l.y2 = f.y2;
        break;
      }
      case 3:
        l.x2 += d;
        break;
      case 4:
        l.x2 = l.x1;
        l.y2 = l.y1;
        break;
      default: {
        const CLineRec o = lines.Line(Random(0, lines.GetCount() - 1));
        int t = Random(-3, 3);
        l.x1 = o.x1 + t * (o.x2 - o.x1);
        l.y1 = o.y1 + t * (o.y2 - o.y1);
        l.x2 = o.x2 + t * (o.x2 - o.x1);
        l.y2 = o.y2 + t * (o.y2 - o.y1);
        break;
      }
    }
    index.Moved(line, before);
  }
};

TEST_P(CollinearIndexTest, AnswersAsTheScansBeforeAndAfterMoves) {
  for (bool huge : {false, true}) {
    lines.Clear();
    Fill(160, huge);
    CWeldBandLayout bands(lines);
    Snapshot(bands);
    CCollinearIndex index;
    ASSERT_TRUE(index.Build(lines, bands, kMargin));
    ExpectSameAnswers(index, bands, true);
    for (int round = 0; round < 6; ++round) {
      for (int k = 0; k < 8; ++k) MoveOne(index);
      ExpectSameAnswers(index, bands, true);
    }
  }
}

TEST_P(CollinearIndexTest, AnUnsortedIndexStillAnswersTheScansThatNeedNoOrder) {
  Fill(120, false);
  // Two entries swapped: the keys no longer ascend.
  CXSLArray& sweep = lines.Sweep();
  std::swap(sweep[3], sweep[sweep.GetCount() - 4]);
  CWeldBandLayout bands(lines);
  Snapshot(bands);
  CCollinearIndex index;
  ASSERT_FALSE(index.Build(lines, bands, kMargin));
  ExpectSameAnswers(index, bands, false);
  for (int k = 0; k < 20; ++k) MoveOne(index);
  ExpectSameAnswers(index, bands, false);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CollinearIndexTest, ::testing::Values(1, 2, 3, 4));

// Two squares sharing part of an edge: the later of the two edges in sweep
// order is moved off the other by the first offset, 154, to its left, and
// the ends of its neighbours follow; searched through the index or, with
// the index's keys stale, through the bands.
TEST(CoincidentAdjustment, MovesTheLaterSharedEdgeOffByTheFirstOffset) {
  for (bool stale : {false, true}) {
    CWeldContext context;
    CLinesList lines(context);
    int squares[2][4][2] = {{{0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}},
                            {{1500, 1000}, {500, 1000}, {500, 2000}, {1500, 2000}}};
    for (auto& square : squares) {
      for (int k = 0; k < 4; ++k) {
        auto& a = square[k];
        auto& b = square[(k + 1) % 4];
        CLineRec r = Rec(a[0], a[1], b[0], b[1]);
        if (k == 0) r.flags = LR_LOOPSTART | LR_SPLITSTART;
        lines.AddLine(r);
      }
    }
    lines.CloseLoops();
    lines.SortSweep();
    if (stale) {
      // A key off its line's smaller x, order unchanged.
      CXSLArray& sweep = lines.Sweep();
      for (int p = 0; p < sweep.GetCount(); ++p) {
        if (sweep[p].index == 6) --sweep[p].key;
      }
    }
    lines.AdjustCoincident();
    // Square one untouched; square two's edge from (1500, 1000) to (500,
    // 1000) is moved down, its neighbours' ends with it.
    int expected[8][4] = {{0, 1000, 1000, 1000},   {1000, 1000, 1000, 0},  {1000, 0, 0, 0},
                          {0, 0, 0, 1000},         {1500, 846, 500, 846},  {500, 846, 500, 2000},
                          {500, 2000, 1500, 2000}, {1500, 2000, 1500, 846}};
    ASSERT_EQ(lines.GetCount(), 8);
    for (int l = 0; l < 8; ++l) {
      const CLineRec& r = lines.Line(l);
      EXPECT_EQ((std::vector<int>{r.x1, r.y1, r.x2, r.y2}),
                (std::vector<int>(std::begin(expected[l]), std::end(expected[l]))))
          << "line " << l << (stale ? " (stale keys)" : "");
    }
    EXPECT_EQ(context.offsetCounter, 1);
  }
}

}  // namespace
