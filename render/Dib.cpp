/*
 * Manages one 32-bit bottom-up DIB section, its pixel pointer and its size, which are set together
 * on success and reset together by Free. Create reuses a section of the same size.
 */
#include "render/Dib.h"

#include <cstring>
#include <new>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiObjects.h"

CDib::~CDib() { Free(); }

bool CDib::Create(int width, int height, int bitsPerPixel, bool clear) {
  if (bits_ && bitsPerPixel == 32 && width == width_ && height == height_) {
    if (clear)
      std::memset(
          bits_, 0,
          static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * sizeof(DWORD));
    return true;
  }
  // From here on a failure leaves the object empty, not with its former pixels.
  Free();
  if (bitsPerPixel != 32 || width <= 0 || height <= 0) return false;
  // Widened before multiplying: 65536 x 65536 would overflow a 32-bit int.
  if (static_cast<std::int64_t>(width) * height > kMaxPixels) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  try {
    section_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  } catch (const std::bad_alloc&) {
    section_ = nullptr;
  }
  if (!section_ || !pixels) {
    Free();
    return false;
  }
  bits_ = static_cast<DWORD*>(pixels);
  width_ = width;
  height_ = height;
  return true;
}

void CDib::Free() {
  if (section_) DeleteObject(section_);
  section_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

DWORD* CDib::GetRow(int y) {
  if (!bits_ || y < 0 || y >= height_) return nullptr;
  // With height 4, row 0 starts 3 * width pixels into the buffer and row 3 at its beginning.
  return bits_ + static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_);
}

