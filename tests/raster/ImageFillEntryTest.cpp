// The image-fill library's images in the raster engine: the working image
// derived from the full-size file (at most 1000 pixels on the longer side)
// and saved, a missing working file made again without a message, a
// failed load reported by a box until the user says No, then traced; the
// cache's bound and its one report per file; and a library image fill
// drawn by the fill dispatch as tiles, or in the graphic's colour when its
// picture is missing.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"
#include "platform/dialogs/MessageBox.h"
#include "raster/fills/ImageFillCache.h"
#include "raster/fills/ImageFillEntry.h"
#include "services/settings/GlobalSettings.h"
#include "tests/raster/ShapeFillScene.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class ImageFillEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Globals.ImageFillsPath;
    root = FreshTestFolder("imagefill");
    Globals.ImageFillsPath = root.string();
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetImageFillErrorsShown(true);
    ImageFillCache::Get().Free();
    theImageFillLibrary.Clear();
  }
  void TearDown() override {
    ImageFillCache::Get().Free();
    theImageFillLibrary.Clear();
    SetImageFillErrorsShown(true);
    MessageBoxScript::Clear();
    Globals.ImageFillsPath = saved_;
  }
  // A picture of the size in one colour (ARGB), saved as PNG in the root.
  std::string Picture(const char* name, int w, int h, QRgb colour = 0xFF3080C0u) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    const fs::path path = root / name;
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    return path.string();
  }
  fs::path root;
  std::string saved_;
};

}  // namespace

TEST_F(ImageFillEntryTest, WorkingImageSizes) {
  const struct {
    int w, h, ww, wh;
  } cases[] = {{3000, 2000, 1000, 666}, {1000, 400, 1000, 400}, {400, 4000, 100, 1000}};
  for (const auto& c : cases) {
    ImageFillEntry entry(Picture("big.png", c.w, c.h));
    ASSERT_TRUE(entry.DeriveWorkingImage(false));
    EXPECT_EQ(entry.GetWorkingImage()->GetWidth(), c.ww) << c.w << "x" << c.h;
    EXPECT_EQ(entry.GetWorkingImage()->GetHeight(), c.wh) << c.w << "x" << c.h;
    // Not saved.
    EXPECT_FALSE(fs::exists(entry.GetWorkingPath()));
  }
  EXPECT_EQ(ImageFillEntry("").GetWorkingPath(), (root / "Working" / ".png").string());
}

TEST_F(ImageFillEntryTest, MissingWorkingFileIsMadeAgainSilently) {
  ImageFillEntry entry(Picture("tile.png", 40, 20));
  EXPECT_EQ(entry.GetWorkingPath(), (root / "Working" / "tile.png.png").string());
  entry.LoadWorkingFile();
  ASSERT_NE(entry.GetWorkingImage(), nullptr);
  EXPECT_NE(entry.GetWorkingImage()->GetSurface(), nullptr);
  EXPECT_EQ(entry.GetWorkingImage()->GetWidth(), 40);
  EXPECT_TRUE(fs::exists(entry.GetWorkingPath()));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  // The saved working file is read next time, even without the original.
  fs::remove(root / "tile.png");
  entry.LoadWorkingFile();
  EXPECT_EQ(entry.GetWorkingImage()->GetHeight(), 20);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(ImageFillEntryTest, FailuresAskThenTraceAfterNo) {
  ImageFillEntry entry((root / "absent.png").string());
  MessageBoxScript::Push(IDNO);
  entry.LoadWorkingFile();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  const std::string text = MessageBoxScript::Shown()[0].text;
  EXPECT_NE(text.find("LoadWorkingFile(" + entry.GetWorkingPath() + "): File not found"),
            std::string::npos);
  EXPECT_NE(text.find("Do you want to continue seeing errors?"), std::string::npos);
  EXPECT_FALSE(AreImageFillErrorsShown());
  entry.LoadFullsizeFile();
  EXPECT_EQ(entry.GetFullsizeImage(), nullptr);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  // An unreadable file reports the decoder's reason.
  SetImageFillErrorsShown(true);
  std::FILE* f = std::fopen((root / "bad.png").string().c_str(), "wb");
  std::fputs("not an image", f);
  std::fclose(f);
  ImageFillEntry bad((root / "bad.png").string());
  bad.LoadFullsizeFile();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_NE(MessageBoxScript::Shown()[1].text.find("LoadFullsizeFile("), std::string::npos);
  EXPECT_EQ(bad.GetLastError(), LEAD_ERROR_FILE_FORMAT);
}

TEST_F(ImageFillEntryTest, CacheReportsOncePerFileAndIsBounded) {
  ImageFillCache& cache = ImageFillCache::Get();
  const std::string absent = (root / "absent.png").string();
  for (int paint = 0; paint < 3; ++paint) EXPECT_EQ(cache.Image(absent, false), nullptr);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  const std::string present = Picture("tile.png", 8, 8);
  EXPECT_NE(cache.Image(present, false), nullptr);
  EXPECT_NE(cache.Image(present, true), nullptr);
  for (std::size_t i = 0; i < ImageFillCache::kMaxEntries + 4; ++i)
    cache.Image((root / ("other" + std::to_string(i))).string(), false);
  EXPECT_EQ(cache.Count(), ImageFillCache::kMaxEntries);
  // Freed: a file that failed is tried (and reported) again.
  cache.Free();
  EXPECT_EQ(cache.Count(), 0u);
  MessageBoxScript::Clear();
  SetImageFillErrorsShown(true);
  cache.Image(absent, false);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
}

TEST_F(ImageFillEntryTest, TheDispatchTilesThePictureOrFillsTheColour) {
  // A 40 x 20 square (device rows 28 to 48) with a 10 x 10 picture of two
  // halves: tiles 20 device pixels high (20 / (10 - 2) x 0.8).
  QImage halves(10, 10, QImage::Format_ARGB32);
  halves.fill(0xFFFF0000u);
  for (int y = 0; y < 10; ++y)
    for (int x = 5; x < 10; ++x) halves.setPixel(x, y, 0xFF0000FFu);
  ASSERT_TRUE(halves.save(QString::fromStdString((root / "halves.png").string()), "PNG"));
  auto draw = [&](const char* tile, float scale = 0.8f, float turn = 0, double hue = 0) {
    auto scene = std::make_unique<ShapeFillScene>(64, 48);
    // Placed about its centre (30, 10), so that a half turn keeps it there.
    scene->g.Rotation = turn;
    scene->g.Org = FPOINT(30, 10);
    scene->Rect(-20, -10, 40, 20);
    delete scene->g.Blender;  // the one Create made
    scene->g.Blender = new CBlender;
    scene->g.Blender->SetTileImage(tile, ".");
    scene->g.Blender->ImageScale = scale;
    scene->g.Blender->FileSettings.TilingLevelHue = hue;
    scene->g.FillColor = CColor6(nullptr, nullptr, RGB(0, 200, 0));
    scene->Prepare();
    scene->engine.UpdateFeatherMask(&scene->g, RGB(0, 200, 0), scene->surface,
                                    RECT{0, 0, 64, 48}, 0);
    return scene;
  };
  {
    auto scene = draw("halves.png");
    // Tiles of 20 x 20 from the square's left edge: red then blue halves
    // (an opaque 255 mixes into 254).
    EXPECT_EQ(scene->At(12, 38) & 0xFFFFFFu, 0xFE0000u);
    EXPECT_EQ(scene->At(26, 38) & 0xFFFFFFu, 0x0000FEu);
    EXPECT_EQ(scene->At(32, 38) & 0xFFFFFFu, 0xFE0000u);
    EXPECT_EQ(scene->At(5, 38), 0xFF000000u);  // outside the square
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
  }
  {
    // Tiling levels: hue 120 turns the red half green and the blue half
    // red, on the screen from the library picture's copy with those levels.
    auto scene = draw("halves.png", 0.8f, 0, 120);
    const unsigned left = scene->At(12, 38), right = scene->At(26, 38);
    EXPECT_GT((left >> 8) & 0xFF, 200u) << std::hex << left;
    EXPECT_LT((left >> 16) & 0xFF, 60u) << std::hex << left;
    EXPECT_GT((right >> 16) & 0xFF, 200u) << std::hex << right;
    EXPECT_LT(right & 0xFF, 60u) << std::hex << right;
    CTiledImage* entry = theImageFillLibrary.FindEntry("halves.png", ".");
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->FindModImage(false, 120, 0, 0), nullptr);
    // Drawn again with other levels, the copy of the first ones goes.
    scene->g.Blender->FileSettings.TilingLevelHue = 240;
    scene->g.FreeGraphicRasterCache();
    scene->Prepare();
    scene->engine.UpdateFeatherMask(&scene->g, RGB(0, 200, 0), scene->surface,
                                    RECT{0, 0, 64, 48}, 0);
    EXPECT_EQ(entry->FindModImage(false, 120, 0, 0), nullptr);
    EXPECT_NE(entry->FindModImage(false, 240, 0, 0), nullptr);
    EXPECT_GT(scene->At(12, 38) & 0xFF, 200u) << std::hex << scene->At(12, 38);
  }
  {
    // Tiles of 15 pixels: from the square's left edge (10) unturned; turned
    // half round, from its right edge (50), as the standard engine tiles.
    auto upright = draw("halves.png", 0.6f);
    EXPECT_EQ(upright->At(15, 38) & 0xFFFFFFu, 0xFE0000u);
    EXPECT_EQ(upright->At(20, 38) & 0xFFFFFFu, 0x0000FEu);
    auto turned = draw("halves.png", 0.6f, 3.1415927f);
    EXPECT_EQ(turned->At(15, 38) & 0xFFFFFFu, 0x0000FEu);
    EXPECT_EQ(turned->At(22, 38) & 0xFFFFFFu, 0xFE0000u);
  }
  {
    // The graphic's raster cache freed: the picture is read again (here
    // made again from a changed full-size file).
    Picture("halves.png", 10, 10, 0xFF00FF00u);
    fs::remove_all(root / "Working");
    auto scene = draw("halves.png");
    EXPECT_EQ(scene->At(12, 38) & 0xFFFFFFu, 0xFE0000u);  // still the cached picture
    scene->g.FreeGraphicRasterCache();
    scene->Prepare();
    scene->engine.UpdateFeatherMask(&scene->g, RGB(0, 200, 0), scene->surface,
                                    RECT{0, 0, 64, 48}, 0);
    EXPECT_EQ(scene->At(12, 38) & 0xFFFFFFu, 0x00FE00u);
    EXPECT_EQ(scene->At(26, 38) & 0xFFFFFFu, 0x00FE00u);
  }
  {
    auto scene = draw("missing.png");
    EXPECT_NEAR(static_cast<int>((scene->At(30, 38) >> 8) & 0xFF), 200, 1);
    auto again = draw("missing.png");
    // Freeing the raster cache does not report the missing file again.
    again->g.FreeGraphicRasterCache();
    auto third = draw("missing.png");
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  }
  {
    // A library picture that cannot be read, drawn with levels, is
    // reported as a missing one is: not again at every drawing.
    std::ofstream(root / "bad.png") << "not a picture";
    theImageFillLibrary.Clear();
    draw("bad.png", 0.8f, 0, 120);
    const std::size_t shown = MessageBoxScript::Shown().size();
    EXPECT_GE(shown, 1u);
    for (int i = 0; i < 3; ++i) draw("bad.png", 0.8f, 0, 120);
    EXPECT_EQ(MessageBoxScript::Shown().size(), shown);
  }
}
