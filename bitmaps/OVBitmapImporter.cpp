/*
 * Loads one page of an image into the caller's surface while the reader pushes decoded rows. Load
 * clears the state of the last run and calls Decode, which fills info_ and calls back:
 * StatusCallBack moves the progress, LoadCallBack makes the surface and copies rows. The rows
 * callback can only answer go on or stop, so it leaves the reason for running out of memory in
 * noMemory_, which Load reads afterwards to choose its result.
 */
#include "bitmaps/OVBitmapImporter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "bitmaps/OVBitmap.h"
#include "core/logs/Trace.h"
#include "document/web/ProgressLink.h"
#include "graphics/host/UserInterrupt.h"
#include "platform/gdi/images/TiffFile.h"
#include "render/RenderSurface.h"

namespace {

constexpr UINT kEscapeKey = 27;
// PM_REMOVE: a key that does not stop the load is dispatched, not lost.
constexpr UINT kPeekRemove = 1;
// Flags every loaded surface gets: rows top-down, a bitmap's surface,
// remappable; not cleared, since every row is written.
constexpr DWORD kImportSurfaceFlags = RS_TOPDOWN | RS_BITMAPOBJ | RS_REMAPPABLE | RS_NOCLEAR;

// The text is passed as an argument and not as the format, so a percent sign inside a warning is
// printed as it stands.
void TraceTiffWarning(const char* text) { TraceMsg("%s", text); }

}  // namespace

std::uint64_t COVBitmapImporter::MaxPixels() {
  return static_cast<std::uint64_t>(CDIBRenderSurface::kMaxPixels);
}

COVBitmapImporter::COVBitmapImporter(const std::string& path, CProgressLink* progress,
                                     int progressScale, COVBitmap* target, DWORD createOptions)
    : COVBitmapImporter(ImageFileReader(path), progress, progressScale, target, createOptions) {}

COVBitmapImporter::COVBitmapImporter(ImageFileReader reader, CProgressLink* progress,
                                     int progressScale, COVBitmap* target, DWORD createOptions)
    : reader_(std::move(reader)),
      target_(target),
      createOptions_(createOptions),
      progress_(progress),
      progressScale_(progressScale) {}

int COVBitmapImporter::Load(int page, std::string* error) {
  // libtiff's warnings (unknown tags and the like) belong in the trace.
  static const bool routed = [] {
    // As part of a static's initialiser this runs once in the program, on the first Load, however
    // many importers are made.
    SetTiffWarningSink(&TraceTiffWarning);
    return true;
  }();
  (void)routed;
  if (!target_) {
    if (error) *error = "no surface to load into";
    return kBitmapLoadFailed;
  }
  // Cleared on each call so that one importer can load again: the next first rows then create the
  // surface anew.
  created_ = false;
  noMemory_ = false;
  lastRow_ = 0;
  const int result = reader_.Decode(
      page, MaxPixels(), info_,
      [this](int start, int count, const unsigned char* rows, std::size_t stride) {
        return LoadCallBack(start, count, rows, stride);
      },
      [this](int percent) { return StatusCallBack(percent); }, error);
  if (result == ImageFileReader::kRead) return kBitmapLoadDone;
  // A failed allocation also reaches the reader as a 0 from the callback and comes back as
  // kStopped; the flag turns it into a failure, so that it is not reported as the user's stop.
  if (result == ImageFileReader::kStopped && noMemory_) {
    if (error)
      *error = "Not enough memory for a bitmap of " + std::to_string(info_.width) + " x " +
               std::to_string(info_.height) + " pixels.";
    return kBitmapLoadFailed;
  }
  return result == ImageFileReader::kStopped ? kBitmapLoadStopped : kBitmapLoadFailed;
}

// With progressScale_ 0 and an image 600 rows high, 50 percent sets position 300; with a scale of
// 1000 it sets 500. The answer is 1 in every case, so this callback never stops the load.
int COVBitmapImporter::StatusCallBack(int percent) {
  const int scale = progressScale_ > 0 ? progressScale_ : info_.height;
  if (progress_) progress_->SetPos(static_cast<int>(percent / 100.0 * scale));
  return 1;
}

int COVBitmapImporter::LoadCallBack(int start, int count, const unsigned char* rows,
                                    std::size_t stride) {
  if (!created_) {
    // Set before the attempt, so Create runs at most once in a load, even when it fails.
    created_ = true;
    if (!target_->Create(info_.width, info_.height, createOptions_ | kImportSurfaceFlags,
                         "Imported bitmap")) {
      noMemory_ = true;
      return 0;
    }
    // A file that gives no positive resolution gets 72.
    target_->m_nResolution = info_.xResolution > 0 ? info_.xResolution : 72;
    bitsPerPixel_ = info_.bitsPerPixel;
    viewPerspective_ = 1;
  }
  // Tested on each call, not just the first, since the rows below are copied straight into the
  // surface's memory.
  if (!target_->IsAllocated() || target_->GetBits() == nullptr) {
    noMemory_ = true;
    return 0;
  }
  // The copy takes the shorter of the surface row and the source stride: a row of 101 pixels is
  // 404 bytes, so with a stride of 408 the last 4 bytes are left out.
  const std::size_t bytes = static_cast<std::size_t>(std::abs(target_->GetWidth())) * 4;
  for (int i = 0; i < count; ++i) {
    DWORD* line = target_->GetScanLine(start + i);
    if (!line) return 0;
    std::memcpy(line, rows + stride * static_cast<std::size_t>(i), std::min(bytes, stride));
  }
  if (progress_) {
    const int height = target_->GetHeight();
    progress_->SetRange(height);
    progress_->SetPos(start);
    // Asked after the rows are copied, so a stopped load leaves the rows received so far in the
    // target. noMemory_ stays false on both exits, which makes Load answer kBitmapLoadStopped.
    if (CheckUserInterrupt(kEscapeKey, kPeekRemove, 0, true)) return 0;
    if (progress_->IsCancelled()) return 0;
    if (lastRow_ < height) lastRow_ += count;
  }
  return 1;
}

