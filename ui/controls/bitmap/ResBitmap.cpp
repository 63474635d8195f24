/*
 * Copies a bitmap's pixels out of a GDI handle and, at each draw, builds a temporary bitmap from
 * them to blit, so no GDI object is held between calls.
 */
#include "ui/controls/bitmap/ResBitmap.h"

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"

int CResBitmap::FromHandle(HBITMAP bitmap) {
  if (!bitmap) return 0;
  BITMAP header{};
  if (GetObject(bitmap, sizeof header, &header) == 0 || header.bmWidthBytes <= 0 ||
      header.bmHeight <= 0) {
    // The handle is used up on failure too, while an image read earlier stays in place.
    DeleteObject(bitmap);
    return 0;
  }
  header_ = header;
  bits_.assign(static_cast<std::size_t>(header.bmWidthBytes) * header.bmHeight, 0);
  GetBitmapBits(bitmap, static_cast<LONG>(bits_.size()), bits_.data());
  header_.bmBits = bits_.data();
  DeleteObject(bitmap);
  return header_.bmWidth;
}

RECT CResBitmap::CentreRect(int width, int height, const RECT& rect) {
  const int cx = (rect.left + rect.right) / 2;
  const int cy = (rect.top + rect.bottom) / 2;
  // Right and bottom are built from left and top, so odd sizes keep their extent: width 5 about
  // centre 5 gives 3 to 8.
  return RECT{cx - width / 2, cy - height / 2, cx - width / 2 + width, cy - height / 2 + height};
}

void CResBitmap::Draw(HDC dc, int x, int y, const RECT& paint) const {
  if (!dc || bits_.empty()) return;
  HBITMAP made = CreateBitmap(header_.bmWidth, header_.bmHeight, header_.bmPlanes,
                              header_.bmBitsPixel, bits_.data());
  if (!made) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, made);
  const int top = y == 0 ? CentreRect(header_.bmWidth, header_.bmHeight, paint).top : y;
  BitBlt(dc, x, top, header_.bmWidth, header_.bmHeight, memory, 0, 0, SRCCOPY);
  // A bitmap still selected into a device context cannot be deleted, so the previous one goes back
  // first.
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(made);
}
