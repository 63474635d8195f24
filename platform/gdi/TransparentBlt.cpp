/*
 * Works on two scratch bitmaps of the destination's size: one takes the stretched source, the
 * other the destination's present pixels. Source pixels that differ from the key colour are
 * written over the second, which then goes back in one blit, so the destination itself is written
 * once, at the end.
 */
#include "platform/gdi/TransparentBlt.h"

#include <cstdint>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"

namespace {

// A 32-bit top-down scratch DIB selected into a memory DC of its own.
struct Scratch {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  std::uint32_t* bits = nullptr;

  bool Make(int width, int height) {
    void* pixels = nullptr;
    bitmap = CreateDIBSection32(width, height, &pixels);
    dc = CreateCompatibleDC(nullptr);
    if (!bitmap || !dc || !pixels) return false;
    old = SelectObject(dc, bitmap);
    bits = static_cast<std::uint32_t*>(pixels);
    return true;
  }
  ~Scratch() {
    // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap
    // still selected. The tests allow for a Make that stopped half-way.
    if (dc && old) SelectObject(dc, old);
    if (dc) DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
  }
};

}  // namespace

BOOL TransparentBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource,
                    int ySource, int widthSource, int heightSource, UINT transparentColor) {
  if (!destination || !source || width <= 0 || height <= 0 || widthSource <= 0 || heightSource <= 0)
    return FALSE;
  Scratch from;
  Scratch to;
  if (!from.Make(width, height) || !to.Make(width, height)) return FALSE;
  StretchBlt(from.dc, 0, 0, width, height, source, xSource, ySource, widthSource, heightSource,
             SRCCOPY);
  // Starting from the destination's own pixels is what lets a skipped pixel keep its colour.
  BitBlt(to.dc, 0, 0, width, height, destination, x, y, SRCCOPY);
  // Pixel words are 0xAARRGGBB; the key is 0x00BBGGRR.
  const std::uint32_t key = ((transparentColor & 0xFFu) << 16) | (transparentColor & 0xFF00u) |
                            ((transparentColor >> 16) & 0xFFu);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < count; ++i)
    if ((from.bits[i] & 0x00FFFFFFu) != key) to.bits[i] = from.bits[i];
  return BitBlt(destination, x, y, width, height, to.dc, 0, 0, SRCCOPY);
}
