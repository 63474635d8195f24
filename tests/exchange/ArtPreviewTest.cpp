// The import dialogs' art preview control: the image fitted into the
// window, the graphic drawn there, the empty-preview cross, the box dragged
// over it becoming the import crop rectangle the importers read, and the
// file types that cannot be cropped.
#include <gtest/gtest.h>

#include <string>

#include "bitmaps/Color6.h"
#include "bitmaps/LeadBitmap.h"
#include "core/startup/LibWindowClasses.h"
#include "exchange/filters/ArtPreview.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

TEST(ArtPreviewFitTest, TheImageFillsTheWindowLessItsMarginAlongItsLimitingSide) {
  struct Case {
    float worldWidth, worldHeight;
    int clientWidth, clientHeight;
    ArtPreviewImage image;
  } cases[] = {
      // A wide graphic in a tall window: full width, centred vertically.
      {4, 1, 206, 406, {3, 178, 195, 45}},
      // A tall graphic in a wide window: full height, centred across.
      {1, 2, 406, 206, {153, 3, 95, 195}},
      // The 100 x 50 image at (3, 3) of the crop example.
      {100, 53, 111, 62, {3, 3, 100, 50}},
      // Nothing to fit, or no room.
      {0, 1, 200, 200, {0, 0, 0, 0}},
      {1, 1, 10, 10, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ArtPreviewImage got =
        FitArtPreviewImage(c.worldWidth, c.worldHeight, c.clientWidth, c.clientHeight);
    EXPECT_EQ(got.x, c.image.x) << c.worldWidth << " x " << c.worldHeight;
    EXPECT_EQ(got.y, c.image.y) << c.worldWidth << " x " << c.worldHeight;
    EXPECT_EQ(got.width, c.image.width) << c.worldWidth << " x " << c.worldHeight;
    EXPECT_EQ(got.height, c.image.height) << c.worldWidth << " x " << c.worldHeight;
  }
}

TEST(ArtPreviewFitTest, OnlyVectorAndLayoutFilesMayBeCropped) {
  for (const char* path : {"a.pdf", "B.EPS", "c.lm", "d.Lyt", "e.ai"})
    EXPECT_TRUE(ArtPreviewCropAllowed(path)) << path;
  for (const char* path : {"a.svg", "b.dxf", "pdf", ""})
    EXPECT_FALSE(ArtPreviewCropAllowed(path)) << path;
}

class ArtPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallArtPreviewClass();
    RegisterLibWindowClasses(nullptr, kLibClassesFirst);
    MessageBoxScript::Clear();
    g_PDFIImportInfo = PDFIImportInfo();
    graphic_.Create(nullptr, nullptr, false);
  }
  void TearDown() override {
    if (window_) DestroyWindow(window_);
    graphic_.Delete();
    g_PDFIImportInfo = PDFIImportInfo();
  }
  void Open(int width, int height) {
    window_ = CreateWindowEx(0, "ArtPreview", "", WS_POPUP, 0, 0, width, height, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    ShowWindow(window_, SW_SHOW);
  }
  // A blue rectangle of the size, its lower left corner at the origin.
  void MakeRectangle(float width, float height) {
    graphic_.AddRectLoop(0, height, width, 0);
    graphic_.RecalcBoundsAndOrigin(0, 0, nullptr);
    CColor6 blue;
    blue.InitFromCOLORREF(RGB(20, 40, 220));
    graphic_.SetFillColor(blue, 0);
  }
  void Show(CGraphic* graphic, const char* file) {
    g_PDFIImportInfo.fileName = file;
    SendMessage(window_, kArtPreviewShowGraphic, 0, reinterpret_cast<LPARAM>(graphic));
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
  }
  COLORREF Pixel(int x, int y) {
    HDC dc = GetDC(window_);
    const COLORREF colour = GetPixel(dc, x, y) & 0xFFFFFF;
    ReleaseDC(window_, dc);
    return colour;
  }
  void Drag(POINT from, POINT to) {
    SendMessage(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    SendMessage(window_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from.x + to.x) / 2, from.y));
    SendMessage(window_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    SendMessage(window_, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  }

  HWND window_ = nullptr;
  CGraphic graphic_;
};

TEST_F(ArtPreviewTest, TheGraphicIsDrawnFittedAndTheDraggedBoxBecomesTheCropRectangle) {
  Open(111, 62);
  MakeRectangle(100, 53);
  Show(&graphic_, "logo.ai");
  EXPECT_EQ(GetArtPreviewGraphic(), &graphic_);
  const ArtPreviewImage image = GetArtPreviewImage();
  EXPECT_EQ(image.x, 3);
  EXPECT_EQ(image.y, 3);
  EXPECT_EQ(image.width, 100);
  EXPECT_EQ(image.height, 50);
  // The rectangle fills the image; the margin right of it stays white.
  EXPECT_EQ(Pixel(50, 28), static_cast<COLORREF>(RGB(20, 40, 220)));
  EXPECT_EQ(Pixel(107, 28), static_cast<COLORREF>(RGB(255, 255, 255)));

  Drag({10, 10}, {60, 35});
  const FRECT& crop = g_PDFIImportInfo.cropFractions;
  EXPECT_NEAR(crop.left, 0.07f, 1e-5);
  EXPECT_NEAR(crop.top, 0.14f, 1e-5);
  EXPECT_NEAR(crop.right, 0.57f, 1e-5);
  EXPECT_NEAR(crop.bottom, 0.64f, 1e-5);
  const RECT box = GetArtPreviewSelection();
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.bottom, 35);
  // Outside the box the preview is darkened to half; inside it is not.
  EXPECT_EQ(Pixel(30, 20), static_cast<COLORREF>(RGB(20, 40, 220)));
  EXPECT_EQ(Pixel(80, 20), static_cast<COLORREF>(RGB(10, 20, 110)));
  EXPECT_EQ(Pixel(107, 28), static_cast<COLORREF>(RGB(127, 127, 127)));

  // A click without moving keeps the crop and repaints the preview.
  Drag({40, 20}, {40, 20});
  EXPECT_NEAR(g_PDFIImportInfo.cropFractions.right, 0.57f, 1e-5);
  UpdateWindow(window_);
  EXPECT_EQ(Pixel(80, 20), static_cast<COLORREF>(RGB(20, 40, 220)));

  // A new graphic forgets the box.
  Show(&graphic_, "logo.ai");
  EXPECT_EQ(g_PDFIImportInfo.cropFractions.Width(), 0);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(ArtPreviewTest, AFileThatCannotBeCroppedSaysSoAndStartsNoBox) {
  Open(111, 62);
  MakeRectangle(100, 53);
  Show(&graphic_, "logo.svg");
  Drag({10, 10}, {60, 35});
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Cropping is not supported for this type of file.");
  EXPECT_EQ(g_PDFIImportInfo.cropFractions.Width(), 0);
  EXPECT_EQ(Pixel(80, 20), static_cast<COLORREF>(RGB(20, 40, 220)));
}

TEST_F(ArtPreviewTest, NoGraphicShowsTheEmptyPreviewCross) {
  Open(101, 101);
  MakeRectangle(100, 53);
  Show(&graphic_, "logo.pdf");
  Show(nullptr, "logo.pdf");
  EXPECT_EQ(GetArtPreviewGraphic(), nullptr);
  EXPECT_EQ(Pixel(20, 20), 0u);
  EXPECT_EQ(Pixel(80, 20), 0u);
  EXPECT_EQ(Pixel(50, 20), static_cast<COLORREF>(RGB(255, 255, 255)));
  EXPECT_EQ(Pixel(0, 70), 0u);
}

TEST_F(ArtPreviewTest, ABitmapLargerThanTheImageIsReducedBeforeItIsDrawn) {
  Open(111, 62);
  // The page raster of a preview: 200 x 100 red pixels over 2 x 1 inches.
  CLeadBitmap* bitmap = graphic_.ResetBitmap(200, 100);
  ASSERT_NE(bitmap, nullptr);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) bitmap->SetPixel(x, y, 0xFFDC1E1Eu);
  graphic_.SetBitmapDimensions(2, 1, false, false);
  Show(&graphic_, "page.pdf");
  const ArtPreviewImage image = GetArtPreviewImage();
  ASSERT_GT(image.width, 0);
  // Reduced by the larger of its two ratios: it fits the image and meets
  // it along one side.
  bitmap = graphic_.GetLeadBitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_LE(bitmap->GetWidth(), image.width);
  EXPECT_LE(bitmap->GetHeight(), image.height);
  EXPECT_TRUE(bitmap->GetWidth() >= image.width - 1 || bitmap->GetHeight() >= image.height - 1)
      << bitmap->GetWidth() << " x " << bitmap->GetHeight();
  EXPECT_EQ(Pixel(image.x + image.width / 2, image.y + image.height / 2),
            static_cast<COLORREF>(RGB(220, 30, 30)));
}

}  // namespace
