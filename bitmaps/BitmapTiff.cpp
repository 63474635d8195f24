/*
 * Writes bitmaps to TIFF files row by row and reads TIFF pages into surfaces. For writing, one
 * pixel source is chosen, a surface or a library bitmap of the right depth, and TiffRowSource
 * turns each requested row into the file's byte order. For importing, ImportTIFF finds the page
 * count and the page wanted, and ImportTIFFPage decodes it into a surface of its own. The graphic
 * is touched only after the read has succeeded, when its bitmap takes that surface over.
 */
#include "bitmaps/BitmapTiff.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/PixelRows.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/dialogs/UserPrompts.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/TiffFile.h"
#include "platform/windows/FocusCapture.h"
#include "render/RenderSurface.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrTiffWriteError = 6215;  // "Error writing TIFF file: %s"
constexpr int kTiffNone = 1;
constexpr int kTiffLzw = 5;
constexpr int kTiffPackBits = 32773;

void TraceTiffWarning(const char* text) { TraceMsg("%s", text); }

// The rows of one bitmap as the file stores them: red first, at 3 or 4
// bytes a pixel, premultiplied at 4.
class TiffRowSource {
 public:
  TiffRowSource(const CLeadBitmap& bitmap, COVBitmap* surface, int samples)
      : bitmap_(bitmap), surface_(surface), samples_(samples) {
    const int width = surface ? surface->GetWidth() : bitmap.GetLibraryWidth();
    row_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(samples));
    width_ = width;
  }
  // Every row is built in the same buffer, so the returned pointer holds one row only until the
  // next call.
  const unsigned char* Row(std::uint32_t y) {
    if (surface_) {
      const auto* from = reinterpret_cast<const unsigned char*>(
          surface_->GetScanLine(static_cast<int>(y)));
      if (!from) return nullptr;
      if (samples_ == 4) {
        // The row is copied before it is converted, because the swap and the premultiplication
        // work in place and must not reach the surface's own pixels.
        std::memcpy(row_.data(), from, row_.size());
        SwapRGB32(row_.data(), width_);
        PremultiplyRow32(row_.data(), width_);
      } else {
        for (int x = 0; x < width_; ++x) {
          // The surface stores blue first in four bytes, the file red first in three: the bytes 10
          // 20 30 FF become 30 20 10.
          row_[3 * x] = from[4 * x + 2];
          row_[3 * x + 1] = from[4 * x + 1];
          row_[3 * x + 2] = from[4 * x];
        }
      }
      return row_.data();
    }
    for (int x = 0; x < width_; ++x) {
      const unsigned argb = bitmap_.GetPixel(x, static_cast<int>(y));
      unsigned char* p = &row_[static_cast<std::size_t>(x) * samples_];
      // The shifts fix the byte order whatever the machine's own: 0x80FF4020 is stored as FF 40 20
      // 80, the last byte only with four samples.
      p[0] = static_cast<unsigned char>(argb >> 16);
      p[1] = static_cast<unsigned char>(argb >> 8);
      p[2] = static_cast<unsigned char>(argb);
      if (samples_ == 4) p[3] = static_cast<unsigned char>(argb >> 24);
    }
    if (samples_ == 4) PremultiplyRow32(row_.data(), width_);
    return row_.data();
  }

 private:
  const CLeadBitmap& bitmap_;
  COVBitmap* surface_;
  int samples_;
  int width_ = 0;
  std::vector<unsigned char> row_;
};

}  // namespace

int TiffCompressionFor(int formatCode) {
  if (formatCode == 17) return kTiffLzw;
  if (formatCode == 87) return kTiffPackBits;
  return kTiffNone;
}

bool WriteTIFF(CLeadBitmap& bitmap, const char* path, int bitsPerPixel, bool showProgress,
               int formatCode) {
  if (!path) return false;
  const int samples = bitsPerPixel >= 32 ? 4 : 3;
  COVBitmap* surface = IsSurfaceMode() ? bitmap.GetSurface() : nullptr;
  // A surface without pixels has nothing to write, so the library form is used instead.
  if (surface && !surface->IsAllocated()) surface = nullptr;
  // Another depth is written from a converted copy: the caller's bitmap
  // stays as it is.
  std::unique_ptr<CLeadBitmap> copy;
  const CLeadBitmap* source = &bitmap;
  // Row can make three or four samples from a surface, so only the library form needs converting:
  // an 8-bit bitmap wanted at 24 is copied and the copy brought to 24. The copy is declared
  // outside this block because the row source keeps a reference to it during the whole write.
  if (!surface && bitmap.GetBitsPerPixel() != samples * 8) {
    copy = std::make_unique<CLeadBitmap>();
    if (copy->CopyFrom(bitmap) != LEAD_SUCCESS || copy->ColorRes(samples * 8) != LEAD_SUCCESS)
      return false;
    source = copy.get();
  }
  const int width = surface ? surface->GetWidth() : source->GetLibraryWidth();
  const int height = surface ? surface->GetHeight() : source->GetLibraryHeight();
  if (width <= 0 || height <= 0) return false;
  // A library resolution of 0 is raised to 1, so that source never passes zero or less to the
  // writer.
  const float resolution = static_cast<float>(
      surface ? surface->m_nResolution : std::max(1, source->GetXResolution()));

  std::optional<CBusyScope> busy;
  // Without progress the editor stays null, and the row callback and the calls around the write
  // test for that.
  CEditorLink* editor = showProgress ? CEditorLink::GetCurrent() : nullptr;
  if (showProgress) busy.emplace();
  if (editor) editor->BeginProgress(0, "TIFF", height);
  TiffRowSource rows(*source, surface, samples);
  std::string error;
  const int result = WriteTiffImage(
      path, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), samples,
      TiffCompressionFor(formatCode), resolution,
      [&rows](std::uint32_t y) { return rows.Row(y); },
      [editor](std::uint32_t y) {
        if (editor) editor->SetProgress(static_cast<int>(y));
      },
      &error);
  // errno is saved at once, since ending the progress display or formatting the message could
  // overwrite it before it is turned into text.
  const int systemError = errno;
  if (editor) editor->EndProgress();
  // Only a failed write shows a box; any other result but kTiffWritten just answers false.
  if (result == kTiffWriteFailed) {
    TraceMsg("WriteTIFF: %s", error.c_str());
    const std::string text =
        FormatTemp511(TranslateText(GetResString(kStrTiffWriteError)), std::strerror(systemError));
    AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
  }
  return result == kTiffWritten;
}

int ImportTIFFPage(CGraphic* graphic, const char* path, int page) {
  if (!graphic || !graphic->Blender || !path) return 0;
  SetTiffWarningSink(&TraceTiffWarning);
  auto surface = std::make_unique<COVBitmap>();
  TiffImageInfo info;
  bool made = false;
  const TiffRowSink sink = [&](std::uint32_t row, const std::uint32_t* argb) {
    // The surface is made at the first row, because the page's width and height are known only
    // once the reader has filled `info`. Later rows find `made` set and go straight to their line.
    if (!made) {
      made = true;
      if (!surface->Create(static_cast<int>(info.width), static_cast<int>(info.height),
                           RS_BITMAPOBJ | RS_TOPDOWN | RS_NOCLEAR, "TIFF"))
        return TiffRowResult::kNoMemory;
    }
    DWORD* line = surface->GetScanLine(static_cast<int>(row));
    if (!line) return TiffRowResult::kNoMemory;
    // The ARGB words are the surface's own pixel layout.
    std::memcpy(line, argb, std::size_t{info.width} * 4);
    return TiffRowResult::kGoOn;
  };
  std::string error;
  const int result = ReadTiffImage(path, page, info, sink, &error);
  // A stopped load ends without a message, and the unfinished surface is freed by its unique_ptr.
  if (result == kTiffStopped) return 0;
  if (result != kTiffRead) {
    // A page of no pixels is no failure; it changes nothing.
    if (page < info.pages && (info.width == 0 || info.height == 0)) return 1;
    AppMessageBox(TranslateText(error.c_str()), nullptr, MB_OK | MB_ICONWARNING);
    return 0;
  }
  // A page that gives no positive resolution counts as 72.
  const int resolution = info.xResolution > 0 ? info.xResolution : 72;
  surface->m_nResolution = resolution;
  CBlender& blend = *graphic->Blender;
  blend.ResetBitmap(1, 1, 32);
  CLeadBitmap* bitmap = blend.GetLeadBitmap();
  // The surface still belongs to the unique_ptr here, so this early return frees it; it is
  // released only when there is a bitmap to take it.
  if (!bitmap) return 0;
  COVBitmap* pixels = surface.release();
  bitmap->SetSurface(pixels);
  bitmap->SetResolution(resolution, resolution);
  pixels->ClearStale();
  // In surface mode the surface stays the source of the pixels: the library's image data is freed
  // and the graphic is sized from the surface. Otherwise the surface is flushed to the bitmap and
  // the graphic takes its size from there.
  if (IsSurfaceMode()) {
    // The page counts as opaque, as the raster engine takes it.
    pixels->m_bHasAlpha = 0;
    bitmap->FreeImageData();
    graphic->SetBitmapDimensionsFromSurface(resolution, 0, 0, false, false, false);
  } else {
    pixels->UpdateHasAlpha();
    bitmap->FlushSurface(true);
    // Set again after the flush, so that the dimensions worked out next rest on the file's
    // resolution whatever the flush left behind.
    bitmap->SetResolution(resolution, resolution);
    graphic->SetBitmapDimensions(0, 0, true, false);
  }
  blend.Invalidate();
  return 1;
}

int ImportTIFF(CPartEditor*, CGraphic* graphic, const char* path) {
  TiffImageInfo info;
  std::string error;
  // The null row sink makes this a look at the page count only. If the read fails but a page count
  // is known, the import goes on, and ImportTIFFPage reports the reason.
  if (!path || ReadTiffImage(path, 0, info, nullptr, &error) != kTiffRead) {
    if (info.pages == 0) return 0;
  }
  int page = 0;
  if (info.pages > 1) {
    std::string text = "1";
    const std::string prompt =
        FormatTemp511(TranslateText("The file holds %d pages. Page to import (1 to %d):"),
                      info.pages, info.pages);
    if (!ProgramPrompts().AskText(GetFocus(), TranslateText("TIFF (Large/Multilayer)"),
                                  prompt.c_str(), text))
      return 0;
    // The user counts from 1, the reader from 0, so "3" reads page 2. Text that is no number gives
    // 0 - 1 = -1, and "9" in a file of 3 pages gives 8; both fall back to the first page.
    page = std::atoi(text.c_str()) - 1;
    if (page < 0 || page >= info.pages) page = 0;
  }
  return ImportTIFFPage(graphic, path, page);
}
