// The ways a blend record's bitmap is replaced besides loading a file: an
// empty bitmap of a size, rows of 32-bit pixel words, and a 32-bit
// surface. Each leaves a bitmap record (kind 4).
#include <cstring>
#include <utility>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/PixelRows.h"
#include "bitmaps/blends/Blender.h"

int CBlender::ResetBitmap(int width, int height, int bitsPerPixel) {
  FreeBitmap();
  NewBitmap(width, height, bitsPerPixel);
  Kind = BLEND_KIND_BITMAP;
  Invalidate();
  return 1;
}

int CBlender::SetBitmapFromPixels(const DWORD* pixels, int width, int height, bool swap,
                                  bool alpha) {
  FreeBitmap();
  if (!NewBitmap(width, height, 32) || !pixels) {
    Kind = BLEND_KIND_BITMAP;
    Invalidate();
    return 1;
  }
  Kind = BLEND_KIND_BITMAP;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<unsigned char> row(rowBytes);
  const auto* from = reinterpret_cast<const unsigned char*>(pixels);
  for (int y = 0; y < height; ++y, from += rowBytes) {
    std::memcpy(row.data(), from, rowBytes);
    if (swap) SwapRGB32(row.data(), width);
    // Without alpha the bitmap has none: every pixel opaque.
    if (!alpha)
      for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x) * 4 + 3] = 255;
    Bitmap->PutRow(y, row.data(), rowBytes);
  }
  Invalidate();
  return 1;
}

int CBlender::SetBitmapFromSurface(COVBitmap& surface) {
  if (!surface.IsAllocated() || surface.GetWidth() <= 0 || surface.GetHeight() <= 0)
    return SetBitmapFromPixels(nullptr, 1, 1, false, false);
  // The rows in order top first, whatever the surface's memory order.
  const int width = surface.GetWidth();
  const int height = surface.GetHeight();
  std::vector<DWORD> words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(&words[static_cast<std::size_t>(y) * width], surface.GetScanLine(y),
                static_cast<std::size_t>(width) * 4);
  // The surface's words lie blue first, as the library form keeps them.
  return SetBitmapFromPixels(words.data(), width, height, false, surface.HasAlpha());
}
