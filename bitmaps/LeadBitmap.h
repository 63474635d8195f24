// A bitmap of the imaging library as the program holds it: its pixels with
// their width, height and depth. The attached 32-bit surfaces of the
// drawing engine come with that engine; until then every size and depth
// question is answered by the pixels themselves.
#pragma once

#include <string>

#include "platform/gdi/ImageBitmap.h"

// The imaging library's result for a call that succeeded.
constexpr int LEAD_SUCCESS = 1;
// Its result for a size or depth it cannot hold, or memory it cannot get.
constexpr int LEAD_ERROR_NO_MEMORY = -1;
// The bytes or the file are no image the library can read or write.
constexpr int LEAD_ERROR_FILE_FORMAT = -9;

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

  // The imaging library's rotation (hundredths of a degree, positive
  // clockwise as the image is seen; flag 0x1 grows the image to hold it)
  // and slant (hundredths of a degree, at most 45 degrees), resampled
  // smoothly; uncovered pixels take the fill colour, -1 transparent.
  // LEAD_SUCCESS, or an error with the pixels unchanged when none are held.
  int Rotate(int hundredths, int flags, int fillColor);
  int Shear(int hundredths, bool horizontal, int fillColor);
  // The pixels at another depth; an error for a depth it cannot hold.
  int ChangeBitsPerPixel(int bitsPerPixel);
  // The pixels resampled smoothly to the size; an error, unchanged,
  // without pixels or for a size of no area.
  int Resample(int width, int height) {
    Modified = true;
    return pixels_.Resize(width, height) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
  }
  // 0xAARRGGBB; 0 outside the image.
  unsigned GetPixel(int x, int y) const { return pixels_.GetPixel(x, y); }
  void SetPixel(int x, int y, unsigned argb) {
    pixels_.SetPixel(x, y, argb);
    Modified = true;
  }

  bool IsAllocated() const { return pixels_.IsAllocated(); }
  const ImageBitmap& Pixels() const { return pixels_; }
  // Saves the pixels as a TIFF file, or replaces them by a TIFF file's;
  // LEAD_SUCCESS, else an error with the reason in error when given.
  int SaveTiff(const std::string& path, std::string* error);
  int LoadTiff(const std::string& path, std::string* error);
  // Saves the pixels as an image file of the format code (3 TIFF, 10 JPEG,
  // 75 PNG, 87 BMP; the quality counts for JPEG only), or replaces them by
  // an image file held in memory, recognised by its own signature.
  int SaveFile(const std::string& path, int format, int quality, std::string* error);
  int LoadMemory(const std::string& bytes, std::string* error);

  // Set by every change of the pixels; whoever saves them clears it.
  bool Modified = true;
  // 0 while no pixels are held.
  int GetWidth() const { return pixels_.Width(); }
  int GetHeight() const { return pixels_.Height(); }
  int GetBitsPerPixel() const { return pixels_.BitsPerPixel(); }

 private:
  ImageBitmap pixels_;
};
