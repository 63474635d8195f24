// The image-fill library images the raster engine has drawn from: one
// ImageFillEntry per file, made and loaded on first use, the working image
// for the screen, the full-size image while rendering for output. At most
// kMaxEntries are kept; the one used longest ago goes first. An entry whose
// file could not be read stays (without image) so that the error is
// reported once per file, not once per paint, until the cache is freed.
// User-interface thread only: images are loaded and freed on the thread
// that paints.
#pragma once

#include <list>
#include <memory>
#include <string>

class CBlender;
class CLeadBitmap;
class ImageFillEntry;

class ImageFillCache {
 public:
  static constexpr std::size_t kMaxEntries = 16;

  static ImageFillCache& Get();

  // The entry's image of the form, loaded on first request (LoadWorkingFile
  // or LoadFullsizeFile); null when it cannot be read.
  CLeadBitmap* Image(const std::string& fullsizePath, bool fullsize);
  // Every entry and its images freed; a file that failed is tried again.
  // Only the tests call it; defined in tests/support/probes.
  void Free();
  // The images of the file freed (loaded again at the next request); a
  // form that could not be read stays marked, so that it is not reported
  // again.
  void Release(const std::string& fullsizePath);
  // The file a library image fill (blend kind 12) draws: the library's
  // image of its name and folder, else where such a picture would be (so
  // that its loader reports it); empty when the record names none.
  static std::string PathOf(const CBlender& blend);
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Slot {
    std::unique_ptr<ImageFillEntry> entry;
    bool triedWorking = false;
    bool triedFullsize = false;
  };
  std::list<Slot> entries_;  // most recently used first
};
