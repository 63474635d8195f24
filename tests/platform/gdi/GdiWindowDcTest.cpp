// Window device contexts: drawing outside WM_PAINT reaches the window's
// backing image; BeginPaint's DC is clipped to the region being painted.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/windows/PlatformApp.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

RECT g_paintRect{};
COLORREF g_paintColour = RGB(0, 0, 255);

LRESULT CALLBACK_Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    g_paintRect = ps.rcPaint;
    HBRUSH b = CreateSolidBrush(g_paintColour);
    RECT all{0, 0, 1000, 1000};
    FillRect(dc, &all, b);  // clipped to what is being painted
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

HWND MakeWindow(const char* cls, UINT classStyle) {
  WNDCLASS wc{};
  wc.style = classStyle;
  wc.lpfnWndProc = &CALLBACK_Proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = cls;
  RegisterClass(&wc);
  return CreateWindowEx(0, cls, "gdi", WS_OVERLAPPEDWINDOW, 0, 0, 120, 90, nullptr, nullptr,
                        nullptr, nullptr);
}

TEST(GdiWindowDc, DrawingOutsidePaintReachesTheBackingImage) {
  HWND hwnd = MakeWindow("GdiWindowDcTest", 0);
  ASSERT_NE(hwnd, nullptr);
  const int dcsBefore = GdiLiveObjectCounts().dcs;
  HDC dc = GetDC(hwnd);
  ASSERT_NE(dc, nullptr);
  EXPECT_FALSE(DeleteDC(dc));  // window DCs go back with ReleaseDC
  SetROP2(dc, R2_NOTXORPEN);
  MoveToEx(dc, 5, 5, nullptr);
  LineTo(dc, 25, 5);
  EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
  EXPECT_EQ(GdiLiveObjectCounts().dcs, dcsBefore);

  // Another DC sees the pixels: they live in the window, not in the DC.
  HDC probe = GetDC(hwnd);
  const COLORREF marked = GetPixel(probe, 10, 5);
  const COLORREF plain = GetPixel(probe, 10, 6);
  EXPECT_NE(marked, plain);
  EXPECT_EQ(marked, (~plain) & 0x00FFFFFF);
  // Copying out of a window DC works like any other source.
  HDC mem = CreateCompatibleDC(probe);
  HBITMAP bm = CreateCompatibleBitmap(probe, 30, 10);
  HGDIOBJ old = SelectObject(mem, bm);
  BitBlt(mem, 0, 0, 30, 10, probe, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mem, 10, 5), marked);
  // Drawing the same mark again removes it.
  SetROP2(probe, R2_NOTXORPEN);
  MoveToEx(probe, 5, 5, nullptr);
  LineTo(probe, 25, 5);
  EXPECT_EQ(GetPixel(probe, 10, 5), plain);
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
  ReleaseDC(hwnd, probe);
  DestroyWindow(hwnd);
}

TEST(GdiWindowDc, PaintDcIsClippedAndOwnDcsKeepTheirState) {
  // The first paint fills the window blue, in whatever order the tests run.
  g_paintColour = RGB(0, 0, 255);
  HWND hwnd = MakeWindow("GdiWindowDcOwn", CS_OWNDC);
  ASSERT_NE(hwnd, nullptr);
  HDC a = GetDC(hwnd);
  SetTextColor(a, RGB(1, 2, 3));
  ReleaseDC(hwnd, a);
  HDC b = GetDC(hwnd);
  EXPECT_EQ(a, b);
  EXPECT_EQ(GetTextColor(b), RGB(1, 2, 3));

  ShowWindow(hwnd, SW_SHOW);
  PlatformProcessEvents();
  ValidateRect(hwnd, nullptr);
  g_paintColour = RGB(255, 0, 0);
  RECT part{10, 10, 20, 20};
  InvalidateRect(hwnd, &part, FALSE);
  UpdateWindow(hwnd);
  EXPECT_EQ(g_paintRect.left, 10);
  EXPECT_EQ(GetPixel(b, 15, 15), g_paintColour);
  EXPECT_NE(GetPixel(b, 25, 15), g_paintColour);
  ReleaseDC(hwnd, b);
  // The own DC goes with its window.
  const int dcs = GdiLiveObjectCounts().dcs;
  DestroyWindow(hwnd);
  EXPECT_EQ(GdiLiveObjectCounts().dcs, dcs - 1);
}

}  // namespace
