// The image display controls: the histogram's capped scale, the view's
// zoom, pan, actual size and partner.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestParentWindow.h"
#include "ui/controls/bitmap/BitmapViewCtrl.h"
#include "ui/controls/bitmap/HistogramCtrl.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 1000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace

TEST(ImageDisplayControlsTest, AHistogramOfOneDominantColourCapsItsScale) {
  // 9,900 white pixels and 100 mid-grey ones: the grey bar stands a third
  // of the height (100 of the 300 the cap allows), the white one is cut.
  CLeadBitmap bitmap;
  ASSERT_EQ(bitmap.Create(100, 100, 32), LEAD_SUCCESS);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) bitmap.SetPixel(x, y, y == 0 ? 0xFF808080u : 0xFFFFFFFFu);
  const BrightnessHistogram bins = CHistogramCtrl::Measure(bitmap);
  EXPECT_EQ(bins[128], 100u);
  EXPECT_EQ(bins[255], 9900u);

  CHistogramCtrl histogram;
  histogram.bitmap = &bitmap;
  CDIBRenderSurface canvas;
  ASSERT_TRUE(canvas.Create(256, 90, 0, nullptr));
  histogram.Render(canvas.GetMemDC(), 256, 90);
  HDC dc = canvas.GetMemDC();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(GetPixel(dc, 128 + 10, 85) & 0xFFFFFF, 0u) << "the grey bin's bar";
  EXPECT_EQ(GetPixel(dc, 128 + 10, 70) & 0xFFFFFF, 0u);
  EXPECT_EQ(GetPixel(dc, 128 + 10, 50) & 0xFFFFFF, face & 0xFFFFFF) << "above a third";
  EXPECT_EQ(GetPixel(dc, 100 + 10, 85) & 0xFFFFFF, face & 0xFFFFFF) << "an empty bin";

  // Without a bitmap only the face and the frame.
  CHistogramCtrl empty;
  empty.Render(dc, 256, 90);
  EXPECT_EQ(GetPixel(dc, 138, 85) & 0xFFFFFF, face & 0xFFFFFF);
  EXPECT_EQ(GetPixel(dc, 10, 40) & 0xFFFFFF, 0u);
}

TEST(ImageDisplayControlsTest, TheViewZoomsAboutTheClickPansByTheDragAndKeepsItsPartner) {
  const std::filesystem::path folder = FreshTestFolder("imageview");
  const std::string file = (folder / "picture.png").string();
  {
    CLeadBitmap picture;
    ASSERT_EQ(picture.Create(400, 200, 24), LEAD_SUCCESS);
    ASSERT_EQ(picture.SaveFile(file, 75, 0, nullptr), LEAD_SUCCESS);
  }
  HWND parent = MakeTestParentWindow(500, 300);
  CBitmapViewCtrl view, partner;
  ASSERT_TRUE(
      view.CreateEx(0, nullptr, "view", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 200}, parent, 1));
  ASSERT_TRUE(partner.CreateEx(0, nullptr, "partner", WS_CHILD | WS_VISIBLE, RECT{200, 0, 400, 200},
                               parent, 2));
  view.partner = &partner;
  EXPECT_FALSE(view.LoadFile((folder / "missing.png").string()));
  ASSERT_TRUE(view.LoadFile(file));
  Pump();
  // 400 x 200 fits a 200 x 200 view at half size.
  EXPECT_FLOAT_EQ(view.GetScale(), 0.5f);
  const POINT image = view.ClientToImage(POINT{60, 40});
  EXPECT_EQ(image.x, 120);
  EXPECT_EQ(image.y, 80);

  // A click zooms in by 1.5 about the clicked pixel.
  SendMessage(view.m_hWnd, WM_MOUSEMOVE, 0, At(60, 40));
  SendMessage(view.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(60, 40));
  SendMessage(view.m_hWnd, WM_LBUTTONUP, 0, At(60, 40));
  EXPECT_FLOAT_EQ(view.zoom, 1.5f);
  const POINT back = view.ImageToClient(POINT{120, 80});
  EXPECT_NEAR(back.x, 60, 1);
  EXPECT_NEAR(back.y, 40, 1);
  EXPECT_FLOAT_EQ(partner.zoom, 1.5f);

  // A drag pans by exactly the pointer's movement, and the partner follows.
  const POINT pan = view.pan;
  SendMessage(view.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(60, 40));
  SendMessage(view.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, At(75, 33));
  SendMessage(view.m_hWnd, WM_LBUTTONUP, 0, At(75, 33));
  EXPECT_EQ(view.pan.x, pan.x + 15);
  EXPECT_EQ(view.pan.y, pan.y - 7);
  EXPECT_EQ(partner.pan.x, view.pan.x);
  EXPECT_FLOAT_EQ(view.zoom, 1.5f) << "a drag is no click";

  // A right click zooms out about its point; Ctrl-click shows actual size.
  SendMessage(view.m_hWnd, WM_MOUSEMOVE, 0, At(50, 50));
  SendMessage(view.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, At(50, 50));
  SendMessage(view.m_hWnd, WM_RBUTTONUP, 0, At(50, 50));
  EXPECT_FLOAT_EQ(view.zoom, 1.0f);
  SendMessage(view.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, At(50, 50));
  EXPECT_TRUE(view.actualSize);
  EXPECT_FLOAT_EQ(view.GetScale(), 1.0f);
  EXPECT_TRUE(partner.actualSize);
  DestroyWindow(parent);
  std::filesystem::remove_all(folder);
}
