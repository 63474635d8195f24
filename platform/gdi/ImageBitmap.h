// The pixels of an imaging-library bitmap: an image of a width, a height and
// a depth (1, 8, 24 or 32 bits per pixel), or no pixels at all. Copies share
// the pixel memory until one of them changes it, so duplicating a bitmap is
// cheap and never fails once the source is allocated.
#pragma once

#include <memory>

// Rotate flag: the image grows to hold the turned image.
constexpr int IMAGE_ROTATE_RESIZE = 0x1;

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

  // The pixels at another depth (1, 8, 24 or 32 bits); false, unchanged,
  // without pixels or for another depth.
  bool ConvertDepth(int bitsPerPixel);
  // The pixel as 0xAARRGGBB (opaque for depths without alpha); 0 outside
  // the image. SetPixel does nothing outside it.
  unsigned GetPixel(int x, int y) const;
  void SetPixel(int x, int y, unsigned argb);

  // Turns the image by hundredths of a degree, positive clockwise as the
  // image is seen (rows top-down), resampled smoothly. With
  // IMAGE_ROTATE_RESIZE the image grows to hold all of the turned one;
  // without it the turned image is centred in the old size. Uncovered
  // pixels take the fill colour (0x00BBGGRR; -1: transparent). The image
  // becomes 32 bits deep. False without pixels.
  bool Rotate(int hundredths, int flags, int fillColor);
  // Slants the image by hundredths of a degree (at most 45 degrees either
  // way), resampled smoothly, the image growing to hold it. Horizontal:
  // a positive angle moves the top row to the right of the bottom row;
  // vertical: a positive angle moves the right column up. Fill as Rotate.
  bool Shear(int hundredths, bool horizontal, int fillColor);

  // Takes 32-bit pixels (bytes blue, green, red, alpha) of the size, the
  // first row top-most and each next row strideBytes further on (negative
  // for bottom-up memory); the image becomes 32 bits deep and opaque.
  // False, holding no pixels, for a null pointer or a non-positive size.
  bool LoadBgra32(const unsigned char* topRow, int width, int height, long strideBytes);
  // Resamples the image smoothly to the size, keeping its depth; false,
  // unchanged, without pixels or for a non-positive size.
  bool Resize(int width, int height);

  bool IsAllocated() const;
  // 0 while no pixels are held.
  int Width() const;
  int Height() const;
  int BitsPerPixel() const;

 private:
  struct Image;
  std::unique_ptr<Image> image_;
};
