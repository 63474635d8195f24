/*
 * Decodes an image held in memory into a surface, a block of rows at a time. Load runs the reader,
 * which hands its rows to LoadCallBack; the first block creates the surface from the size in
 * info_, and TakeSurface then gives it away. DecodeEmbeddedImage drives this sequence in surface
 * mode and otherwise leaves the bytes to the bitmap's own loader.
 */
#include "bitmaps/EmbeddedOVBitmapLoader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "core/BottomProgress.h"
#include "platform/gdi/images/ImageFileReader.h"
#include "render/RenderSurface.h"

namespace {

// Remappable bitmap-object surfaces, not cleared: every row is written.
constexpr DWORD kEmbeddedSurfaceFlags = RS_REMAPPABLE | RS_BITMAPOBJ | RS_NOCLEAR;
// The meter's range of one load.
constexpr float kMeterRange = 99;

}  // namespace

CEmbeddedOVBitmapLoader::CEmbeddedOVBitmapLoader(const std::string& bytes,
                                                 CBottomProgress* progress)
    : bytes_(bytes), progress_(progress) {}

CEmbeddedOVBitmapLoader::~CEmbeddedOVBitmapLoader() = default;

int CEmbeddedOVBitmapLoader::Load(std::string* error) {
  // Clearing the state of an earlier load makes the next first block create a new surface.
  surface_.reset();
  made_ = false;
  rows_ = 0;
  ImageFileReader reader = ImageFileReader::FromBytes(bytes_);
  const int result = reader.Decode(
      0, COVBitmapImporter::MaxPixels(), info_,
      [this](int start, int count, const unsigned char* rows, std::size_t stride) {
        return LoadCallBack(start, count, rows, stride);
      },
      nullptr, error);
  iccProfile_ = reader.IccProfile();
  // A successful read without a surface still counts as a failure.
  if (result == ImageFileReader::kRead && surface_) return kBitmapLoadDone;
  if (result == ImageFileReader::kStopped && error && error->empty())
    *error = "Not enough memory for a bitmap of " + std::to_string(info_.width) + " x " +
             std::to_string(info_.height) + " pixels.";
  surface_.reset();
  return kBitmapLoadFailed;
}

int CEmbeddedOVBitmapLoader::LoadCallBack(int start, int count, const unsigned char* rows,
                                          std::size_t stride) {
  if (!made_) {
    // Set before the attempt, so a failed Create is not tried again; later blocks stop at the null
    // surface check.
    made_ = true;
    surface_ = std::make_unique<COVBitmap>();
    if (!surface_->Create(info_.width, info_.height, kEmbeddedSurfaceFlags, "Embedded bitmap")) {
      surface_.reset();
      return 0;
    }
    surface_->m_nResolution = info_.xResolution > 0 ? info_.xResolution : 72;
    bitsPerPixel_ = info_.bitsPerPixel;
    rows_ = 0;
    if (progress_) progress_->SetScale(static_cast<float>(info_.height), kMeterRange);
  }
  if (!surface_) return 0;
  const std::size_t bytes = static_cast<std::size_t>(std::abs(surface_->GetWidth())) * 4;
  for (int i = 0; i < count; ++i) {
    DWORD* line = surface_->GetScanLine(start + i);
    if (!line) return 0;
    // The shorter of the two row lengths is copied, so neither buffer is overrun: a surface 100
    // pixels wide takes at most 400 bytes a row.
    std::memcpy(line, rows + stride * static_cast<std::size_t>(i), std::min(bytes, stride));
    ++rows_;
    if (progress_) progress_->StepScaled();
  }
  return 1;
}

COVBitmap* CEmbeddedOVBitmapLoader::TakeSurface() {
  if (surface_) {
    // The rows were written straight into the scan lines, so the alpha state is worked out only
    // now, from the finished pixels.
    surface_->UpdateHasAlpha();
    surface_->ClearStale();
  }
  // Ownership passes to the caller, and a second call returns null.
  return surface_.release();
}

int DecodeEmbeddedImage(CLeadBitmap& bitmap, const std::string& bytes, std::string* error) {
  if (!IsSurfaceMode()) return bitmap.LoadMemory(bytes, error);
  CEmbeddedOVBitmapLoader loader(bytes, nullptr);
  if (loader.Load(error) != kBitmapLoadDone) return LEAD_ERROR_FILE_FORMAT;
  const bool opaque = loader.GetBitsPerPixel() < 32;
  COVBitmap* surface = loader.TakeSurface();
  const int resolution = surface->m_nResolution;
  // The surface is still used through the local pointer after this call, so the bitmap must keep
  // this very object.
  bitmap.SetSurface(surface);
  if (opaque) bitmap.MakeSurfaceOpaque();
  surface->UpdateHasAlpha();
  // The flush has to follow the opaque step, because it copies the surface's pixels into the
  // library form, which is then reduced to 24 bits.
  bitmap.FlushSurface(false);
  if (opaque) bitmap.ColorRes(24);
  bitmap.SetResolution(resolution, resolution);
  // Cleared last, so that none of the steps above leaves a freshly loaded bitmap marked as
  // changed.
  bitmap.Modified = false;
  return LEAD_SUCCESS;
}
