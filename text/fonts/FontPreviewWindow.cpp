/*
 * Implements a small window class that shows one bitmap, whose handle lives in the window's extra
 * bytes. Register must succeed before such a window can be created. SetPicture swaps the handle,
 * frees the old bitmap and invalidates the window, which leads to Paint through WM_PAINT. Paint
 * asks PicturePlace for the target rectangle and stretches the bitmap into it. The window owns its
 * picture until another replaces it or the window is destroyed.
 */
#include "text/fonts/FontPreviewWindow.h"
#include "text/fonts/FontPreviewWindowInternals.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

using font_preview_window_internals::kPictureOffset;

// The class name is checked because the extra bytes at kPictureOffset hold a picture handle only
// in windows of this class.
bool CFontPreviewWindow::IsPreviewWindow(HWND window) {
  char name[64] = {};
  return window && GetClassName(window, name, sizeof name) > 0 &&
         std::strcmp(name, kClassName) == 0;
}

bool CFontPreviewWindow::Register() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASS wc{};
  wc.lpfnWndProc = &CFontPreviewWindow::WindowProc;
  // Room for one handle. Windows zeroes the extra bytes, so a new window starts without a picture.
  wc.cbWndExtra = static_cast<int>(sizeof(LONG_PTR));
  // WNDCLASS takes a system colour as its index plus 1 in place of a brush handle.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kClassName;
  registered = RegisterClass(&wc) != 0;
  return registered;
}

bool CFontPreviewWindow::SetPicture(HWND window, HBITMAP picture) {
  if (!IsPreviewWindow(window)) return false;
  auto* old = reinterpret_cast<HBITMAP>(
      SetWindowLongPtr(window, kPictureOffset, reinterpret_cast<LONG_PTR>(picture)));
  // Setting the same bitmap again must not delete it, as the window still holds it.
  if (old && old != picture) DeleteObject(old);
  InvalidateRect(window, nullptr, TRUE);
  return true;
}

RECT CFontPreviewWindow::PicturePlace(int windowWidth, int windowHeight, int pictureWidth,
                                      int pictureHeight) {
  // A 400 by 100 picture in a 300 by 200 window has ratio 0.25 and is drawn 200 by 50. As 300 is
  // below 400, tall is 75, so left is 150 - 100 = 50 and top is 100 - 37 = 63.
  RECT place{};
  if (pictureWidth <= 0 || pictureHeight <= 0) return place;
  const double ratio = static_cast<double>(pictureHeight) / pictureWidth;
  // Half the picture's size; in a window narrower than that, the window's
  // width less 2 with the picture's proportions.
  int width = pictureWidth / 2;
  int height = pictureHeight / 2;
  if (windowWidth < width) {
    width = windowWidth - 2;
    height = static_cast<int>((windowWidth - 2) * ratio);
  }
  // Across, the middle of the window; down, half the picture's height
  // above the middle, or half the height the window's width gives it when
  // the window is narrower than the picture.
  const int tall =
      windowWidth < pictureWidth ? static_cast<int>(windowWidth * ratio) : pictureHeight;
  place.left = windowWidth / 2 - width / 2;
  place.top = windowHeight / 2 - tall / 2;
  // A window less than 2 wide gives a negative width; the clamp makes the rectangle empty and
  // Paint then draws no picture.
  place.right = place.left + std::max(0, width);
  place.bottom = place.top + std::max(0, height);
  return place;
}

void CFontPreviewWindow::Paint(HWND hwnd) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  // The whole client area is filled here because WM_ERASEBKGND erases nothing.
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &client, face);
  DeleteObject(face);
  auto* picture = reinterpret_cast<HBITMAP>(GetWindowLongPtr(hwnd, kPictureOffset));
  BITMAP bm{};
  if (picture && GetObject(picture, sizeof bm, &bm) && bm.bmWidth > 0 && bm.bmHeight > 0) {
    const RECT to = PicturePlace(client.right, client.bottom, bm.bmWidth, bm.bmHeight);
    if (to.right > to.left && to.bottom > to.top) {
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, picture);
      // The sample's white is the button face the window shows around it.
      const COLORREF background = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetStretchBltMode(dc, HALFTONE);
      StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, source, 0, 0,
                 bm.bmWidth, bm.bmHeight, SRCCOPY);
      SetBkColor(dc, background);
      // The picture must leave this DC, or a later SetPicture could not delete it.
      SelectObject(source, old);
      DeleteDC(source);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT CFontPreviewWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    // Nonzero reports the background as erased, which avoids a flash before Paint fills it.
    case WM_ERASEBKGND:
      return 1;
    // The last message a window gets, so no paint can follow the deletion.
    case WM_NCDESTROY:
      if (auto* picture = reinterpret_cast<HBITMAP>(GetWindowLongPtr(hwnd, kPictureOffset))) {
        SetWindowLongPtr(hwnd, kPictureOffset, 0);
        DeleteObject(picture);
      }
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}
