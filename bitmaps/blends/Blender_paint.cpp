// Painting and printing a bitmap into a device context through the
// imaging layer: the pixels go as a top-down 32-bit DIB.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiRegions.h"

namespace {

// The bitmap's pixels as blue, green, red, alpha bytes, rows top first.
std::vector<std::uint32_t> Bgra(const CLeadBitmap& bitmap) {
  const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
  // Both sides are widened before the multiplication, so a large bitmap cannot overflow int. Pixel
  // (x, y) sits at y * w + x, with no padding between rows.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
             static_cast<std::size_t>(x)] = bitmap.GetPixel(x, y);
  return pixels;
}

// Describes the array that Bgra builds, so the two must change together: same width, same row
// order and 32 bits a pixel, where a DIB row needs no padding.
BITMAPINFO TopDownHeader(const CLeadBitmap& bitmap) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = bitmap.GetWidth();
  // A negative height tells GDI that the first row in memory is the top one. With a positive
  // height the picture would come out upside down.
  info.bmiHeader.biHeight = -bitmap.GetHeight();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

int PaintLeadBitmap(const CLeadBitmap* bitmap, HDC dc, const RECT& source,
                    const RECT& clippedSource, const RECT& destination,
                    const RECT& clippedDestination, DWORD rop) {
  if (!bitmap) return 1;
  if (!dc || !bitmap->IsAllocated()) return LEAD_ERROR_NO_MEMORY;
  // An empty or reversed rectangle counts as painted with nothing to do. This also keeps the
  // divisions by the source size below from dividing by zero.
  if (Width(source) <= 0 || Height(source) <= 0 || Width(destination) <= 0 ||
      Height(destination) <= 0)
    return LEAD_SUCCESS;
  // The source maps onto the destination; only the pixels inside the
  // clipped destination that the clipped source reaches are painted.
  RECT visible{std::max(destination.left, clippedDestination.left),
               std::max(destination.top, clippedDestination.top),
               std::min(destination.right, clippedDestination.right),
               std::min(destination.bottom, clippedDestination.bottom)};
  const double sx = static_cast<double>(Width(destination)) / Width(source);
  const double sy = static_cast<double>(Height(destination)) / Height(source);
  // Floor and ceil widen the reach outward, so a device pixel that is only partly covered is still
  // painted. A source 3 wide on a destination 10 wide gives sx 3.33, and a clipped source of 1 to
  // 2 reaches from 3.33 to 6.67, kept as 3 to 7.
  const RECT reach{
      static_cast<LONG>(std::floor(destination.left + (clippedSource.left - source.left) * sx)),
      static_cast<LONG>(std::floor(destination.top + (clippedSource.top - source.top) * sy)),
      static_cast<LONG>(std::ceil(destination.left + (clippedSource.right - source.left) * sx)),
      static_cast<LONG>(std::ceil(destination.top + (clippedSource.bottom - source.top) * sy))};
  visible.left = std::max(visible.left, reach.left);
  visible.top = std::max(visible.top, reach.top);
  visible.right = std::min(visible.right, reach.right);
  visible.bottom = std::min(visible.bottom, reach.bottom);
  // Leaves before Bgra copies the whole bitmap pixel by pixel, which would be wasted when nothing
  // shows.
  if (Width(visible) <= 0 || Height(visible) <= 0) return LEAD_SUCCESS;
  const std::vector<std::uint32_t> pixels = Bgra(*bitmap);
  const BITMAPINFO info = TopDownHeader(*bitmap);
  // The clip set next belongs to the caller's device context, so its state is saved here and put
  // back after drawing.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, visible.left, visible.top, visible.right, visible.bottom);
  // The full rectangles are passed and the clip alone limits the output. Stretching a cut-down
  // source instead would round the scale differently for each partial paint, and neighbouring
  // pieces might not meet.
  StretchDIBits(dc, destination.left, destination.top, Width(destination), Height(destination),
                source.left, source.top, Width(source), Height(source), pixels.data(), &info,
                DIB_RGB_COLORS, rop);
  RestoreDC(dc, saved);
  return LEAD_SUCCESS;
}

int PrintLeadBitmap(const CLeadBitmap* bitmap, HDC dc, const RECT& rect) {
  if (!bitmap) return 1;
  if (!dc || !bitmap->IsAllocated()) return LEAD_ERROR_NO_MEMORY;
  const RECT all{0, 0, bitmap->GetWidth(), bitmap->GetHeight()};
  // Source and destination each serve as their own clip, so the whole bitmap is stretched over the
  // rectangle.
  return PaintLeadBitmap(bitmap, dc, all, all, rect, rect, SRCCOPY);
}
