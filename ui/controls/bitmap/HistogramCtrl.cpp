/*
 * Counts an image's pixels by brightness and paints the counts as vertical lines. A paint message
 * leads to OnPaint, which has Render draw the picture into an off-screen canvas and then copies it
 * to the window in one step. Render gets its numbers through Collect, which picks the source image
 * and has Measure count it afresh, so no counts are kept between paints.
 */
#include "ui/controls/bitmap/HistogramCtrl.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "render/device/DeviceHelpers.h"

namespace {

constexpr int kFrameLeft = 10;
// Largest share of the pixels that the vertical scale covers: an image of 10000 pixels is scaled
// to at most 300 per bin.
constexpr double kScaleShare = 0.03;

}  // namespace

BrightnessHistogram CHistogramCtrl::Measure(const CLeadBitmap& bitmap) {
  BrightnessHistogram bins{};
  // Blue is taken from the lowest byte and red from the third. Pure red gives 0.299 * 255 = 76.2
  // and so bin 76; the clamp keeps the result a valid index into the bins.
  auto Brightness = [](std::uint32_t bgra) {
    const double b = bgra & 0xFF;
    const double g = (bgra >> 8) & 0xFF;
    const double r = (bgra >> 16) & 0xFF;
    return std::clamp(static_cast<int>(std::lround(0.299 * r + 0.587 * g + 0.114 * b)), 0, 255);
  };
  if (COVBitmap* surface = bitmap.GetSurface(); surface && surface->IsAllocated()) {
    for (int y = 0; y < surface->GetHeight(); ++y) {
      const DWORD* row = surface->GetScanLine(y);
      for (int x = 0; x < surface->GetWidth(); ++x)
        ++bins[static_cast<std::size_t>(Brightness(row[x]))];
    }
    return bins;
  }
  for (int y = 0; y < bitmap.GetLibraryHeight(); ++y)
    for (int x = 0; x < bitmap.GetLibraryWidth(); ++x)
      ++bins[static_cast<std::size_t>(Brightness(bitmap.GetPixel(x, y)))];
  return bins;
}

bool CHistogramCtrl::Collect(BrightnessHistogram& bins, long long& pixels) const {
  const CLeadBitmap* source = bitmap ? bitmap : (graphic ? graphic->GetLeadBitmap() : nullptr);
  if (!source) return false;
  bins = Measure(*source);
  // Widened before the multiplication, so that a large image does not overflow int.
  pixels = static_cast<long long>(source->GetWidth()) * source->GetHeight();
  return true;
}

void CHistogramCtrl::Render(HDC dc, int width, int height) const {
  PatBltRect(dc, RECT{0, 0, width, height}, GetSysColor(COLOR_BTNFACE), PATCOPY);
  DrawRectOutlineSolid(dc, RECT{kFrameLeft, 0, width - 1, height}, RGB(0, 0, 0));
  BrightnessHistogram bins{};
  long long pixels = 0;
  // Background and frame are drawn by now, so a control without an image still shows an empty
  // frame. The width test also guards the division below.
  if (!Collect(bins, pixels) || width <= 0 || pixels <= 0) return;
  const double most = std::min<double>(*std::max_element(bins.begin(), bins.end()),
                                       kScaleShare * static_cast<double>(pixels));
  if (most <= 0) return;
  const double perColumn = 256.0 / width;
  for (int i = 0; i < width; ++i) {
    // At width 512 two neighbouring columns share a bin; at width 128 every second bin is skipped.
    const auto bin = static_cast<std::size_t>(std::min(255, static_cast<int>(i * perColumn)));
    // With a scale of 300 a bin of 150 reaches half the height, while one of 900 would end far
    // above the window and is held at -1.
    const int top = static_cast<int>(height - bins[bin] / most * height);
    DrawDeviceLine(dc, i + kFrameLeft, height, i + kFrameLeft, std::max(top, -1), RGB(0, 0, 0), 1,
                   PS_SOLID, false);
  }
}

void CHistogramCtrl::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  const RECT client = GetClientRect();
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  if (dc && w > 0 && h > 0) {
    if (!canvas_.IsAllocated()) canvas_.Create(w, h, 0, "histogram");
    if (HDC memory = canvas_.GetMemDC()) {
      Render(memory, w, h);
      BitBlt(dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
    }
  }
  EndPaint(m_hWnd, &ps);
}

LRESULT CHistogramCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    OnPaint();
    return 0;
  }
  // Reports the background as erased, because OnPaint covers the whole client area and erasing
  // first would flicker.
  if (msg == WM_ERASEBKGND) return 1;
  return CWnd::WindowProc(msg, wParam, lParam);
}
