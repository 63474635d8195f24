// The radar LED placement: the cell grid of a small bitmap with its edges
// and coverage rule, and the module stepping through an "L" and an "O"
// (a square ring): modules wholly inside the letter, none overlapping another,
// the first ones a step inside the outline and a wire's length apart.
#include "ledtools/freehand/RadarLEDProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// The polygon closed clockwise (normals into the letter) on the list.
void AddLoop(VECLIST& list, const std::vector<FPOINT>& points) {
  list.AddVec(Start(points[0].x, points[0].y));
  for (std::size_t i = 1; i < points.size(); ++i) list.AddVec(Line(points[i].x, points[i].y));
  list.AddVec(Line(points[0].x, points[0].y, VT_END));
}

// An "L" 6 high, its stroke 1.5 wide, the foot 4 long; clockwise.
void AddL(VECLIST& list) {
  AddLoop(list, {{0, 0}, {0, 6}, {1.5f, 6}, {1.5f, 1.5f}, {4, 1.5f}, {4, 0}});
}

// The same "L" run counter-clockwise: its nodes' directions point out
// until they are turned.
void AddLBackwards(VECLIST& list) {
  AddLoop(list, {{0, 0}, {4, 0}, {4, 1.5f}, {1.5f, 1.5f}, {1.5f, 6}, {0, 6}});
}

// A square "O" 6 wide, its ring 1.5 wide: the outside clockwise, the
// hole counter-clockwise, so every normal points into the ring.
void AddO(VECLIST& list) {
  AddLoop(list, {{0, 0}, {0, 6}, {6, 6}, {6, 0}});
  AddLoop(list, {{1.5f, 1.5f}, {4.5f, 1.5f}, {4.5f, 4.5f}, {1.5f, 4.5f}});
}

CLEDModule TestModule() {
  CLEDModule m;
  m.Length = 0.5f;
  m.Width = 0.25f;
  m.Max_Center_To_Center = 0.8f;
  return m;
}

struct Fill {
  CGraphic letter;
  CRadarLEDProcessor radar;
  explicit Fill(void (*shape)(VECLIST&)) {
    letter.Create(nullptr, nullptr, false);
    shape(*letter.Vecs);
    letter.RecalcBoundsDefault();
    const CLEDModule module = TestModule();
    radar.m_ScanLimit = 150;
    radar.Init(&letter, &module, 0.3f, false);
    radar.OrientNodesInward();
    radar.m_pEditor = nullptr;
    radar.PlaceAllModules();
  }
  ~Fill() { letter.Delete(); }
};

}  // namespace

TEST(RadarCellGridTest, CellsEdgesAndCoverage) {
  // A 6 x 4 block of black pixels in a white 8 x 6 bitmap over 8 x 6 units.
  CLeadBitmap bitmap;
  ASSERT_EQ(bitmap.Create(8, 6, 32), LEAD_SUCCESS);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      bitmap.SetPixel(x, y, (x >= 1 && x <= 6 && y >= 1 && y <= 4) ? 0xFF000000u : 0xFFFFFFFFu);
  FRECT bounds;
  bounds.InitLBRT(10, 20, 18, 26);
  CRadarLEDProcessor radar;
  radar.m_pEditor = nullptr;
  RadarCellGrid& grid = radar.m_Grid;
  grid.BuildFromPixels(bitmap, bounds);
  ASSERT_EQ(grid.cells.size(), 1u + 24);
  EXPECT_FLOAT_EQ(grid.pixelsPerUnit, 1);
  RadarCell cell;
  ASSERT_TRUE(grid.GetCell(1, 1, &cell)) << "row 1 from the bottom is bitmap row 4";
  EXPECT_FLOAT_EQ(cell.x, 1.5f);
  EXPECT_FLOAT_EQ(cell.y, 1.5f);
  EXPECT_FALSE(grid.GetCell(0, 0, &cell)) << "a white pixel";
  EXPECT_FALSE(grid.GetCell(8, 1, &cell)) << "outside the grid";
  EXPECT_FALSE(grid.GetCell(-1, 1, &cell));

  CMagNodeArray nodes;
  nodes.push_back(MagNode(11, 21));
  nodes.back().n = 1.0;
  grid.FindEdges(0.1f, nodes);
  int edges = 0;
  for (std::size_t i = 1; i < grid.cells.size(); ++i) edges += grid.cells[i].IsEdge();
  EXPECT_EQ(edges, 16) << "the block's rim";
  ASSERT_TRUE(grid.GetCell(1, 1, &cell));
  EXPECT_DOUBLE_EQ(cell.direction, 1.0);
  EXPECT_FLOAT_EQ(cell.px, 1);

  // Coverage: a disc raises the cells within its radius, and no second
  // disc fits on a taken cell.
  ASSERT_TRUE(radar.CanPlaceAt(grid.cells[10], 1.5f, 0.97f));
  radar.ApplyCoverage(FPOINT(grid.cells[10].x, grid.cells[10].y), 1.5f);
  EXPECT_FLOAT_EQ(grid.cells[10].coverage, 1);
  EXPECT_FALSE(radar.CanPlaceAt(grid.cells[11], 1.5f, 0.97f)) << "the disc's centre is in reach";
  // Mask 0 keeps the coverage; a mask starts from zero.
  radar.FillByCoverage(1.5f, 0, false);
  EXPECT_FLOAT_EQ(grid.cells[10].coverage, 1);
  grid.cells[10].flags &= ~kCellInline;
  radar.FillByCoverage(1.5f, kCellInline, false);
  EXPECT_FLOAT_EQ(grid.cells[10].coverage, 0) << "no inline cells: nothing placed after the reset";
  // Repeating ends at the bound of the letter's area (24) over the disc's
  // (pi): at most 9 discs.
  const int discs = radar.FillByCoverage(1.0f, 0, true);
  EXPECT_GT(discs, 0);
  EXPECT_LE(discs, 9);
}

TEST(RadarLEDProcessorTest, RadarFillOfAnLAndAnO) {
  struct Case {
    const char* name;
    void (*shape)(VECLIST&);
    bool upTheLeftWall;  // the walk starts up the left wall at x 0.3
  } cases[] = {{"L", &AddL, true}, {"O", &AddO, true}, {"L backwards", &AddLBackwards, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill fill(c.shape);
    const std::vector<CLEDModule>& placed = fill.radar.m_PlacedModules;
    ASSERT_GE(placed.size(), 8u);
    EXPECT_TRUE(placed.front().IsRunStart());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      SCOPED_TRACE(i);
      FPOINT corners[4];
      ASSERT_TRUE(placed[i].GetScaledCorners(1, 1, corners));
      for (const FPOINT& at : corners)
        EXPECT_TRUE(fill.letter.Vecs->IsPointInside(at.x, at.y)) << at.x << "," << at.y;
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(placed[i].Overlaps(placed[j], 1, 1)) << "with module " << j;
    }
    if (!c.upTheLeftWall) continue;
    // The first module stands the spacing (0.3) in from the left wall,
    // along it; the next ones follow up the wall, about a wire apart
    // (0.96 of 0.99 of the 0.8 spacing at the least).
    // Nodes stand every 0.024 (0.004 of the height 6) up the wall. The
    // first module waits for the first node whose radar (its 150 nearest
    // nodes) reaches the far wall, which starts at y 1.5: y 0.888 in the L,
    // 0.912 in the O (whose far corner draws nodes of its own); each next one is the first node at
    // least 0.96 x 0.99 x 0.8 (0.760) on, where the wire fits at once: 32 nodes (0.768) on.
    const float first = c.shape == &AddL ? 0.888f : 0.912f;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(placed[i].y, first + 0.768f * i, 2e-3) << i;
    EXPECT_NEAR(placed[0].x, 0.3f, 1e-3);
    EXPECT_NEAR(placed[0].GetAngle(), kHalfPi, 1e-3);
    for (int i = 1; i < 3; ++i) {
      EXPECT_NEAR(placed[i].x, 0.3f, 1e-3) << i;
      const double gap = placed[i].GetCenter().DistanceTo(placed[i - 1].GetCenter());
      EXPECT_GE(gap, 0.96 * 0.99 * 0.8 - 1e-4) << i;
      EXPECT_LE(gap, 0.8 + 1e-4) << i;
    }
  }
}
