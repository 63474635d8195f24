// CEmbeddedOVBitmapLoader: an image file held in memory (a bitmap payload
// of a layout file) loaded straight into a new 32-bit engine surface, the
// rows copied as the reader decodes them, with a bottom progress meter.
// The caller takes the surface over after a successful load. The same
// checks as a file's: an image larger than a render surface holds is
// refused before memory is taken. User-interface thread only.
#pragma once

#include <memory>
#include <string>

#include "bitmaps/OVBitmapImporter.h"

class CBottomProgress;
class CLeadBitmap;
class COVBitmap;

class CEmbeddedOVBitmapLoader {
 public:
  // The bytes are copied; the meter, when given, runs over the rows.
  CEmbeddedOVBitmapLoader(const std::string& bytes, CBottomProgress* progress);
  ~CEmbeddedOVBitmapLoader();
  CEmbeddedOVBitmapLoader(const CEmbeddedOVBitmapLoader&) = delete;
  CEmbeddedOVBitmapLoader& operator=(const CEmbeddedOVBitmapLoader&) = delete;

  // kBitmapLoadDone, or kBitmapLoadFailed with the reader's reason in
  // error (no surface then).
  int Load(std::string* error);
  // The rows callback: the surface made at the first call, rows start to
  // start + count - 1 copied, the meter one scaled step a row. 1 goes on.
  int LoadCallBack(int start, int count, const unsigned char* rows, std::size_t stride);

  // The loaded surface, handed over (null before a successful load).
  COVBitmap* TakeSurface();
  // The file's bits per pixel, as stored.
  int GetBitsPerPixel() const { return bitsPerPixel_; }
  const std::string& GetIccProfile() const { return iccProfile_; }

 private:
  std::string bytes_;
  CBottomProgress* progress_;
  std::unique_ptr<COVBitmap> surface_;
  ImageFileInfo info_;
  int bitsPerPixel_ = 0;
  int rows_ = 0;
  bool made_ = false;
  std::string iccProfile_;
};

// Decodes an image file held in memory (a layout's bitmap payload) into the
// bitmap. With the raster engine the embedded loader fills the bitmap's main
// surface, made opaque when the file holds fewer than 32 bits, and the
// library form becomes a copy of it (24 bits for such a file), which the
// layout writers read; otherwise the library decodes the bytes. LEAD_SUCCESS,
// or an error code with the reason in error.
int DecodeEmbeddedImage(CLeadBitmap& bitmap, const std::string& bytes, std::string* error);
