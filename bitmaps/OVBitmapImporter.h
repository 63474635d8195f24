// COVBitmapImporter: loads an image file straight into a 32-bit engine
// surface (COVBitmap). The image reader hands its decoded rows to the
// rows callback, which makes the surface at the file's size on its first
// call and copies each row into it, so that a large image is not held
// twice; progress goes to a progress link, and Escape stops the load. The
// header is checked first: an image with more pixels than a render
// surface can hold is refused before any memory is taken.
// User-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gdi/images/ImageFileReader.h"
#include "platform/windows/WinTypes.h"

class COVBitmap;
class CProgressLink;

// The load results, as the imaging library answers them: loaded, stopped
// by the user (Escape or the Process dialog's Cancel), failed.
constexpr int kBitmapLoadDone = 1;
constexpr int kBitmapLoadStopped = 2;
constexpr int kBitmapLoadFailed = 0;

class COVBitmapImporter {
 public:
  // The file (or, with FromBytes, an image held in memory) into target
  // (the caller's, not owned), made with createOptions besides the
  // top-down, bitmap-object and remappable flags; progress, when given,
  // runs over progressScale (the image height when 0).
  COVBitmapImporter(const std::string& path, CProgressLink* progress, int progressScale,
                    COVBitmap* target, DWORD createOptions);
  COVBitmapImporter(ImageFileReader reader, CProgressLink* progress, int progressScale,
                    COVBitmap* target, DWORD createOptions);

  // Loads page (0 the first). kBitmapLoadDone, kBitmapLoadStopped, or
  // kBitmapLoadFailed with the reader's reason in error.
  int Load(int page, std::string* error);

  // The reader's callbacks: the share read (0 to 100), and rows start to
  // start + count - 1 of 32-bit pixels stride bytes apart. 1 goes on, 0
  // stops the load.
  int StatusCallBack(int percent);
  int LoadCallBack(int start, int count, const unsigned char* rows, std::size_t stride);

  bool IsCreated() const { return created_; }
  // The file's bits per pixel and view perspective (1 top-left; rows
  // always arrive top row first), known from the first rows callback.
  int GetBitsPerPixel() const { return bitsPerPixel_; }
  int GetViewPerspective() const { return viewPerspective_; }
  const ImageFileInfo& GetInfo() const { return info_; }
  // The ICC profile the file carries; empty for none.
  const std::string& GetIccProfile() const { return reader_.IccProfile(); }

  // The most pixels a loaded image may have: what a render surface holds.
  static std::uint64_t MaxPixels();

 private:
  ImageFileReader reader_;
  COVBitmap* target_;
  bool created_ = false;
  int bitsPerPixel_ = 0;
  int viewPerspective_ = 1;
  DWORD createOptions_;
  CProgressLink* progress_;
  int progressScale_;
  int lastRow_ = 0;
  ImageFileInfo info_;
  bool noMemory_ = false;
};
