// A bitmap of the imaging library as the program holds it: its pixels with
// their width, height and depth. The attached 32-bit surfaces of the
// drawing engine come with that engine; until then every size and depth
// question is answered by the pixels themselves.
#pragma once

#include "platform/gdi/ImageBitmap.h"

// The imaging library's result for a call that succeeded.
constexpr int LEAD_SUCCESS = 1;
// Its result for a size or depth it cannot hold, or memory it cannot get.
constexpr int LEAD_ERROR_NO_MEMORY = -1;

class CLeadBitmap {
 public:
  CLeadBitmap() = default;
  CLeadBitmap(const CLeadBitmap&) = delete;
  CLeadBitmap& operator=(const CLeadBitmap&) = delete;

  // New pixels of the size and depth (1, 8, 24 or 32 bits), cleared to 0;
  // the old ones go. LEAD_SUCCESS, or an error with no pixels held.
  int Create(int width, int height, int bitsPerPixel);
  // Takes a copy of the source's pixels (none when it holds none);
  // LEAD_SUCCESS.
  int CopyFrom(const CLeadBitmap& source);
  // Drops the pixels; LEAD_SUCCESS.
  int Free();

  bool IsAllocated() const { return pixels_.IsAllocated(); }
  // 0 while no pixels are held.
  int GetWidth() const { return pixels_.Width(); }
  int GetHeight() const { return pixels_.Height(); }
  int GetBitsPerPixel() const { return pixels_.BitsPerPixel(); }

 private:
  ImageBitmap pixels_;
};
