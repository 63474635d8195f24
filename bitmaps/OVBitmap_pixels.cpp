// Pixel operations of an engine bitmap that the image processor runs on
// the main surface of a bitmap graphic.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bitmaps/OVBitmap.h"

namespace {

// Row y of the picture (0 the top row), whatever band the surface holds.
DWORD* Row(COVBitmap& surface, int y) { return surface.GetScanLine(y + surface.GetBandOffset().y); }

}  // namespace

void COVBitmap::MirrorHorizontal() {
  if (!GetBits()) return;
  for (int y = 0; y < GetHeight(); ++y)
    if (DWORD* row = Row(*this, y)) std::reverse(row, row + GetWidth());
}

void COVBitmap::FlipVertical() {
  if (!GetBits()) return;
  const std::size_t bytes = static_cast<std::size_t>(GetWidth()) * 4;
  std::vector<DWORD> swap(static_cast<std::size_t>(GetWidth()));
  for (int top = 0, bottom = GetHeight() - 1; top < bottom; ++top, --bottom) {
    DWORD* a = Row(*this, top);
    DWORD* b = Row(*this, bottom);
    if (!a || !b) continue;
    std::memcpy(swap.data(), a, bytes);
    std::memcpy(a, b, bytes);
    std::memcpy(b, swap.data(), bytes);
  }
}

void COVBitmap::Invert(int flags) {
  if (!(flags & 1) || !GetBits()) return;
  for (int y = 0; y < GetHeight(); ++y) {
    DWORD* row = Row(*this, y);
    if (!row) continue;
    // Blue, green and red are the low three bytes of the pixel word.
    for (int x = 0; x < GetWidth(); ++x) row[x] ^= 0x00FFFFFFu;
  }
}
