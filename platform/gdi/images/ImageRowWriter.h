// ImageRowWriter: an image file written from rows handed in one at a time.
// The rows (32-bit words 0xAARRGGBB, straight alpha, row 0 the top) are kept
// in the writer's own picture until Save encodes it: PNG, JPEG and BMP
// through Qt's image writers, GIF through giflib (the picture reduced to 256
// colours by Qt), TIFF through libtiff, PCX, Targa and Photoshop through
// ImageMagick (MagickImageFile). Save writes a temporary file beside
// the target, flushes it and renames it over the target, so that a failed
// encoder leaves the file that was there. User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QImage;

class ImageRowWriter {
 public:
  enum class Kind { kPng, kJpeg, kBmp, kGif, kTiff, kPcx, kTarga, kTargaRle, kPhotoshop };

  // The most pixels a writer takes: what a 32-bit render surface can hold.
  static constexpr long long kMaxPixels = (1LL << 30) - 1;

  // A writer of width x height pixels at bitsPerPixel (1, 8, 24 or 32; 4
  // is stored as 8 and 16 as 24, the depths the encoders write). No
  // pixels yet: Allocate makes them.
  ImageRowWriter(int width, int height, int bitsPerPixel);

  // Makes the picture, white and opaque. False, with the reason in error,
  // for a size of no pixels, one over kMaxPixels, or no memory.
  bool Allocate(std::string* error);
  bool IsAllocated() const { return !pixels_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The depth the file is written at.
  int BitsPerPixel() const { return bitsPerPixel_; }

  // Copies row y (0 the top) of Width() words; rows outside the picture and
  // a writer without pixels are ignored.
  void PutRow(int y, const std::uint32_t* argb);

  // Encodes the picture into path. quality is JPEG's (0..100), ignored by
  // the others; tiffCompression the TIFF compression code (1 none, 5 LZW,
  // 32773 PackBits); dpi the resolution the file records. False, with the
  // reason in error and the target as it was, when the picture holds no
  // pixels, the encoder fails or the file cannot be placed.
  bool Save(const std::string& path, Kind kind, int quality, int tiffCompression, float dpi,
            std::string* error) const;

 private:
  bool Encode(const std::string& path, Kind kind, int quality, int tiffCompression, float dpi,
              std::string* error) const;
  // The rows as a picture of Qt's, over the words (no copy).
  QImage Picture() const;
  bool EncodeGif(const std::string& path, std::string* error) const;
  bool EncodeTiff(const std::string& path, int compression, float dpi, std::string* error) const;

  int width_;
  int height_;
  int bitsPerPixel_;
  std::vector<std::uint32_t> pixels_;  // the rows as handed in, top first
};
