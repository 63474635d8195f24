// CAGBitmap: a 32-bit pixel bitmap whose words carry the colour in the low
// three bytes (0xBBGGRR as a COLORREF) and the coverage in the top byte.
// Drawn onto a device context it is blended over what is there: each
// colour d + (s - d) x a / 256, the destination's alpha a x a / 256.
// The bitmap owns its pixels. User-interface thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/GdiTypes.h"

class CAGBitmap {
 public:
  // Makes a bitmap of width x height transparent pixels; false for an
  // empty size.
  bool Create(int width, int height);
  bool IsCreated() const { return width_ > 0 && height_ > 0; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // Row-major words, row 0 at the top; null before Create.
  std::uint32_t* GetPixels() { return IsCreated() ? pixels_.data() : nullptr; }
  const std::uint32_t* GetPixels() const { return IsCreated() ? pixels_.data() : nullptr; }
  // Blends the bitmap onto the device context at (x, y).
  void DrawBlended(HDC dc, int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};
