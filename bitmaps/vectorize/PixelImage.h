// The pixels the vectorizer works on: colours as COLORREF values
// (0x00BBGGRR), rows top-down, row 0 the top row.
#pragma once

#include <cstdint>
#include <vector>

struct CPixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width x height, row by row

  CPixelImage() = default;
  CPixelImage(int w, int h, std::uint32_t fill)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  void Set(int x, int y, std::uint32_t c) { pixels[static_cast<std::size_t>(y) * width + x] = c; }
  bool Empty() const { return width <= 0 || height <= 0; }
};
