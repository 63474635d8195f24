/*
 * Keeps a block of 32-bit pixels in memory and draws it over whatever a device context already
 * shows. Create sizes the block and zeroes it, and callers fill the words through the pixel
 * pointer. DrawBlended copies the target area into a temporary surface, mixes each covered pixel
 * there and copies the whole area back.
 */
#include "bitmaps/AGBitmap.h"

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"

bool CAGBitmap::Create(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return true;
}

void CAGBitmap::DrawBlended(HDC dc, int x, int y) const {
  if (!IsCreated() || !dc) return;
  void* bits = nullptr;
  HBITMAP surface = CreateDIBSection32(width_, height_, &bits);
  if (!surface || !bits) {
    if (surface) DeleteObject(surface);
    return;
  }
  HDC temp = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(temp, surface);
  // What is there now, blended with the bitmap, then put back.
  BitBlt(temp, 0, 0, width_, height_, dc, x, y, SRCCOPY);
  auto* dest = static_cast<std::uint32_t*>(bits);
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const std::uint32_t s = pixels_[i];
    const int a = static_cast<int>(s >> 24);
    // A word without coverage keeps the background already copied into the surface, so the final
    // copy puts it back unchanged.
    if (a == 0) continue;
    const std::uint32_t d = dest[i];
    // Source words are COLORREFs (red low); the surface is BGRA in memory
    // (blue low).
    const int sc[3] = {static_cast<int>((s >> 16) & 0xFF), static_cast<int>((s >> 8) & 0xFF),
                       static_cast<int>(s & 0xFF)};
    std::uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
      int dv = static_cast<int>((d >> (8 * c)) & 0xFF);
      // With dv 100, source 200 and a 128 this gives 100 + 100 * 128 / 256 = 150.
      int v = dv + (sc[c] - dv) * a / 256;
      out |= static_cast<std::uint32_t>(v & 0xFF) << (8 * c);
    }
    out |= static_cast<std::uint32_t>(a * a / 256) << 24;
    dest[i] = out;
  }
  BitBlt(dc, x, y, width_, height_, temp, 0, 0, SRCCOPY);
  // GDI does not delete a bitmap while it is selected into a device context, so the old object
  // goes back first.
  SelectObject(temp, old);
  DeleteDC(temp);
  DeleteObject(surface);
}
