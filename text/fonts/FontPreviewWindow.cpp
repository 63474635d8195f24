#include "text/fonts/FontPreviewWindow.h"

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

namespace {
// The picture is kept in the window's extra bytes.
constexpr int kPictureOffset = 0;
}  // namespace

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
  wc.cbWndExtra = static_cast<int>(sizeof(LONG_PTR));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = kClassName;
  registered = RegisterClass(&wc) != 0;
  return registered;
}

bool CFontPreviewWindow::SetPicture(HWND window, HBITMAP picture) {
  if (!IsPreviewWindow(window)) return false;
  auto* old = reinterpret_cast<HBITMAP>(
      SetWindowLongPtr(window, kPictureOffset, reinterpret_cast<LONG_PTR>(picture)));
  if (old && old != picture) DeleteObject(old);
  InvalidateRect(window, nullptr, TRUE);
  return true;
}

HBITMAP CFontPreviewWindow::GetPicture(HWND window) {
  if (!IsPreviewWindow(window)) return nullptr;
  return reinterpret_cast<HBITMAP>(GetWindowLongPtr(window, kPictureOffset));
}

void CFontPreviewWindow::Paint(HWND hwnd) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(dc, &client, window);
  DeleteObject(window);
  auto* picture = reinterpret_cast<HBITMAP>(GetWindowLongPtr(hwnd, kPictureOffset));
  BITMAP bm{};
  if (picture && GetObject(picture, sizeof bm, &bm) && bm.bmWidth > 0 && bm.bmHeight > 0) {
    // Shrunk to fit, never enlarged, at one scale for both axes.
    const double scale = std::min({1.0, static_cast<double>(client.right) / bm.bmWidth,
                                   static_cast<double>(client.bottom) / bm.bmHeight});
    const int width = std::max(1, static_cast<int>(bm.bmWidth * scale));
    const int height = std::max(1, static_cast<int>(bm.bmHeight * scale));
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture);
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, 0, 0, width, height, source, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CFontPreviewWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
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
