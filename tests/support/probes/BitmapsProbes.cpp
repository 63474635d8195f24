// Functions of the bitmaps code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "bitmaps/SurfaceFlusher.h"
#include "bitmaps/colormanagement/BitmapCM.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"

int CSurfaceFlusher::GetDroppedCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return dropped_;
}

int CSurfaceFlusher::GetWrittenCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return written_;
}

void CSurfaceFlusher::WaitUntilIdle() {
  std::unique_lock<std::mutex> hold(lock_);
  idle_.wait(hold, [this] { return (queue_.empty() && !busy_) || !worker_.joinable(); });
}

std::size_t CTiledImage::GetModImageCount(bool fullsize) const {
  return (fullsize ? fullsizeMods_ : workingMods_).size();
}

CLeadBitmap* CTiledImage::GetWorkingImage() const { return working_.get(); }

long long CBitmapCM::BuildProgressCount() { return progressSteps_.load(); }

void CImageFillLibrary::SetRescanHook(std::function<void(const std::string&)> hook) {
  RescanHook() = std::move(hook);
}
