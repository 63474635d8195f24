// The ways a blend record's bitmap is replaced besides loading a file: an
// empty bitmap of a size, rows of 32-bit pixel words, a 32-bit surface, a
// device-independent bitmap, the clipboard's picture and the mask of a
// magic-wand selection. Each leaves a bitmap record (kind 4).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/OVBitmapImporter.h"
#include "bitmaps/PixelRows.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "exchange/PackedDib.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/images/ImageFileReader.h"
#include "platform/system/GlobalMemory.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrOutOfMemory = 7063;  // "%s : Out of memory"
constexpr const char* kClipboardProfile = "sRGB IEC61966-2.1";
// The magic wand's tolerance below and above the picked colour, per
// channel: the library's lower and upper tolerance colours 0xFCFCFC and
// 0x040404 (four levels either way).
constexpr int kWandTolerance = 4;

void WarnOutOfMemory() {
  const std::string text =
      FormatTemp511(TranslateText(GetResString(kStrOutOfMemory)),
                    TranslateText("Creating bitmap image"));
  AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

// A packed DIB as the bytes of a BMP file, which the image reader decodes.
std::string BmpFileOf(const std::uint8_t* dib, std::size_t size) {
  const std::size_t bitsAt = DibBitsOffset(dib, size);
  if (!bitsAt) return {};
  const std::uint32_t fileSize = static_cast<std::uint32_t>(size + 14);
  const std::uint32_t offset = static_cast<std::uint32_t>(bitsAt + 14);
  std::string bytes = "BM";
  for (std::uint32_t v : {fileSize, 0u, offset})
    for (int b = 0; b < 4; ++b) bytes += static_cast<char>(v >> (8 * b));
  bytes.append(reinterpret_cast<const char*>(dib), size);
  return bytes;
}

// The region the wand selects from the pixel: the 4-connected pixels whose
// every channel lies within the tolerance of the pixel's.
std::vector<std::uint8_t> WandRegion(const CLeadBitmap& bitmap, int x0, int y0) {
  const int w = bitmap.GetLibraryWidth(), h = bitmap.GetLibraryHeight();
  std::vector<std::uint8_t> inside(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  if (x0 < 0 || y0 < 0 || x0 >= w || y0 >= h) return inside;
  const unsigned seed = bitmap.GetPixel(x0, y0);
  auto near = [seed](unsigned p) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((seed >> shift) & 0xFF)) >
          kWandTolerance)
        return false;
    return true;
  };
  std::vector<std::pair<int, int>> stack{{x0, y0}};
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    if (x < 0 || y < 0 || x >= w || y >= h) continue;
    std::uint8_t& mark = inside[static_cast<std::size_t>(y) * w + x];
    if (mark || !near(bitmap.GetPixel(x, y))) continue;
    mark = 1;
    stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return inside;
}

}  // namespace

CLeadBitmap* CreateMaskFromBitmapRgn(int width, int height, const std::vector<std::uint8_t>& region) {
  auto mask = std::make_unique<CLeadBitmap>();
  if (mask->Create(width, height, 8) != LEAD_SUCCESS) return nullptr;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      mask->SetPixel(x, y, region[static_cast<std::size_t>(y) * width + x] ? 0xFFFFFFFFu : 0xFF000000u);
  return mask.release();
}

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

int CBlender::SetBitmapFromSurface(COVBitmap& surface) {
  if (!surface.IsAllocated() || surface.GetWidth() <= 0 || surface.GetHeight() <= 0)
    return SetBitmapFromPixels(nullptr, 1, 1, false, false);
  // The rows in order top first, whatever the surface's memory order.
  const int width = surface.GetWidth();
  const int height = surface.GetHeight();
  std::vector<DWORD> words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(&words[static_cast<std::size_t>(y) * width], surface.GetScanLine(y),
                static_cast<std::size_t>(width) * 4);
  // The surface's words lie blue first, as the library form keeps them.
  return SetBitmapFromPixels(words.data(), width, height, false, surface.HasAlpha());
}

int CBlender::SetBitmapFromDIB(HGLOBAL dib) {
  const std::size_t size = GlobalSize(dib);
  HGLOBAL copy = size ? GlobalAlloc(GMEM_MOVEABLE, size) : nullptr;
  const void* from = GlobalLock(dib);
  void* to = GlobalLock(copy);
  if (!copy || !from || !to) {
    if (from) GlobalUnlock(dib);
    if (copy) GlobalFree(copy);
    WarnOutOfMemory();
    return 0;
  }
  std::memcpy(to, from, size);
  GlobalUnlock(dib);
  // The caller's block passes to the record, which has its copy.
  GlobalFree(dib);
  const std::string bmp = BmpFileOf(static_cast<const std::uint8_t*>(to), size);
  GlobalUnlock(copy);
  GlobalFree(copy);
  COVBitmap surface;
  COVBitmapImporter importer(ImageFileReader::FromBytes(bmp), nullptr, 0, &surface, 0);
  std::string error = bmp.empty() ? "the block holds no device-independent bitmap" : "";
  if (bmp.empty() || importer.Load(0, &error) != kBitmapLoadDone) {
    // The record keeps the bitmap it had.
    AppMessageBox(TranslateText(error.c_str()), nullptr, MB_OK | MB_ICONWARNING);
    return 0;
  }
  SetBitmapFromSurface(surface);
  NormalizeBitmapOrientation();
  return 1;
}

int CBlender::SetBitmapFromDIBBits(const BITMAPINFO* info, const void* bits) {
  if (!info || !bits) return ResetBitmap(1, 1, 1);
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const std::size_t colours =
      header.biClrUsed ? header.biClrUsed : (header.biBitCount <= 8 ? 1u << header.biBitCount : 0);
  const std::size_t table = header.biSize + colours * sizeof(RGBQUAD);
  const std::size_t stride = (static_cast<std::size_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  const std::size_t rows = static_cast<std::size_t>(std::abs(header.biHeight));
  std::vector<std::uint8_t> packed(table + stride * rows);
  std::memcpy(packed.data(), info, table);
  std::memcpy(packed.data() + table, bits, stride * rows);
  COVBitmap surface;
  COVBitmapImporter importer(ImageFileReader::FromBytes(BmpFileOf(packed.data(), packed.size())),
                             nullptr, 0, &surface, 0);
  std::string error;
  // As the library's conversion, whose result is not looked at: a DIB it
  // cannot read leaves the 1 x 1 bitmap.
  if (importer.Load(0, &error) != kBitmapLoadDone) return ResetBitmap(1, 1, 1);
  return SetBitmapFromSurface(surface);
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

int CBlender::MaskFromMagicWand() {
  if (!Bitmap) return 1;
  const std::vector<std::uint8_t> region = WandRegion(*Bitmap, 1, 1);
  if (CLeadBitmap* mask =
          CreateMaskFromBitmapRgn(Bitmap->GetLibraryWidth(), Bitmap->GetLibraryHeight(), region))
    SetBitmap(mask);
  return 1;
}
