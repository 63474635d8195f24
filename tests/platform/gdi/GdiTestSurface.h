// A memory DC with a 32-bit DIB section selected, for pixel tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"

class GdiTestSurface {
 public:
  GdiTestSurface(int width, int height, bool topDown = true) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDib(width, height, topDown, &bits_);
    old_ = SelectObject(dc_, bitmap_);
    topDown_ = topDown;
    Fill(0xFFFFFFFFu);
  }
  ~GdiTestSurface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  // A 32-bit DIB section of the size, its pixels zero.
  static HBITMAP CreateDib(int width, int height, bool topDown, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = topDown ? -height : height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
  }

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  void* bits() const { return bits_; }
  // The 32-bit value (0xAARRGGBB) of device pixel (x, y), read from memory.
  std::uint32_t At(int x, int y) const {
    const int row = topDown_ ? y : height_ - 1 - y;
    return static_cast<const std::uint32_t*>(bits_)[row * width_ + x];
  }
  std::uint32_t Rgb(int x, int y) const { return At(x, y) & 0x00FFFFFFu; }
  void Fill(std::uint32_t value) {
    auto* p = static_cast<std::uint32_t*>(bits_);
    std::fill(p, p + width_ * height_, value);
  }
  std::vector<std::uint32_t> Snapshot() const {
    const auto* p = static_cast<const std::uint32_t*>(bits_);
    return std::vector<std::uint32_t>(p, p + width_ * height_);
  }
  // Device pixels whose colour differs from the value.
  int CountNot(std::uint32_t rgb) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += Rgb(x, y) != rgb;
    return n;
  }

 private:
  int width_, height_;
  bool topDown_ = true;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};
