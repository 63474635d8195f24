// A surface copied into the imaging library's form of a bitmap.
#include <cstring>
#include <utility>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "core/logs/Trace.h"
#include "render/DIBRenderSurface.h"

int CDIBRenderSurface::CopyToLead32(CLeadBitmap& bitmap, int colorOrder, bool withAlpha,
                                    bool keep) {
  TraceMsg("CopyToLead32(): bpp %d", 32);
  // Flushed pixels are brought back before the check, and the check precedes FreeImageData, so a
  // surface without pixels leaves the bitmap's data alone.
  EnsurePixels();
  if (!m_pBits) return LEAD_ERROR_NO_BITMAP;
  bitmap.FreeImageData();
  const int made = bitmap.Create(m_Width, m_Height, 32, colorOrder, IMAGE_TOP_LEFT,
                                 IMAGE_MEMORY_OWNED, nullptr, 0);
  if (made != LEAD_SUCCESS) return made;
  const std::size_t rowBytes = static_cast<std::size_t>(m_Width) * 4;
  // Colour order and alpha are changed in this row copy, so the surface's own pixels stay as they
  // are.
  std::vector<unsigned char> row(rowBytes);
  for (int y = 0; y < m_Height; ++y) {
    // In a bottom-up surface of 3 rows, y = 0 reads memory row 2 and y = 2 reads row 0.
    const int memoryRow = m_TopDown ? y : m_Height - 1 - y;
    std::memcpy(row.data(), m_pBits + rowBytes * static_cast<std::size_t>(memoryRow), rowBytes);
    for (std::size_t x = 0; x < rowBytes; x += 4) {
      if (colorOrder != IMAGE_ORDER_BGR) std::swap(row[x], row[x + 2]);
      if (!withAlpha) row[x + 3] = 255;
    }
    bitmap.PutRow(y, row.data(), rowBytes);
  }
  COVBitmap* main = bitmap.GetSurface();
  if (keep) {
    // When the bitmap's main surface is this one, it already holds the pixels, and it must not be
    // replaced while in use here.
    if (main != this) bitmap.SetSurface(new COVBitmap(*this));
  } else if (main != this) {
    bitmap.DeleteSurface();
  }
  return LEAD_SUCCESS;
}
