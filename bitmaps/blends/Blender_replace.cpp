// The ways a blend record's bitmap is replaced besides loading a file: an
// empty bitmap of a size, rows of 32-bit pixel words and the clipboard's
// picture. Each leaves a bitmap record (kind 4).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/PixelRows.h"
#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiTypes.h"

namespace {

constexpr const char* kClipboardProfile = "sRGB IEC61966-2.1";

}  // namespace

int CBlender::ResetBitmap(int width, int height, int bitsPerPixel) {
  FreeBitmap();
  NewBitmap(width, height, bitsPerPixel);
  Kind = BLEND_KIND_BITMAP;
  Invalidate();
  return 1;
}

int CBlender::SetBitmapFromPixels(const DWORD* pixels, int width, int height, bool swap,
                                  bool alpha) {
  FreeBitmap();
  if (!NewBitmap(width, height, 32) || !pixels) {
    Kind = BLEND_KIND_BITMAP;
    Invalidate();
    return 1;
  }
  Kind = BLEND_KIND_BITMAP;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<unsigned char> row(rowBytes);
  const auto* from = reinterpret_cast<const unsigned char*>(pixels);
  for (int y = 0; y < height; ++y, from += rowBytes) {
    std::memcpy(row.data(), from, rowBytes);
    if (swap) SwapRGB32(row.data(), width);
    // Without alpha the bitmap has none: every pixel opaque.
    if (!alpha)
      for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x) * 4 + 3] = 255;
    Bitmap->PutRow(y, row.data(), rowBytes);
  }
  Invalidate();
  return 1;
}

int CBlender::PasteBitmap(bool surface) {
  FreeBitmap();
  NewBitmap(1, 1, 1);
  if (Bitmap && Bitmap->CopyFromClipboard() == LEAD_SUCCESS) {
    Bitmap->ColorRes(24);
    NormalizeBitmapOrientation();
    if (surface && IsSurfaceMode()) Bitmap->LoadSurface(true);
    // Only a picture taken brings its colour space; the clipboard's
    // pictures are sRGB.
    if (Owner) Owner->SetColorProfile(kClipboardProfile, false, false);
  }
  Kind = BLEND_KIND_BITMAP;
  Invalidate();
  return 1;
}
