// The turbo fill's distance grid: its size, the distances the rays find, the
// bands and their closeness, the chains, the placement order and clearances,
// and the same result with the worker thread as with one thread.
#include "led/channel/turbo/TurboGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "geometry/veclist.h"

namespace {

// A closed square loop from (x, y) of side s, counter-clockwise.
void AddSquare(std::vector<ChannelChord>& chords, float x, float y, float s) {
  const FPOINT p[4] = {FPOINT(x, y), FPOINT(x + s, y), FPOINT(x + s, y + s), FPOINT(x, y + s)};
  for (int k = 0; k < 4; ++k) chords.emplace_back(p[k], p[(k + 1) % 4]);
}

FRECT Box(float left, float bottom, float right, float top) {
  FRECT r;
  r.InitLBRT(left, bottom, right, top);
  return r;
}

TurboModuleValues Module() {
  TurboModuleValues m;
  m.length = 0.4f;
  m.width = 0.2f;
  m.endGap = 0.1f;
  m.edgeGap = 0.5f;
  m.rowStep = 1.0f;
  m.rowTolerance = 0.1f;
  m.firstRowTolerance = 0.1f;
  return m;
}

TEST(TurboGridTest, AUnitSquareAtResolution100Gives100By100CellsWithTheirWallDistances) {
  std::vector<ChannelChord> chords;
  AddSquare(chords, 0, 0, 1);
  CTurboGrid grid;
  grid.Init(Box(0, 0, 1, 1), 100);
  EXPECT_EQ(grid.Columns(), 100);
  EXPECT_EQ(grid.Rows(), 100);
  grid.Analyze(chords, false);
  // The cell at (0.25, 0.5): a quarter from the left wall.
  const TurboCell& cell = grid.At(25, 50);
  EXPECT_TRUE(cell.inside);
  EXPECT_NEAR(cell.distance, 0.25f, 1e-4f);
  EXPECT_NEAR(std::cos(cell.angle), -1.0, 1e-3);
  EXPECT_NEAR(grid.At(50, 50).distance, 0.5f, 1e-3f);
  // The trace's counts: every ray and chord pair of an inside cell is a
  // test, either intersected or skipped; each inside cell met a wall.
  int inside = 0;
  for (int j = 0; j < grid.Rows(); ++j)
    for (int i = 0; i < grid.Columns(); ++i) inside += grid.At(i, j).inside ? 1 : 0;
  const TurboCounts& counts = grid.Counts();
  EXPECT_EQ(counts.tests, static_cast<std::uint64_t>(inside) * chords.size() * 90u);
  EXPECT_EQ(counts.icheck + counts.skip, counts.tests);
  EXPECT_GE(counts.inters, static_cast<std::uint64_t>(inside));
  EXPECT_LE(counts.inters, counts.icheck);
}

TEST(TurboGridTest, BandLinesGiveClosenessAndOnlyCloseCellsStartChains) {
  CTurboGrid grid;
  grid.Init(Box(0, 0, 3, 1), 1);
  ASSERT_EQ(grid.Columns(), 3);
  const TurboModuleValues m = Module();
  grid.At(0, 0).distance = 0.5f;                 // on band 1
  grid.At(1, 0).distance = 0.5f + 0.06f;         // 0.6 of the tolerance off
  grid.At(2, 0).distance = 0.5f + 1.0f + 0.02f;  // band 2, 0.2 off
  grid.MarkBands(m, 1);
  EXPECT_EQ(grid.At(0, 0).flags & kTurboBandMask, 0x1u);
  EXPECT_FLOAT_EQ(grid.At(0, 0).Closeness(), 1);
  EXPECT_NEAR(grid.At(1, 0).Closeness(), 0.4f, 1e-5f);
  EXPECT_EQ(grid.At(2, 0).flags & kTurboBandMask, 0x2u);
  EXPECT_NEAR(grid.At(2, 0).Closeness(), 0.8f, 1e-5f);
  grid.TraceChains();
  // The 0.4 cell neither starts nor continues a chain: two chains of one.
  ASSERT_EQ(grid.Chain().size(), 2u);
  EXPECT_EQ(grid.Chain()[0], &grid.At(0, 0));
  EXPECT_EQ(grid.Chain()[1], &grid.At(2, 0));
  EXPECT_FALSE(grid.At(1, 0).flags & kTurboChain);
}

// A ring: a 4 x 4 square with a 2 x 2 counter, the stroke 1 wide.
struct Ring {
  std::vector<ChannelChord> chords;
  Ring() {
    AddSquare(chords, 0, 0, 4);
    AddSquare(chords, 1, 1, 2);
  }
};

// A cancel from the progress report stops the analysis: Analyze answers
// false (the worker joined); on one thread no column after the cancel is
// analysed.
TEST(TurboGridTest, ACancelStopsTheAnalysisOnEitherThreadCount) {
  Ring ring;
  for (bool worker : {false, true}) {
    SCOPED_TRACE(worker);
    CTurboGrid grid;
    grid.Init(Box(0, 0, 4, 4), 60);
    int reports = 0;
    EXPECT_FALSE(grid.Analyze(ring.chords, worker, [&](int) { return ++reports < 2; }));
    if (worker) continue;
    int analysed = 0;
    for (int i = 0; i < grid.Columns(); ++i) {
      bool any = false;
      for (int j = 0; j < grid.Rows(); ++j) any |= grid.At(i, j).distance > 0;
      analysed += any;
    }
    EXPECT_LE(analysed, 2);
  }
}

TEST(TurboGridTest, TheWorkerThreadGivesTheSameCellsAsOneThread) {
  Ring ring;
  CTurboGrid one;
  CTurboGrid two;
  one.Init(Box(0, 0, 4, 4), 60);
  two.Init(Box(0, 0, 4, 4), 60);
  one.Analyze(ring.chords, false);
  int reported = 0;
  two.Analyze(ring.chords, true, [&](int columns) {
    reported = columns;
    return true;
  });
  EXPECT_EQ(reported, two.Columns());
  for (int j = 0; j < one.Rows(); ++j)
    for (int i = 0; i < one.Columns(); ++i) {
      ASSERT_EQ(one.At(i, j).inside, two.At(i, j).inside) << i << "," << j;
      ASSERT_EQ(one.At(i, j).distance, two.At(i, j).distance) << i << "," << j;
      ASSERT_EQ(one.At(i, j).angle, two.At(i, j).angle) << i << "," << j;
    }
  // The counter is outside the letter.
  EXPECT_FALSE(one.At(30, 30).inside);
  EXPECT_EQ(one.At(30, 30).distance, 0);
}

TEST(TurboGridTest, ModulesGoToBandOneFirstAndKeepClearOfEachOtherInsideTheStroke) {
  Ring ring;
  CTurboGrid grid;
  grid.Init(Box(0, 0, 4, 4), 80);
  grid.Analyze(ring.chords, true);
  TurboModuleValues m = Module();
  m.rowStep = 0.2f;  // band 2 at 0.7 from a wall: outside the 1-wide stroke's middle
  m.rowTolerance = 0.03f;
  m.firstRowTolerance = 0.03f;
  grid.MarkBands(m, 1);
  grid.TraceChains();
  ASSERT_FALSE(grid.Chain().empty());
  int firstBand = 0;
  while (grid.PlaceModule(m, true)) ++firstBand;
  ASSERT_GT(firstBand, 4);
  for (const TurboModule& placed : grid.Modules())
    EXPECT_TRUE(grid.At(placed.i, placed.j).flags & 0x1);
  // Band-1 cells lie half way across the stroke: the ring's middle line.
  for (const TurboModule& placed : grid.Modules()) {
    const FPOINT c = placed.centre;
    const float fromOuter = std::min({c.x, c.y, 4 - c.x, 4 - c.y});
    EXPECT_NEAR(fromOuter, 0.5f, 0.08f) << c.x << "," << c.y;
    EXPECT_FALSE(c.x > 1.05f && c.x < 2.95f && c.y > 1.05f && c.y < 2.95f) << "in the counter";
  }
  // No two clearances hold each other's corners.
  const auto& placed = grid.Modules();
  for (std::size_t a = 0; a < placed.size(); ++a)
    for (std::size_t b = a + 1; b < placed.size(); ++b)
      EXPECT_GT(placed[a].centre.DistanceTo(placed[b].centre), m.width) << a << "," << b;
}

TEST(TurboGridTest, AClearanceOverlappingAPlacedOneAtACornerIsSkipped) {
  // Three band-1 cells in a row, 0.375 apart: the clearance of the module
  // on the first (0.4 long and 0.1 end gap) holds a corner of the second's,
  // the third fits.
  CTurboGrid grid;
  grid.Init(Box(0, 0, 2, 0.125f), 1);
  ASSERT_EQ(grid.Columns(), 16);
  for (int i : {0, 3, 6}) {
    TurboCell& c = grid.At(i, 0);
    c.distance = 0.5f;
    c.angle = -3.14159265358979 / 2;  // the wall below: modules run along x
  }
  grid.MarkBands(Module(), 1);
  grid.TraceChains();
  ASSERT_EQ(grid.Chain().size(), 3u);
  EXPECT_TRUE(grid.PlaceModule(Module(), true));
  EXPECT_TRUE(grid.PlaceModule(Module(), true));
  EXPECT_FALSE(grid.PlaceModule(Module(), true));
  ASSERT_EQ(grid.Modules().size(), 2u);
  EXPECT_EQ(grid.Modules()[0].i, 0);
  EXPECT_EQ(grid.Modules()[1].i, 6);
}

}  // namespace

// The closeness picture without a raster: inside cells black, outside ones
// white, each pixel's red its cell's closeness on a band and 0 elsewhere,
// the grid's top row first; the graphic over the bounds.
TEST(TurboGridBitmapTest, TheClosenessPictureIsRedOnTheBandsOverTheLetterSilhouette) {
  CTurboGrid grid;
  grid.Init(Box(0, 0, 3, 2), 2);
  ASSERT_EQ(grid.Columns(), 3);
  grid.At(0, 0).inside = true;
  grid.At(0, 0).flags = 0x1;
  grid.At(0, 0).deviation = 0;
  grid.At(1, 0).inside = true;
  grid.At(2, 0).inside = true;
  grid.At(2, 0).flags = 0x2;
  grid.At(2, 0).deviation = 0.6f;
  CGraphic picture;
  picture.Create(nullptr, nullptr, false);
  ASSERT_TRUE(grid.MakeCellBitmap(nullptr, picture, Box(10, 20, 13, 22)));
  const CLeadBitmap* bitmap = picture.Blender->GetLeadBitmap();
  ASSERT_NE(bitmap, nullptr);
  ASSERT_EQ(bitmap->GetWidth(), 3);
  ASSERT_EQ(bitmap->GetHeight(), 2);
  // Blue, green, red of each pixel.
  auto bgr = [&](int x, int y) {
    unsigned char row[12];
    bitmap->GetRow(y, row, sizeof row);
    return std::vector<int>{row[4 * x], row[4 * x + 1], row[4 * x + 2]};
  };
  EXPECT_EQ(bgr(0, 1), (std::vector<int>{0, 0, 255}));    // on band 1's line
  EXPECT_EQ(bgr(1, 1), (std::vector<int>{0, 0, 0}));      // inside, no band
  EXPECT_EQ(bgr(2, 1), (std::vector<int>{0, 0, 102}));    // 0.4 close
  EXPECT_EQ(bgr(0, 0), (std::vector<int>{255, 255, 0}));  // outside
  const FRECT r = picture.GetRotatedBounds();
  EXPECT_NEAR(r.left, 10, 1e-3);
  EXPECT_NEAR(r.right, 13, 1e-3);
  EXPECT_NEAR(r.bottom, 20, 1e-3);
  EXPECT_NEAR(r.top, 22, 1e-3);
}
