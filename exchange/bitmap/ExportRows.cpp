/*
 * Feeds picture rows to a file writer, changing pixels on the way where asked. The two surface
 * feeders share one loop, FeedSurfaceRows, and differ in the pixel rule they hand it, while the
 * bitmap feeder has its own loop over GetPixel. Each row is built in a scratch buffer that the
 * next row overwrites, so the source picture keeps its pixels.
 */
#include "exchange/bitmap/ExportRows.h"

#include <algorithm>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "exchange/bitmap/MyLFile.h"
#include "render/DIBRenderSurface.h"

std::uint32_t PremultipliedPixel(std::uint32_t bgra) {
  const std::uint32_t a = bgra >> 24;
  // Opaque pixels must skip the scaling, which divides by 256 and would darken them: 255 * 255 /
  // 256 gives 254. At alpha 128 a colour of 200 becomes 100.
  if (a == 255) return bgra;
  const std::uint32_t b = (bgra & 0xFF) * a / 256;
  const std::uint32_t g = ((bgra >> 8) & 0xFF) * a / 256;
  const std::uint32_t r = ((bgra >> 16) & 0xFF) * a / 256;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

namespace {

// Copies the surface's rows through the pixel rule into the file.
template <class Rule>
int FeedSurfaceRows(CDIBRenderSurface& surface, CMyLFile& file, int firstRow, int rowCount,
                    Rule rule) {
  const int width = surface.GetWidth();
  std::vector<std::uint32_t> row(static_cast<std::size_t>(std::max(0, width)));
  for (int y = firstRow; y < firstRow + rowCount; ++y) {
    const DWORD* source = surface.GetScanLine(y);
    // A row without a scan line is left out of the file, and the result is still 1.
    if (!source) continue;
    for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = rule(source[x]);
    file.PutRow(y, row.data());
  }
  return 1;
}

}  // namespace

int SaveRowsFromSurface(CDIBRenderSurface& surface, CMyLFile& file, int firstRow, int rowCount,
                        bool premultiply) {
  return FeedSurfaceRows(surface, file, firstRow, rowCount, [premultiply](std::uint32_t p) {
    return premultiply ? PremultipliedPixel(p) : p;
  });
}

int SaveRowsFromSurface24(CDIBRenderSurface& surface, CMyLFile& file, int firstRow, int rowCount,
                          bool premultiply, int colourOrder) {
  return FeedSurfaceRows(surface, file, firstRow, rowCount, [=](std::uint32_t p) {
    // Premultiplying has to come first, because it needs the alpha that the return below replaces
    // with 255.
    if (premultiply) p = PremultipliedPixel(p);
    // Green stays in place while the outer colours swap: 0xFF112233 ends up as 0xFF332211.
    if (colourOrder == 1) p = (p & 0x0000FF00u) | ((p & 0xFF) << 16) | ((p >> 16) & 0xFF);
    return p | 0xFF000000u;
  });
}

int SaveRowsFromBitmap(const CLeadBitmap& bitmap, CMyLFile& file, int firstRow, int rowCount,
                       bool premultiply) {
  const ImageBitmap& pixels = bitmap.Pixels();
  const int width = pixels.Width();
  std::vector<std::uint32_t> row(static_cast<std::size_t>(std::max(0, width)));
  // Rows past the bottom are ignored: with a height of 10, asking for 4 rows from row 8 feeds rows
  // 8 and 9.
  for (int y = firstRow; y < firstRow + rowCount && y < pixels.Height(); ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels.GetPixel(x, y);
      row[static_cast<std::size_t>(x)] = premultiply ? PremultipliedPixel(p) : p;
    }
    file.PutRow(y, row.data());
  }
  return 1;
}
