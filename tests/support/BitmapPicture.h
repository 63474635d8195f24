// A bitmap's pixels as 0xAARRGGBB words, row by row, for comparing what
// image operations leave in a library bitmap or a drawing surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> words;
  std::uint32_t At(int x, int y) const { return words[static_cast<std::size_t>(y) * width + x]; }
  bool operator==(const Picture&) const = default;
};

inline Picture LibraryPicture(const CLeadBitmap& bitmap) {
  Picture p{bitmap.GetLibraryWidth(), bitmap.GetLibraryHeight(), {}};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.words.push_back(bitmap.GetPixel(x, y));
  return p;
}

inline Picture SurfacePicture(COVBitmap& surface) {
  Picture p{surface.GetWidth(), surface.GetHeight(), {}};
  for (int y = 0; y < p.height; ++y) {
    const DWORD* row = surface.GetScanLine(y);
    p.words.insert(p.words.end(), row, row + p.width);
  }
  return p;
}
