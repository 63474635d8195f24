#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FNSCache.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/FontPreviewWindow.h"
#include "text/fonts/TrueTypeFont.h"

namespace {

namespace fs = std::filesystem;

// Set bits (white) and clear bits (ink) among the picture's used bits.
struct Ink {
  int white = 0, black = 0;
};

Ink CountInk(const FNS& record) {
  Ink ink;
  const BITMAP& bm = record.Bitmap;
  for (int y = 0; y < bm.bmHeight; ++y)
    for (int x = 0; x < bm.bmWidth; ++x) {
      const std::uint8_t byte = record.Bits[y * bm.bmWidthBytes + x / 8];
      ((byte >> (7 - x % 8)) & 1 ? ink.white : ink.black)++;
    }
  return ink;
}

class FontSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(TempPath(std::string("snap-") + info->name()));
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "Fonts");
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  root_ / "Fonts" / "HELVM.FNT");
    manager_ =
        std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    manager_->Reload(0);
    CTextEngine::Instance().SetFontManager(manager_.get());
  }
  void TearDown() override { CTextEngine::Instance().SetFontManager(nullptr); }
  std::string FixtureTrueType() {
    for (std::size_t i = 0; i < manager_->GetTrueTypeCache().Count(); ++i) {
      const CPTT& p = manager_->GetTrueTypeCache()[i];
      if (std::strstr(p.DisplayName, "Smallcap")) return p.FileName;
    }
    return {};
  }
  fs::path root_;
  std::unique_ptr<CFontManager> manager_;
};

// The native font's picture is s high and the next multiple of 16 above s
// wide, 1 bit per pixel in word-aligned rows, with ink and paper.
TEST_F(FontSnapshotTest, ANativeFontSnapshotHasItsSizeAndInk) {
  const struct {
    int size, width, height, rowBytes;
  } cases[] = {{0, 64, 50, 8}, {64, 80, 64, 10}, {20, 32, 20, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    ASSERT_TRUE(manager_->CacheSnapshot("HELVM.FNT", c.size, "Ag"));
    FNS record;
    ASSERT_TRUE(manager_->GetSnapshotCache().Find("HELVM.FNT", record));
    EXPECT_EQ(record.Bitmap.bmWidth, c.width);
    EXPECT_EQ(record.Bitmap.bmHeight, c.height);
    EXPECT_EQ(record.Bitmap.bmWidthBytes, c.rowBytes);
    EXPECT_EQ(record.Bitmap.bmPlanes, 1);
    EXPECT_EQ(record.Bitmap.bmBitsPixel, 1);
    ASSERT_TRUE(record.HasBits());
    const Ink ink = CountInk(record);
    EXPECT_GT(ink.black, c.width * c.height / 20);
    EXPECT_GT(ink.white, c.width * c.height / 4);
  }
  EXPECT_EQ(manager_->GetSnapshotCache().Count(), 1u);  // replaced, not added
  EXPECT_STRNE(static_cast<const char*>(manager_->GetSnapshotCache()[0].DisplayName), "");
}

TEST_F(FontSnapshotTest, ATrueTypeFixtureFontSnapshotHasInk) {
  const std::string proxy = FixtureTrueType();
  ASSERT_FALSE(proxy.empty());
  ASSERT_TRUE(manager_->CacheSnapshot(proxy.c_str(), 40, "AVX"));
  FNS record;
  ASSERT_TRUE(manager_->GetSnapshotCache().Find(proxy.c_str(), record));
  EXPECT_EQ(record.Bitmap.bmHeight, 40);
  EXPECT_EQ(record.Bitmap.bmBitsPixel, 1);
  EXPECT_EQ(record.Bitmap.bmWidthBytes, (record.Bitmap.bmWidth + 15) / 16 * 2);
  ASSERT_TRUE(record.HasBits());
  const Ink ink = CountInk(record);
  EXPECT_GT(ink.black, 0);
  EXPECT_GT(ink.white, 0);

  // Without a sample text the snapshot shows the font's title, its face
  // name, as the font lists draw it.
  ASSERT_TRUE(manager_->CacheSnapshot(proxy.c_str(), 0, nullptr));
  ASSERT_TRUE(manager_->GetSnapshotCache().Find(proxy.c_str(), record));
  auto* font = dynamic_cast<CTrueTypeFont*>(manager_->GetFont(proxy.c_str(), true));
  ASSERT_NE(font, nullptr);
  EXPECT_STREQ(record.DisplayName, font->GetFaceName().c_str());
  EXPECT_GT(record.Bitmap.bmWidth, 50);
  ASSERT_TRUE(record.HasBits());
  EXPECT_GT(CountInk(record).black, 50);
}

// The snapshots made in a run are written to the font folder's FNS.DAT
// when asked (at exit) and come back in the next run; a run that made none
// writes nothing.
TEST_F(FontSnapshotTest, SnapshotsMadeInARunAreSavedForTheNext) {
  const fs::path file = root_ / "Fonts" / "FNS.DAT";
  auto run = [&] {
    auto fonts =
        std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    fonts->Reload(CFontManager::kReadCaches);
    return fonts;
  };
  auto first = run();
  EXPECT_TRUE(first->SaveSnapshotCache());
  EXPECT_FALSE(fs::exists(file));
  ASSERT_TRUE(first->CacheSnapshot("HELVM.FNT", 40, "Ag"));
  EXPECT_TRUE(first->SaveSnapshotCache());
  ASSERT_TRUE(fs::exists(file));
  FNS record;
  EXPECT_TRUE(run()->GetSnapshotCache().Find("HELVM.FNT", record));
  EXPECT_EQ(record.Bitmap.bmHeight, 40);
}

// 10000 bytes or more: the header is kept, the bits are not.
TEST_F(FontSnapshotTest, ALargeSnapshotIsCachedWithoutBits) {
  ASSERT_TRUE(manager_->CacheSnapshot("HELVM.FNT", 300, "Big"));
  FNS record;
  ASSERT_TRUE(manager_->GetSnapshotCache().Find("HELVM.FNT", record));
  EXPECT_EQ(record.Bitmap.bmWidth, 304);
  EXPECT_EQ(record.Bitmap.bmHeight, 300);
  EXPECT_FALSE(record.HasBits());
  for (std::uint8_t b : record.Bits) ASSERT_EQ(b, 0);
  // A font that cannot be opened gives no record.
  EXPECT_FALSE(manager_->CacheSnapshot("NONE.FNT", 50, "x"));
  EXPECT_FALSE(manager_->GetSnapshotCache().Find("NONE.FNT", record));
}

}  // namespace

// Where the preview window draws a snapshot: half its size, or the window's
// width less 2 with the snapshot's proportions in a window narrower than
// that; across in the middle, down half the snapshot's height above the
// middle (the height the window's width gives it when narrower).
TEST(FontPreviewPlace, HalfTheSnapshotOrTheNarrowWindowsWidthLessTwo) {
  struct Case {
    int W, H, w, h;
    RECT place;
  } cases[] = {
      // Wide enough: 200 x 50 drawn at 100 x 25, 150 - 50 across, 60 - 25 down.
      {300, 120, 200, 50, {100, 35, 200, 60}},
      // Narrower than the snapshot, not than its half: the half size, down
      // by half of 160 x 0.25 = 40.
      {160, 120, 200, 50, {30, 40, 130, 65}},
      // Narrower than the half: 78 wide and 19 high, down by 80 x 0.25 / 2.
      {80, 120, 200, 50, {1, 50, 79, 69}},
  };
  for (const Case& c : cases) {
    const RECT got = CFontPreviewWindow::PicturePlace(c.W, c.H, c.w, c.h);
    EXPECT_EQ(got.left, c.place.left) << c.W;
    EXPECT_EQ(got.top, c.place.top) << c.W;
    EXPECT_EQ(got.right, c.place.right) << c.W;
    EXPECT_EQ(got.bottom, c.place.bottom) << c.W;
  }
  const RECT none = CFontPreviewWindow::PicturePlace(100, 100, 0, 0);
  EXPECT_EQ(none.right - none.left, 0);
}
