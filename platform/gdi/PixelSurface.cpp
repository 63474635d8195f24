/*
 * Sets up pixel memory, owned or borrowed, and converts single pixels between the stored depth and
 * one 32-bit form. Allocate and Wrap each replace the pointer, size, depth, stride and row order
 * together, and Read and Write depend on these through Row. One of the two must have given the
 * surface memory first, since the accessors check neither pointer nor coordinates. The palette is
 * separate state that survives a change of memory.
 */
#include "platform/gdi/PixelSurface.h"

#include <climits>
#include <new>

#include "platform/gdi/gdiplus/SurfacePainter.h"

// A painter kept open over memory the surface gives up must not outlive it.
PixelSurface::~PixelSurface() { Gdiplus::SurfacePainter::EndOn(bits_); }

bool PixelSurface::Allocate(int width, int height, int bitsPerPixel, bool topDown) {
  if (width <= 0 || height <= 0) return false;
  if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) return false;
  // The product is taken in 64 bits so that it cannot overflow int before the comparison; 32768 x
  // 32768 is exactly 2^30 and is refused.
  if (static_cast<std::int64_t>(width) * height >= (std::int64_t{1} << 30)) return false;
  const int stride = RowBytes(width, bitsPerPixel);
  const std::size_t words = static_cast<std::size_t>(stride / 4) * static_cast<std::size_t>(height);
  Gdiplus::SurfacePainter::EndOn(bits_);
  try {
    // Storage in 32-bit words keeps rows aligned for the 32-bit access in Read and Write. A 24-bit
    // row of 3 pixels needs 9 bytes, is padded to 12 and takes 3 words.
    owned_.assign(words, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  bits_ = reinterpret_cast<std::uint8_t*>(owned_.data());
  width_ = width;
  height_ = height;
  bpp_ = bitsPerPixel;
  stride_ = stride;
  topDown_ = topDown;
  if (bpp_ == 8 && palette_.empty()) palette_.assign(256, 0);
  return true;
}

void PixelSurface::Wrap(std::uint8_t* bits, int width, int height, int bitsPerPixel,
                        int bytesPerRow, bool topDown) {
  // Wrapping the same memory again leaves a painter open on it.
  if (bits != bits_) Gdiplus::SurfacePainter::EndOn(bits_);
  owned_.clear();
  bits_ = bits;
  width_ = width;
  height_ = height;
  bpp_ = bitsPerPixel;
  stride_ = bytesPerRow;
  topDown_ = topDown;
}

std::uint32_t PixelSurface::Read(int x, int y) const {
  const std::uint8_t* row = Row(y);
  switch (bpp_) {
    case 32:
      return reinterpret_cast<const std::uint32_t*>(row)[x];
    case 24: {
      const std::uint8_t* p = row + 3 * x;
      return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
             (static_cast<std::uint32_t>(p[2]) << 16);
    }
    default: {
      const std::uint8_t index = row[x];
      return index < palette_.size() ? (palette_[index] & 0x00ffffffu) : 0u;
    }
  }
}

void PixelSurface::Write(int x, int y, std::uint32_t value) {
  std::uint8_t* row = Row(y);
  switch (bpp_) {
    case 32:
      reinterpret_cast<std::uint32_t*>(row)[x] = value;
      break;
    case 24: {
      std::uint8_t* p = row + 3 * x;
      p[0] = static_cast<std::uint8_t>(value);
      p[1] = static_cast<std::uint8_t>(value >> 8);
      p[2] = static_cast<std::uint8_t>(value >> 16);
      break;
    }
    default:
      row[x] = static_cast<std::uint8_t>(NearestIndex(value));
      break;
  }
}

// Picks the smallest squared colour distance, ignoring the top byte; a tie keeps the lower index
// and an empty palette gives 0. With black and white, 0x808080 is 3 x 128² = 49152 from black and
// 3 x 127² = 48387 from white, so white wins.
int PixelSurface::NearestIndex(std::uint32_t value) const {
  int best = 0;
  long bestDistance = LONG_MAX;
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const std::uint32_t p = palette_[i];
    const long db = static_cast<long>(p & 0xff) - static_cast<long>(value & 0xff);
    const long dg = static_cast<long>((p >> 8) & 0xff) - static_cast<long>((value >> 8) & 0xff);
    const long dr = static_cast<long>((p >> 16) & 0xff) - static_cast<long>((value >> 16) & 0xff);
    const long d = db * db + dg * dg + dr * dr;
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
      if (d == 0) break;
    }
  }
  return best;
}
