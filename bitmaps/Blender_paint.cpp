// Painting and printing a bitmap into a device context through the
// imaging layer: the pixels go as a top-down 32-bit DIB.
#include <cstdint>
#include <vector>

#include "bitmaps/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "platform/gdi/GdiBitmaps.h"

namespace {

// The bitmap's pixels as blue, green, red, alpha bytes, rows top first.
std::vector<std::uint32_t> Bgra(const CLeadBitmap& bitmap) {
  const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
  // Both factors are widened first, since a product such as 50000 by 50000 does not fit a 32-bit
  // int.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
             static_cast<std::size_t>(x)] = bitmap.GetPixel(x, y);
  return pixels;
}

BITMAPINFO TopDownHeader(const CLeadBitmap& bitmap) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = bitmap.GetWidth();
  // A negative height marks the rows as top first, the order in which Bgra stores them; a positive
  // one would turn the image upside down.
  info.bmiHeader.biHeight = -bitmap.GetHeight();
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a row is always a multiple of four bytes, as a DIB requires, so the pixel array
  // needs no padding: 3 pixels take 12 bytes.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The right and bottom edges are exclusive: 10 to 14 is 4 wide.
LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// A null bitmap returns 1 with nothing painted, while a null device context or an unallocated
// bitmap returns an error code.
int PaintLeadBitmap(const CLeadBitmap* bitmap, HDC dc, const RECT& source,
                    const RECT& clippedSource, const RECT& destination,
                    const RECT& clippedDestination, DWORD rop) {
  if (!bitmap) return 1;
  if (!dc || !bitmap->IsAllocated()) return LEAD_ERROR_NO_MEMORY;
  (void)source, (void)destination;
  const std::vector<std::uint32_t> pixels = Bgra(*bitmap);
  const BITMAPINFO info = TopDownHeader(*bitmap);
  StretchDIBits(dc, clippedDestination.left, clippedDestination.top, Width(clippedDestination),
                Height(clippedDestination), clippedSource.left, clippedSource.top,
                Width(clippedSource), Height(clippedSource), pixels.data(), &info, DIB_RGB_COLORS,
                rop);
  return LEAD_SUCCESS;
}

// Stretches the whole bitmap over rect, which serves as both destination and clip, so nothing is
// cut off.
int PrintLeadBitmap(const CLeadBitmap* bitmap, HDC dc, const RECT& rect) {
  if (!bitmap) return 1;
  if (!dc || !bitmap->IsAllocated()) return LEAD_ERROR_NO_MEMORY;
  const RECT all{0, 0, bitmap->GetWidth(), bitmap->GetHeight()};
  return PaintLeadBitmap(bitmap, dc, all, all, rect, rect, SRCCOPY);
}
