// The image-fill library: a scan of category folders into one sorted index
// held in memory, thumbnails and working copies in the cache folder made
// once and again only when the picture is newer, look-ups by name and
// category, the category and filtered lists, and embedded pictures that
// survive a rescan.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"
#include "platform/dialogs/MessageBox.h"
#include "raster/fills/ImageFillEntry.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class ImageFillLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Globals.ImageFillsPath;
    root = FreshTestFolder("tiles") / "Tiles";
    fs::create_directories(root);
    Globals.ImageFillsPath = root.string();
    std::error_code error;
    fs::remove_all(GetImageFillCacheFolder(), error);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetImageFillErrorsShown(true);
    theImageFillLibrary.Clear();
  }
  void TearDown() override {
    theImageFillLibrary.Clear();
    MessageBoxScript::Clear();
    Globals.ImageFillsPath = saved_;
  }
  // A picture of the size, one colour, as PNG at root/folder/name.
  fs::path Picture(const std::string& folder, const std::string& name, int w, int h,
                   QRgb colour = 0xFF3080C0u) {
    const fs::path path = root / folder / name;
    fs::create_directories(path.parent_path());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    return path;
  }
  std::map<std::string, fs::file_time_type> ThumbTimes() const {
    std::map<std::string, fs::file_time_type> times;
    for (const auto& entry : fs::recursive_directory_iterator(GetImageFillCacheFolder()))
      if (entry.is_regular_file() && entry.path().parent_path().filename() == "Thumbs")
        times[entry.path().string()] = entry.last_write_time();
    return times;
  }
  fs::path root;
  std::string saved_;
};

}  // namespace

TEST_F(ImageFillLibraryTest, ScanListsCategoriesAndMakesThumbnailsOnce) {
  Picture("Wood", "Oak.png", 40, 20);
  Picture("Wood", "Pine.png", 40, 20);
  Picture("Metal", "Steel.png", 30, 30);
  const fs::path brick = Picture("Brick", "Red.png", 20, 40);
  CImageFillLibrary::Load(".", 0, nullptr, false);
  EXPECT_TRUE(theImageFillLibrary.IsLoaded());
  EXPECT_EQ(theImageFillLibrary.GetCategories(),
            (std::vector<std::string>{"(All)", "Brick", "Metal", "Wood"}));
  ASSERT_EQ(theImageFillLibrary.GetEntries().size(), 4u);
  // Every picture got its thumbnail file, 80 pixels wide.
  const auto first = ThumbTimes();
  ASSERT_EQ(first.size(), 4u);
  const std::string redThumb = GetThumbFilePath("Brick", "Red.png");
  ASSERT_TRUE(first.count(redThumb));
  EXPECT_EQ(QImage(QString::fromStdString(redThumb)).size(), QSize(80, 160));
  // No working copies during a scan.
  EXPECT_FALSE(fs::exists(GetWorkingFilePath("Brick", "Red.png")));

  // A second scan reads the thumbnails and writes nothing.
  CImageFillLibrary::Load(".", 0, nullptr, false);
  EXPECT_EQ(ThumbTimes(), first);
  ASSERT_NE(theImageFillLibrary.FindEntry("Red.png", "Brick"), nullptr);
  EXPECT_NE(theImageFillLibrary.FindEntry("Red.png", "Brick")->GetThumbnail(), nullptr);

  // A picture newer than its thumbnail gets a new one; the others stay.
  Picture("Brick", "Red.png", 40, 40);
  fs::last_write_time(brick, first.at(redThumb) + std::chrono::seconds(5));
  CImageFillLibrary::Load(".", 0, nullptr, false);
  const auto third = ThumbTimes();
  for (const auto& [path, time] : first) {
    if (path == redThumb) {
      EXPECT_NE(third.at(path), time);
    } else {
      EXPECT_EQ(third.at(path), time) << path;
    }
  }
  EXPECT_EQ(QImage(QString::fromStdString(redThumb)).size(), QSize(80, 80));
}

TEST_F(ImageFillLibraryTest, WorkingCopyAndThumbnailSizes) {
  const struct {
    int w, h, ww, wh, tw, th;
  } cases[] = {{4000, 1000, 1000, 250, 80, 20}, {600, 900, 600, 900, 80, 120}};
  for (const auto& c : cases) {
    CLeadBitmap picture;
    ASSERT_EQ(picture.Create(c.w, c.h, 24), LEAD_SUCCESS);
    CTiledImage tile((root / "Wood" / "x.png").string(), 0);
    tile.MakeWorkingAndThumb(picture, true);
    ASSERT_NE(tile.GetWorkingImage(), nullptr);
    EXPECT_EQ(tile.GetWorkingImage()->GetWidth(), c.ww);
    EXPECT_EQ(tile.GetWorkingImage()->GetHeight(), c.wh);
    EXPECT_EQ(tile.GetThumbnail()->GetWidth(), c.tw);
    EXPECT_EQ(tile.GetThumbnail()->GetHeight(), c.th);
    EXPECT_EQ(QImage(QString::fromStdString(GetWorkingFilePath("Wood", "x.png"))).size(),
              QSize(c.ww, c.wh));
    EXPECT_EQ(QImage(QString::fromStdString(GetThumbFilePath("Wood", "x.png"))).size(),
              QSize(c.tw, c.th));
  }
}

TEST_F(ImageFillLibraryTest, ImageFileTypesAndCategories) {
  const struct {
    const char* name;
    bool taken;
  } types[] = {{"a.tif", true},   {"a.jpg", true},   {"a.PNG", true},  {"a.BMP", true},
               {"a.jpeg", false}, {"a.tiff", false}, {"a.gif", false}, {"a", false}};
  for (const auto& t : types)
    EXPECT_EQ(CImageFillLibrary::IsImageFileType(t.name), t.taken) << t.name;
  EXPECT_EQ(TiledImageCategory("/lib/Tiles/Wood/Oak.JPG"), "Wood");
  EXPECT_EQ(TiledImageCategory("/lib/Tiles/Oak.JPG"), "Tiles");
  EXPECT_EQ(TiledImageCategory("/data/tilescache/Oak.JPG"), ".");
  const CTiledImage oak("/lib/Tiles/Wood/Oak.JPG", 7);
  EXPECT_EQ(GetThumbFilePath("Wood", "Oak.JPG"),
            (fs::path(GetImageFillCacheFolder()) / "Wood" / "Thumbs" / "Oak.JPG.png").string());
}

TEST_F(ImageFillLibraryTest, LookUpsFoldersAndFilteredLists) {
  Picture("Wood", "Oak.png", 8, 8);
  Picture("wood", "Birch.png", 8, 8);
  Picture("Stone", "oak.png", 8, 8);
  Picture("Stone/Thumbs", "hidden.png", 8, 8);
  Picture("Stone/Working", "hidden2.png", 8, 8);
  Picture("Stone/thumbs", "seen.png", 8, 8);
  // The first look-up loads the library.
  CTiledImage* oak = theImageFillLibrary.FindEntry("OAK.PNG", "WOOD");
  ASSERT_NE(oak, nullptr);
  EXPECT_EQ(oak->GetCategory(), "Wood");
  EXPECT_EQ(theImageFillLibrary.FindEntry("/some/where/oak.png", "Wood"), oak);
  // Without a category the first in category order ("Stone" < "Wood").
  for (const char* any : {"", ".", ".x"})
    EXPECT_EQ(theImageFillLibrary.FindEntry("oak.png", any)->GetCategory(), "Stone") << any;
  EXPECT_EQ(theImageFillLibrary.FindEntry("hidden.png", ""), nullptr);
  EXPECT_EQ(theImageFillLibrary.FindEntry("hidden2.png", ""), nullptr);
  EXPECT_NE(theImageFillLibrary.FindEntry("seen.png", "thumbs"), nullptr);
  EXPECT_EQ(theImageFillLibrary.FindEntry("oak.png", "Metal"), nullptr);
  EXPECT_EQ(theImageFillLibrary.FindEntry("..", ""), nullptr);
  EXPECT_EQ(theImageFillLibrary.FindEntry("oak.png", "Stone/../Wood"), nullptr);
  EXPECT_EQ(CImageFillLibrary::FindImage("oak.png", "wood"), (root / "Wood" / "Oak.png").string());

  // No chosen category: nothing is filtered; "Wood" and "wood" both list
  // the pictures of either folder.
  const std::vector<std::string>& categories = theImageFillLibrary.GetCategories();
  EXPECT_NE(std::find(categories.begin(), categories.end(), "wood"), categories.end());
  EXPECT_NE(std::find(categories.begin(), categories.end(), "Wood"), categories.end());
  EXPECT_EQ(theImageFillLibrary.GetFilteredCount(), 0);
  theImageFillLibrary.SetCurrentCategory("wood");
  EXPECT_EQ(theImageFillLibrary.GetFilteredCount(), 2);
  EXPECT_EQ(theImageFillLibrary.GetFilteredImage(-1), nullptr);
  theImageFillLibrary.SetCurrentCategory("(All)");
  EXPECT_EQ(theImageFillLibrary.GetFilteredCount(), 4);
  // The choice is kept for the next scan.
  CImageFillLibrary::Load(".", 0, nullptr, false);
  EXPECT_EQ(theImageFillLibrary.GetCurrentCategory(), "(All)");
}

TEST_F(ImageFillLibraryTest, DeletedFilesDoNotSurviveARescan) {
  const fs::path gone = Picture("Wood", "Gone.png", 8, 8);
  CImageFillLibrary::Load(".", 0, nullptr, false);
  ASSERT_NE(theImageFillLibrary.FindEntry("Gone.png", ""), nullptr);
  fs::remove(gone);
  CImageFillLibrary::Load(".", 0, nullptr, false);
  EXPECT_EQ(theImageFillLibrary.FindEntry("Gone.png", ""), nullptr);
}

TEST_F(ImageFillLibraryTest, UnreadablePictureStaysWithoutThumbnailAndIsReported) {
  const fs::path bad = root / "Wood" / "bad.png";
  fs::create_directories(bad.parent_path());
  std::ofstream(bad) << "not a picture";
  MessageBoxScript::Push(IDNO);
  CImageFillLibrary::Load(".", 0, nullptr, false);
  CTiledImage* entry = theImageFillLibrary.FindEntry("bad.png", "Wood");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetThumbnail(), nullptr);
  EXPECT_EQ(entry->GetThumbHeight(), 100);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  // After No the next failure is only traced.
  CImageFillLibrary::Load(".", 0, nullptr, false);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
}

// The copies a picture keeps for the levels graphics draw it with: one
// made per levels on the first request and handed out again; the copy of
// a caller's previous levels freed when it asks with other ones; the plain
// picture for no levels; the screen and output forms apart.
TEST_F(ImageFillLibraryTest, ModifiedCopiesAreMadeOncePerLevelsAndFreedWhenTheLevelsChange) {
  Picture("Wood", "Oak.png", 40, 20, 0xFFC03020u);
  CImageFillLibrary::Load(".", 0, nullptr, false);
  CTiledImage* tile = theImageFillLibrary.FindEntry("Oak.png", "Wood");
  ASSERT_NE(tile, nullptr);
  CLeadBitmap* plain = tile->GetModifiedImage(false, 0, 0, 0, 0, 0, 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain, tile->GetWorkingImage());
  EXPECT_EQ(tile->GetModImageCount(false), 0u);

  // Hue 120: the red picture turns green, in its own copy with a surface.
  CLeadBitmap* green = tile->GetModifiedImage(false, 120, 0, 0, 0, 0, 0);
  ASSERT_NE(green, nullptr);
  EXPECT_NE(green, plain);
  ASSERT_NE(green->GetSurface(), nullptr);
  // Pixels as 0xAARRGGBB.
  const unsigned made = green->GetPixel(5, 5), kept = plain->GetPixel(5, 5);
  EXPECT_GT((made >> 8) & 0xFF, (made >> 16) & 0xFF) << std::hex << made;
  EXPECT_GT((kept >> 16) & 0xFF, (kept >> 8) & 0xFF) << std::hex << kept;

  struct Step {
    double hue, saturation, contrast, previousHue, previousSaturation, previousContrast;
    std::size_t copies;
  } steps[] = {
      {120, 0, 0, 0, 0, 0, 1},             // the same levels: the same copy
      {120, 0, 0, 120, 0, 0, 1},           // previous levels equal: nothing freed
      {30, 0.5, -0.25, 0, 0, 0, 2},        // another graphic's levels: a second copy
      {240, 0, 0, 120, 0, 0, 2},           // 120 freed, 240 made
      {0, 0, 0, 240, 0, 0, 1},             // back to none: 240 freed, the plain picture
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.hue);
    CLeadBitmap* image = tile->GetModifiedImage(false, s.hue, s.saturation, s.contrast,
                                                s.previousHue, s.previousSaturation,
                                                s.previousContrast);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(tile->GetModImageCount(false), s.copies);
    if (s.hue == 0) EXPECT_EQ(image, plain);
    if (s.hue == 120) EXPECT_EQ(image, green);
  }
  EXPECT_NE(tile->FindModImage(false, 30, 0.5, -0.25), nullptr);
  EXPECT_EQ(tile->FindModImage(false, 240, 0, 0), nullptr);
  EXPECT_FALSE(tile->FreeLast(false, 240, 0, 0));

  // Output draws from the full-size picture's own copies.
  CLeadBitmap* full = tile->GetModifiedImage(true, 30, 0.5, -0.25, 0, 0, 0);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(tile->GetModImageCount(true), 1u);
  EXPECT_EQ(tile->GetModImageCount(false), 1u);
  EXPECT_EQ(tile->GetModifiedImage(true, 0, 0, 0, 0, 0, 0), tile->GetFullsizeImage());
}
