// The GDI renderer of the output protocol: its one brush, a filled path on
// its bitmap, and the ".LGS" thumbnails it saves and loads.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "render/GDIRenderer.h"
#include "tests/support/TestFolder.h"

namespace {

COLORREF Pixel(CGDIRenderer& renderer, int x, int y) {
  return GetPixel(renderer.GetDrawingDC(), x, y) & 0x00FFFFFF;
}

TEST(GDIRendererTest, SecondColourReplacesAndDeletesTheFirstBrush) {
  CGDIRenderer renderer;
  ASSERT_TRUE(renderer.Prepare(20, 20, nullptr));
  const int before = GdiLiveObjectCounts().brushes;
  renderer.SetRGBColor(RGB(255, 0, 0));
  renderer.SetRGBColor(RGB(0, 0, 255));
  HBRUSH second = renderer.GetBrush();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetCurrentObject(renderer.GetDrawingDC(), OBJ_BRUSH), second);
  // One brush of the driver lives: the first one was deleted.
  EXPECT_EQ(GdiLiveObjectCounts().brushes, before + 1);
}

TEST(GDIRendererTest, FillsAPathInTheCurrentColour) {
  CGDIRenderer renderer;
  ASSERT_TRUE(renderer.Prepare(20, 20, nullptr));
  EXPECT_EQ(Pixel(renderer, 10, 10), RGB(255, 255, 255));
  renderer.SetRGBColor(RGB(0, 128, 0));
  renderer.BeginPath();
  renderer.MoveTo(2, 2);
  renderer.LineTo(18, 2);
  renderer.LineTo(18, 18);
  renderer.LineTo(2, 18);
  renderer.ClosePath();
  renderer.EndPath();
  renderer.Fill();
  EXPECT_EQ(Pixel(renderer, 10, 10), RGB(0, 128, 0));
  EXPECT_EQ(Pixel(renderer, 0, 0), RGB(255, 255, 255));
}

class GDIRendererThumbnailTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = FreshTestFolder("lgs").string(); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string Logo() const { return (std::filesystem::path(folder) / "star.lgo").string(); }
  std::string folder;
};

TEST_F(GDIRendererThumbnailTest, SavedThumbnailLoadsAtItsSizeOnly) {
  EXPECT_EQ(CGDIRenderer::ThumbnailPath("/a/b/star.lgo"), "/a/b/star.LGS");
  CGDIRenderer renderer;
  EXPECT_EQ(renderer.LoadThumbnail(Logo(), 16, 8, nullptr), 0);  // none yet
  ASSERT_TRUE(renderer.Prepare(16, 8, nullptr));
  renderer.SetRGBColor(RGB(0, 0, 0));
  renderer.Rectangle(0, 0, 8, 8);
  ASSERT_TRUE(renderer.SaveThumbnail(Logo()));

  CGDIRenderer again;
  EXPECT_EQ(again.LoadThumbnail(Logo(), 16, 8, nullptr), 1);
  EXPECT_EQ(Pixel(again, 4, 4), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(again, 12, 4), RGB(255, 255, 255));
  // Another size does not load: the caller draws the logo again.
  CGDIRenderer other;
  EXPECT_EQ(other.LoadThumbnail(Logo(), 32, 16, nullptr), 0);
}

TEST_F(GDIRendererThumbnailTest, ReaderChecksEverySizeAgainstTheLength) {
  CGDIRenderer renderer;
  ASSERT_TRUE(renderer.Prepare(4, 4, nullptr));
  ASSERT_TRUE(renderer.SaveThumbnail(Logo()));
  std::ifstream in(CGDIRenderer::ThumbnailPath(Logo()), std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  LogoThumbnailPixels picture;
  ASSERT_TRUE(ReadLogoThumbnail(bytes.data(), bytes.size(), picture));
  EXPECT_EQ(picture.width, 4);
  EXPECT_EQ(picture.height, 4);
  // Cut short, or with a height the rows do not fill, it is refused.
  EXPECT_FALSE(ReadLogoThumbnail(bytes.data(), bytes.size() - 1, picture));
  std::vector<std::uint8_t> tall = bytes;
  tall[22] = 0xFF;
  tall[23] = 0x7F;
  EXPECT_FALSE(ReadLogoThumbnail(tall.data(), tall.size(), picture));
  std::vector<std::uint8_t> table = bytes;
  table[28] = 8;
  table[10] = 20;  // rows inside the colour table
  EXPECT_FALSE(ReadLogoThumbnail(table.data(), table.size(), picture));
}

}  // namespace
