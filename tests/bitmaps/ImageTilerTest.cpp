// The tile grid of the image tiler: where it starts for each turn of the
// graphic, which tiles are painted on the screen, and the tile pixels.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "bitmaps/blends/ImageTiler.h"
#include "bitmaps/LeadBitmap.h"
#include "render/DIBRenderSurface.h"

namespace {

// Records the tiles instead of painting them.
class RecordingTiler : public CImageTiler {
 public:
  using CImageTiler::CImageTiler;
  int PaintTile(HDC, const RECT& tile, const RECT*) override {
    tiles.push_back(tile);
    return 1;
  }
  std::vector<RECT> tiles;
};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr RECT kArea{0, 0, 100, 100};
constexpr RECT kEverywhere{-1000, -1000, 1000, 1000};

TEST(ImageTiler, GridStartsAtTheCornerTheTurnBringsToTheTopLeft) {
  struct Case {
    float angle;
    RECT first;
    std::size_t count;
  };
  // Tiles of 30, origin (5, 10); the clip (0, 0, 100, 100) grown by 20.
  const Case cases[] = {
      {0.0f, {-25, -20, 5, 10}, 25},        {0.00005f, {-25, -20, 5, 10}, 25},
      {0.005f, {-25, -20, 5, 10}, 25},     // a free angle: from the top left
      {1.5708f, {-40, 95, -10, 125}, 30},  // rows from the bottom upward
      {4.712389f, {120, -35, 150, -5}, 36}, {3.1415927f, {125, 120, 155, 150}, 49},
      {-1.5708f, {-25, -20, 5, 10}, 25},  // negative angles are free
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    RecordingTiler tiler(nullptr, 30, 30, kArea, kArea, 5, 10, c.angle);
    tiler.Tile(nullptr, kEverywhere);
    ASSERT_EQ(tiler.tiles.size(), c.count);
    EXPECT_TRUE(Same(tiler.tiles.front(), c.first))
        << tiler.tiles.front().left << "," << tiler.tiles.front().top;
    for (const RECT& t : tiler.tiles) {
      EXPECT_EQ(t.right - t.left, 30);
      EXPECT_EQ(t.bottom - t.top, 30);
    }
  }
}

TEST(ImageTiler, ScreenPaintsOnlyTilesThatMeetTheVisibleRectangle) {
  RecordingTiler tiler(nullptr, 30, 30, kArea, kArea, 0, 0, 0);
  tiler.Tile(nullptr, kArea);
  // Of the 5 x 5 tiles from (-30, -30) to (120, 120), the first row and
  // column only touch the visible rectangle's edge.
  ASSERT_EQ(tiler.tiles.size(), 16u);
  EXPECT_TRUE(Same(tiler.tiles.front(), RECT{0, 0, 30, 30}));
  EXPECT_TRUE(Same(tiler.tiles.back(), RECT{90, 90, 120, 120}));

  RecordingTiler empty(nullptr, 0, 30, kArea, kArea, 0, 0, 0);
  empty.Tile(nullptr, kEverywhere);
  EXPECT_TRUE(empty.tiles.empty());
}

TEST(ImageTiler, TilesRepeatTheImageClippedToTheVisibleRectangle) {
  CLeadBitmap image;
  ASSERT_EQ(image.Create(2, 1, 32), LEAD_SUCCESS);
  image.SetPixel(0, 0, 0xFFFF0000u);
  image.SetPixel(1, 0, 0xFF0000FFu);
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(40, 10, 0, nullptr));
  surface.FillPixels(0xFFFFFFFF);
  CImageTiler tiler(&image, 10, 10, RECT{0, 0, 40, 10}, RECT{0, 0, 40, 10}, 0, 0, 0);
  tiler.Tile(surface.GetMemDC(), RECT{0, 0, 35, 10});
  const unsigned expected[] = {0xFF0000u, 0x0000FFu, 0xFF0000u, 0x0000FFu,
                               0xFF0000u, 0x0000FFu, 0xFF0000u, 0xFFFFFFu};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(surface.GetPixelPtr(i * 5 + 2, 5)[0] & 0xFFFFFFu, expected[i]) << i;
}

}  // namespace
