// The image-fill pickers: the category combo lists the library's
// categories, the tile combo the pictures of the current category with
// items as tall as their thumbnails, and an item's text without the
// picture extensions it hides.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WinStyles.h"
#include "raster/fills/ImageFillEntry.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestParentWindow.h"
#include "ui/controls/TiledImageCatComboBox.h"
#include "ui/controls/TiledImageComboBox.h"
#include "ui/controls/TileThumbnailWnd.h"

namespace fs = std::filesystem;

namespace {

class TiledImagePickersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Globals.ImageFillsPath;
    const fs::path root = FreshTestFolder("pickers") / "Tiles";
    for (const auto& [folder, name, h] :
         {std::tuple{"Wood", "Oak.png", 40}, std::tuple{"Wood", "Ash & Elm.png", 80},
          std::tuple{"Metal", "Steel.png", 20}}) {
      fs::create_directories(root / folder);
      QImage image(80, h, QImage::Format_RGB32);
      image.fill(0xFF406080u);
      image.save(QString::fromStdString((root / folder / name).string()), "PNG");
    }
    Globals.ImageFillsPath = root.string();
    theImageFillLibrary.Clear();
    CImageFillLibrary::Load(".", 0, nullptr, false);
    theImageFillLibrary.SetCurrentCategory("Wood");
    parent_ = MakeTestParentWindow();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    theImageFillLibrary.Clear();
    Globals.ImageFillsPath = saved_;
  }
  HWND parent_ = nullptr;
  std::string saved_;
};

std::vector<std::string> Items(const CComboBox& combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo.GetCount(); ++i) items.push_back(combo.GetLBText(i));
  return items;
}

}  // namespace

TEST_F(TiledImagePickersTest, CombosListTheLibraryAndMeasureByThumbnail) {
  CTiledImageCatComboBox categories;
  ASSERT_TRUE(categories.Create(0, RECT{0, 0, 150, 200}, parent_, 100));
  categories.FillCategories();
  EXPECT_EQ(Items(categories), (std::vector<std::string>{"(All)", "Metal", "Wood"}));

  CTiledImageComboBox tiles;
  ASSERT_TRUE(tiles.Create(0, RECT{0, 0, 150, 200}, parent_, 101));
  tiles.FillImages();
  std::vector<std::string> names = Items(tiles);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Ash & Elm.png", "Oak.png"}));
  for (int i = 0; i < 2; ++i) {
    MEASUREITEMSTRUCT item{};
    item.itemID = static_cast<UINT>(i);
    item.itemHeight = 7;
    tiles.MeasureItem(&item);
    const std::string name = theImageFillLibrary.GetFilteredName(i, nullptr);
    EXPECT_EQ(item.itemHeight, name == "Oak.png" ? 50u : 90u) << name;
  }
  MEASUREITEMSTRUCT outside{};
  outside.itemID = 5;
  outside.itemHeight = 7;
  tiles.MeasureItem(&outside);
  EXPECT_EQ(outside.itemHeight, 7u);

  // An item drawn whole: thumbnail at the left, dark text band beside it.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 250, 100);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT draw{};
  draw.itemID = 0;
  draw.itemAction = ODA_DRAWENTIRE;
  draw.hDC = dc;
  draw.rcItem = RECT{0, 0, 250, 100};
  tiles.DrawItem(&draw);
  const RECT thumb = theImageFillLibrary.GetFilteredImage(0)->GetThumbRect();
  EXPECT_EQ(GetPixel(dc, 40, 50), RGB(0x40, 0x60, 0x80));
  EXPECT_EQ(GetPixel(dc, thumb.right + 5, 2), static_cast<COLORREF>(0x323232));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(TiledImagePickersTest, ThumbnailWindowFitsThePictureOrShowsTheEmptyMark) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 100, 60);
  HGDIOBJ old = SelectObject(dc, bitmap);
  CTileThumbnailWnd window;
  // No picture named, or one the library lacks: white with a crossed frame.
  for (const auto& [folder, name] : {std::pair{"", ""}, std::pair{"Wood", ""},
                                     std::pair{"Wood", "Missing.png"}, std::pair{"Metal", "Oak.png"}}) {
    window.SetImage(folder, name);
    EXPECT_FALSE(window.Render(dc, 100, 60)) << folder << "/" << name;
    EXPECT_EQ(GetPixel(dc, 50, 10), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 0, 30), RGB(0, 0, 0));
    // Column 50 crosses the frame twice and both diagonals.
    int black = 0;
    for (int y = 0; y < 60; ++y) black += GetPixel(dc, 50, y) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GE(black, 4);
  }
  // Oak.png (80 x 40) fitted into 100 x 60: full width, 50 rows high,
  // centred on the button face.
  window.SetImage("wood", "oak.png");
  EXPECT_TRUE(window.Render(dc, 100, 60));
  EXPECT_EQ(GetPixel(dc, 50, 30), RGB(0x40, 0x60, 0x80));
  EXPECT_EQ(GetPixel(dc, 2, 8), RGB(0x40, 0x60, 0x80));
  EXPECT_EQ(GetPixel(dc, 50, 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(dc, 50, 58), GetSysColor(COLOR_BTNFACE));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(TiledImageComboBoxText, ExtensionsAndAmpersands) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {{"Red & Blue.JPG", "Red && Blue"},
               {"Oak.jpeg", "Oak.jpeg"},
               {"Oak.Jpg", "Oak.Jpg"},
               {"a.tif.TIF", "a"},
               {"&&", "&&&&"}};
  for (const auto& c : cases) EXPECT_EQ(CTiledImageComboBox::ItemText(c.name), c.text) << c.name;
}
