// The tile thumbnail window: a picture of the image-fill library fitted
// into the window, or the empty mark when the library lacks it.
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

}  // namespace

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
