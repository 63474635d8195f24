// The moves of a bitmap between its two forms, and its surface saves.
#include <algorithm>
#include <cstring>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "platform/gdi/images/ImageFiles.h"

bool CLeadBitmap::HasTransparency() {
  if (COVBitmap* edit = GetEditSurface()) return edit->UpdateHasAlpha();
  ImageBitmap alpha;
  if (pixels_.CreateAlphaBitmap(alpha) != IMAGE_SUCCESS) return false;
  std::vector<unsigned char> row(static_cast<std::size_t>(alpha.GetBytesPerLine()));
  for (int y = 0; y < alpha.Height(); ++y) {
    alpha.GetRow(y, row.data(), row.size());
    if (std::any_of(row.begin(), row.begin() + alpha.Width(),
                    [](unsigned char a) { return a != 255; }))
      return true;
  }
  return false;
}

void CLeadBitmap::FlushSurface(bool release) {
  if (!m_pSurface) return;
  m_pSurface->CopyToLead32(*this, IMAGE_ORDER_BGR, true, true);
  if (release) {
    DeleteSurface();
    DeleteBackupSurface();
  }
}

const CLeadBitmap* CLeadBitmap::ShownPixels(CLeadBitmap& scratch) const {
  if (!m_pSurface) return this;
  if (scratch.CopyFrom(*this) != LEAD_SUCCESS) return nullptr;
  scratch.FlushSurface(true);
  return &scratch;
}

int CLeadBitmap::LoadSurface(bool freeLibraryData) {
  if (!pixels_.IsAllocated()) return LEAD_ERROR_NO_BITMAP;
  // Asked before the old surface goes: its alpha state decides.
  const bool counted32 = GetBitsPerPixel() == 32;
  auto* surface = new COVBitmap;
  SetSurface(surface);
  const int result = CopyToSurface(*surface, counted32);
  if (result != LEAD_SUCCESS) return result;
  surface->ClearStale();
  if (freeLibraryData) FreeImageData();
  return LEAD_SUCCESS;
}

int CLeadBitmap::CopyToSurface(COVBitmap& surface, bool withAlpha) const {
  if (!pixels_.IsAllocated()) return LEAD_ERROR_NO_BITMAP;
  const int width = pixels_.Width();
  const int height = pixels_.Height();
  ImageBitmap work;
  int result = work.Copy(pixels_);
  if (result != IMAGE_SUCCESS) return result;
  const int order = work.GetColorOrder();
  result = work.ColorRes(32);
  if (result != IMAGE_SUCCESS) return result;
  // Surface row 0 is the top row.
  if (work.GetViewPerspective() != IMAGE_TOP_LEFT) work.ChangeViewPerspective(IMAGE_TOP_LEFT);

  if ((surface.GetWidth() != width || surface.GetHeight() != height || !surface.GetBits()) &&
      !surface.Create(width, height, 0, nullptr))
    return LEAD_ERROR_NO_MEMORY;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<unsigned char*>(surface.GetScanLine(y));
    if (!row) continue;
    work.GetRow(y, row, rowBytes);
    if (order != IMAGE_ORDER_BGR)
      for (std::size_t x = 0; x < rowBytes; x += 4) std::swap(row[x], row[x + 2]);
    if (!withAlpha)
      for (std::size_t x = 3; x < rowBytes; x += 4) row[x] = 255;
  }
  surface.UpdateHasAlpha();
  surface.m_nResolution = pixels_.GetXResolution();
  return LEAD_SUCCESS;
}

void CLeadBitmap::DecryptSurface(int level) {
  if (m_pSurface) m_pSurface->DecryptPixels(level);
}

int CLeadBitmap::SaveFile(const std::string& path, int format, int bitsPerPixel, int quality,
                          bool premultiply) {
  if (m_pSurface) return m_pSurface->SaveToFile(path, format, bitsPerPixel, quality, premultiply);
  if (!pixels_.IsAllocated()) return LEAD_ERROR_NO_BITMAP;
  const ImageBitmap* source = &pixels_;
  ImageBitmap converted;
  if (bitsPerPixel != pixels_.BitsPerPixel()) {
    const int copied = converted.Copy(pixels_);
    if (copied != IMAGE_SUCCESS) return copied;
    const int result = converted.ColorRes(bitsPerPixel);
    if (result != IMAGE_SUCCESS) return result;
    source = &converted;
  }
  if (pixels_.ReportStatus(0) != IMAGE_SUCCESS) return LEAD_ERROR_USER_ABORT;
  if (!SaveImageBitmapFile(*source, path, format, quality)) return IMAGE_ERROR_FILE_WRITE;
  pixels_.ReportStatus(100);
  return LEAD_SUCCESS;
}

int CLeadBitmap::AttachSurfacePixels(CDIBRenderSurface& surface) {
  Modified = true;
  return pixels_.Create(surface.GetWidth(), surface.GetHeight(), 32, IMAGE_ORDER_BGR,
                        surface.IsTopDown() ? IMAGE_TOP_LEFT : IMAGE_BOTTOM_LEFT, IMAGE_MEMORY_USER,
                        surface.GetBits(), surface.GetBufferSize());
}
