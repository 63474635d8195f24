#include "ui/controls/BitmapControl.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/framework/Wnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/StaticStyles.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"

namespace {

// A 3 x 1 bitmap: button face, red, the face again.
HBITMAP IconWithFaceColour() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  auto word = [](COLORREF c) {
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  };
  const std::uint32_t pixels[3] = {word(face), 0xFFFF0000u, word(face)};
  return CreateBitmap(3, 1, 1, 32, pixels);
}

}  // namespace

TEST(BitmapControlTest, TakesOverTheBitmapAndDropsTheFaceColouredPixels) {
  EXPECT_EQ(CBitmapControl::PreCreateWindow(0), WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE | SS_BITMAP);
  CWnd host;
  ASSERT_TRUE(
      host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 60, 40}, nullptr, 0));
  HWND parent = host.m_hWnd;
  CBitmapControl control;
  ASSERT_TRUE(control.CreateCtrl(RECT{0, 0, 21, 11}, parent, 5));
  HBITMAP icon = IconWithFaceColour();
  control.SetBitmap(icon);
  EXPECT_EQ(control.GetDescription().bmWidth, 3);
  EXPECT_TRUE(control.HasPixels());
  BITMAP gone{};
  EXPECT_EQ(GetObject(icon, sizeof gone, &gone), 0);  // the handle was deleted

  // Paint over a window already filled black: where the icon's pixels have
  // the face colour, the face fill underneath shows; the red one is drawn.
  HDC dc = GetDC(control.m_hWnd);
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  const RECT all{0, 0, 21, 11};
  FillRect(dc, &all, black);
  DeleteObject(black);
  ReleaseDC(control.m_hWnd, dc);
  InvalidateRect(control.m_hWnd, nullptr, FALSE);
  UpdateWindow(control.m_hWnd);
  dc = GetDC(control.m_hWnd);
  // Centred: left = 10 - 1, top = 5 - 0.
  const COLORREF face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
  EXPECT_EQ(GetPixel(dc, 9, 5) & 0xFFFFFF, face);
  EXPECT_EQ(GetPixel(dc, 10, 5) & 0xFFFFFF, RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 11, 5) & 0xFFFFFF, face);
  EXPECT_EQ(GetPixel(dc, 0, 0) & 0xFFFFFF, face);
  ReleaseDC(control.m_hWnd, dc);
  control.DestroyWindow();
  host.DestroyWindow();
}
