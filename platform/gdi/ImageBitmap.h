// The pixels of an imaging-library bitmap: an image of a width, a height and
// a depth (1, 8, 24 or 32 bits per pixel), or no pixels at all. Copies share
// the pixel memory until one of them changes it, so duplicating a bitmap is
// cheap and never fails once the source is allocated.
#pragma once

#include <memory>

class ImageBitmap {
 public:
  ImageBitmap();
  ImageBitmap(const ImageBitmap& other);
  ImageBitmap& operator=(const ImageBitmap& other);
  ~ImageBitmap();

  // Pixels of the size and depth, cleared to 0. Answers false, holding no
  // pixels, for a non-positive size, a depth other than 1, 8, 24 or 32, or
  // memory that cannot be had.
  bool Allocate(int width, int height, int bitsPerPixel);
  // Drops the pixels.
  void Free();

  bool IsAllocated() const;
  // 0 while no pixels are held.
  int Width() const;
  int Height() const;
  int BitsPerPixel() const;

 private:
  struct Image;
  std::unique_ptr<Image> image_;
};
