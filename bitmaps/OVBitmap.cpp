#include "bitmaps/OVBitmap.h"

#include "bitmaps/PixelRows.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "bitmaps/OVBitmapInternals.h"
#include "bitmaps/PixelRows.h"
#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/crypt/FileCrypt.h"
#include "graphics/host/UserInterrupt.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"

std::atomic<bool> ov_bitmap_internals::g_saveInterrupted{false};

const std::string& GetPixelPassPhrase(int pass) {
  static std::once_flag once;
  static std::string phrases[3];
  std::call_once(once, [] {
    phrases[0] = Globals.PixelPassPhrase1;
    phrases[1] = Globals.PixelPassPhrase2;
    phrases[2] = Globals.PixelPassPhrase3;
  });
  return phrases[std::clamp(pass, 1, 3) - 1];
}

void CryptPixelBuffer(std::uint8_t* buffer, std::size_t size, int level, bool encrypt) {
  if (!buffer || size == 0 || level < 1) return;
  level = std::min(level, 3);
  if (encrypt) {
    for (int pass = 1; pass <= level; ++pass)
      CFileCrypt::CryptBufferRC4(buffer, size, GetPixelPassPhrase(pass).c_str(), true);
  } else {
    for (int pass = level; pass >= 1; --pass)
      CFileCrypt::CryptBufferRC4(buffer, size, GetPixelPassPhrase(pass).c_str(), false);
  }
}

COVBitmap::COVBitmap() { m_DefaultFlags = RS_TOPDOWN; }

COVBitmap::COVBitmap(const COVBitmap& other) : COVBitmap() {
  CopyFrom(const_cast<COVBitmap*>(&other));
  m_nResolution = other.m_nResolution;
  UpdateHasAlpha();
}

COVBitmap::COVBitmap(CDIBRenderSurface& other) : COVBitmap() {
  CopyFrom(&other);
  UpdateHasAlpha();
}

COVBitmap* COVBitmap::Clone() const { return new COVBitmap(*this); }

COVBitmap::~COVBitmap() {
  m_EdgePoints.clear();
  Free();
}

void COVBitmap::Assign(const COVBitmap& other) {
  if (&other == this) return;
  // The surface form: a COVBitmap argument would choose this form again.
  Assign(static_cast<CDIBRenderSurface&>(const_cast<COVBitmap&>(other)));
  m_nResolution = other.m_nResolution;
}

void COVBitmap::Assign(CDIBRenderSurface& other) {
  if (&other == this) return;
  Free();
  CopyFrom(&other);
  m_EdgePoints.clear();
  UpdateHasAlpha();
  m_pProgress = nullptr;
  m_bStale = 0;
}

bool COVBitmap::UpdateHasAlpha() {
  m_bHasAlpha = IsAllocated() && !IsFullyOpaque() ? 1 : 0;
  return m_bHasAlpha != 0;
}

void COVBitmap::DecryptPixels(int level) {
  CryptPixelBuffer(GetBits(), GetBufferSize(), level, false);
}

int COVBitmap::FeedRows(unsigned char* buffer, int firstRow, int rowCount, bool premultiply) {
  const int width = GetWidth();
  const int height = GetHeight();
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  BYTE* bits = GetBits();
  for (int i = 0; i < rowCount; ++i) {
    const int row = firstRow + i;
    unsigned char* to = buffer + rowBytes * static_cast<std::size_t>(i);
    if (!bits || row < 0 || row >= height) {
      std::memset(to, 0, rowBytes);
      continue;
    }
    // Rows are read from the buffer itself, whatever the band offset.
    const int memoryRow = IsTopDown() ? row : height - 1 - row;
    std::memcpy(to, bits + rowBytes * static_cast<std::size_t>(memoryRow), rowBytes);
    if (premultiply) PremultiplyRow32(to, width);
    if (m_pProgress) m_pProgress->SetPos(row);
  }
  if (CheckUserInterrupt(VK_ESCAPE, 0, WM_KEYDOWN, true)) {
    AppMessageBeep(MB_OK);
    ov_bitmap_internals::g_saveInterrupted = true;
    return 0;
  }
  return 1;
}

int COVBitmap::SaveToFile(const std::string& path, int format, int bitsPerPixel, int quality,
                          bool premultiply) {
  // The header names the size only: the feed brings the pixels.
  ImageBitmap header;
  const int made = header.Initialize(GetWidth(), GetHeight(), 32);
  if (made != IMAGE_SUCCESS) return made;
  header.SetViewPerspective(IMAGE_TOP_LEFT);
  header.SetResolution(m_nResolution, m_nResolution);
  return SaveImageFileWithRowFeed(path, header, format, bitsPerPixel, quality,
                                  [this, premultiply](unsigned char* buffer, int first, int count) {
                                    return FeedRows(buffer, first, count, premultiply);
                                  });
}

RECT COVBitmap::GetAutoTrimRect(int threshold) {
  RECT trim{0, 0, 0, 0};
  const int width = GetWidth(), height = GetHeight();
  if (width <= 0 || height <= 0 || !GetBits() || !GetScanLine(0)) return trim;
  const DWORD background = GetScanLine(0)[0];
  auto differs = [&](DWORD pixel) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int a = static_cast<int>((pixel >> shift) & 0xFF);
      const int b = static_cast<int>((background >> shift) & 0xFF);
      if (std::abs(a - b) > threshold) return true;
    }
    return false;
  };
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const DWORD* row = GetScanLine(y);
    if (!row) continue;
    for (int x = 0; x < width; ++x) {
      if (!differs(row[x])) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return trim;
  return RECT{left, top, right + 1, bottom + 1};
}
