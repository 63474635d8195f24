// A window's picture as its device context shows it, one COLORREF a pixel,
// row by row, for the tests that look at what a tool draws on the work
// window.
#pragma once

#include <vector>

#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/WindowPaint.h"
#include "tests/support/HostedLayoutView.h"

struct WindowPicture {
  explicit WindowPicture(HWND work) {
    RECT rect{};
    GetClientRect(work, &rect);
    width = rect.right;
    height = rect.bottom;
    HDC dc = GetDC(work);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y) & 0x00FFFFFF);
    ReleaseDC(work, dc);
  }
  COLORREF At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : pixels[y * width + x];
  }
  // Pixels of the colour in the square of half size `half` round p.
  int CountOf(COLORREF colour, POINT p, int half) const {
    int count = 0;
    for (int y = p.y - half; y <= p.y + half; ++y)
      for (int x = p.x - half; x <= p.x + half; ++x) count += At(x, y) == colour;
    return count;
  }
  // Pixels that differ from the other picture in the square round p.
  int Changed(const WindowPicture& other, POINT p, int half) const {
    int count = 0;
    for (int y = p.y - half; y <= p.y + half; ++y)
      for (int x = p.x - half; x <= p.x + half; ++x) count += At(x, y) != other.At(x, y);
    return count;
  }
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
};

// The window's picture after the whole window is painted again.
inline WindowPicture Repainted(HWND work) {
  InvalidateRect(work, nullptr, FALSE);
  DispatchQueuedMessages();
  return WindowPicture(work);
}
