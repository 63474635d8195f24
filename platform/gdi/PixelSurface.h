// The pixel memory a device context draws on: a bitmap's own buffer, a DIB
// section shared with its caller, or a view over a window's backing image.
// Pixels are 32-bit B,G,R,A, 24-bit B,G,R or 8-bit palette indices; rows are
// 4-byte aligned and stored top-down or bottom-up. Device row 0 is always
// the top row of the picture, whatever the memory order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PixelSurface {
 public:
  PixelSurface() = default;
  ~PixelSurface();
  PixelSurface(const PixelSurface&) = delete;
  PixelSurface& operator=(const PixelSurface&) = delete;

  // Allocates zeroed memory of its own. Returns false for a size or depth the
  // layer cannot hold (non-positive sizes, depths other than 8, 24 and 32,
  // more than 2^30 pixels).
  bool Allocate(int width, int height, int bitsPerPixel, bool topDown);
  // Uses memory owned by someone else (a window's backing image).
  void Wrap(std::uint8_t* bits, int width, int height, int bitsPerPixel, int bytesPerRow,
            bool topDown);

  static int RowBytes(int width, int bitsPerPixel) {
    return static_cast<int>(((static_cast<std::int64_t>(width) * bitsPerPixel + 31) / 32) * 4);
  }

  bool IsValid() const { return bits_ != nullptr && width_ > 0 && height_ > 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bpp_; }
  int BytesPerRow() const { return stride_; }
  bool TopDown() const { return topDown_; }
  std::uint8_t* Bits() const { return bits_; }
  std::size_t SizeBytes() const { return static_cast<std::size_t>(stride_) * height_; }

  // Memory of device row y (0 = top of the picture).
  std::uint8_t* Row(int y) const {
    const int memoryRow = topDown_ ? y : height_ - 1 - y;
    return bits_ + static_cast<std::ptrdiff_t>(memoryRow) * stride_;
  }

  // Pixel values in 32-bit form 0xAARRGGBB (memory B,G,R,A). 24-bit and
  // palette pixels read with alpha 0; writes drop what the depth cannot hold.
  std::uint32_t Read(int x, int y) const;
  void Write(int x, int y, std::uint32_t value);

  // Colour table of 8-bit surfaces (RGBQUAD order B,G,R,0 as 32-bit values).
  std::vector<std::uint32_t>& Palette() { return palette_; }
  const std::vector<std::uint32_t>& Palette() const { return palette_; }
  int NearestIndex(std::uint32_t value) const;

 private:
  std::vector<std::uint32_t> owned_;
  std::uint8_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int bpp_ = 32;
  int stride_ = 0;
  bool topDown_ = true;
  std::vector<std::uint32_t> palette_;
};
