/*
 * Finds or makes the entry for a path, moves it to the front of the list and loads the form asked
 * for at most once until Release clears its mark. PathOf supplies the path from a blend record.
 */
#include "raster/fills/ImageFillCache.h"

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "raster/fills/ImageFillEntry.h"

ImageFillCache& ImageFillCache::Get() {
  static ImageFillCache cache;
  return cache;
}

// The entry owns the image returned; the pointer is good until the form is released or the entry
// is pushed out by newer ones.
CLeadBitmap* ImageFillCache::Image(const std::string& path, bool fullsize) {
  auto it = entries_.begin();
  while (it != entries_.end() && it->entry->GetFullsizePath() != path) ++it;
  if (it == entries_.end()) {
    // Dropping the last slot before adding keeps the count at 16 and cannot hit the new entry.
    if (entries_.size() >= kMaxEntries) entries_.pop_back();
    entries_.push_front(Slot{std::make_unique<ImageFillEntry>(path)});
    it = entries_.begin();
  } else if (it != entries_.begin()) {
    // Splicing relinks the slot without moving it, so its images stay where they are.
    entries_.splice(entries_.begin(), entries_, it);
    it = entries_.begin();
  }
  Slot& slot = *it;
  if (fullsize) {
    if (!slot.triedFullsize) {
      // Marked before the load, so a failure counts as tried too.
      slot.triedFullsize = true;
      slot.entry->LoadFullsizeFile();
    }
    CLeadBitmap* full = slot.entry->GetFullsizeImage();
    return full && full->GetSurface() ? full : nullptr;
  }
  if (!slot.triedWorking) {
    slot.triedWorking = true;
    slot.entry->LoadWorkingFile();
  }
  CLeadBitmap* image = slot.entry->GetWorkingImage();
  return image && image->GetSurface() ? image : nullptr;
}

void ImageFillCache::Release(const std::string& path) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->entry->GetFullsizePath() != path) continue;
    // Only forms that were read are dropped; one that failed stays tried.
    const CLeadBitmap* working = it->entry->GetWorkingImage();
    if (working && working->GetSurface()) {
      it->entry->ReleaseWorkingImage();
      it->triedWorking = false;
    }
    const CLeadBitmap* full = it->entry->GetFullsizeImage();
    if (full && full->GetSurface()) {
      it->entry->ReleaseFullsizeImage();
      it->triedFullsize = false;
    }
    return;
  }
}

std::string ImageFillCache::PathOf(const CBlender& b) {
  if (b.GetTileFileName().empty()) return std::string();
  std::string path = CImageFillLibrary::FindImage(b.GetTileFileName(), b.GetTileFolder());
  // A folder of "." means none when the fallback path is built; the library search above gets it
  // as recorded.
  const std::string folder = b.GetTileFolder() == "." ? std::string() : b.GetTileFolder();
  if (path.empty() && IsPlainImageFillName(b.GetTileFileName(), folder))
    path = GetImageFillFilePath(b.GetTileFileName(), folder);
  return path;
}
