/*
 * Keeps a picture in memory through GDI: Create pairs a memory DC with a bitmap, the blit methods
 * copy pixels either way, and Destroy ends in Clear, leaving the object ready for another Create.
 * The copies and Fill do nothing while there is no memory DC.
 */
#include "render/offscreen/OffscreenBitmap.h"

#include "geometry/device/RealWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"

void COffscreenBitmap::Clear() {
  memoryDC_ = nullptr;
  referenceDC_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  rect_ = RECT{0, 0, 0, 0};
  width_ = 0;
  height_ = 0;
}

void COffscreenBitmap::Create(int width, int height, HDC reference) {
  rect_ = RECT{0, 0, width, height};
  referenceDC_ = reference;
  memoryDC_ = CreateCompatibleDC(reference);
  if (width) width_ = width;
  if (height) height_ = height;
  // The reference DC comes first because a new memory DC holds a monochrome bitmap, and a bitmap
  // compatible with that is monochrome too.
  bitmap_ = CreateCompatibleBitmap(reference ? reference : memoryDC_, width_, height_);
  if (memoryDC_ && bitmap_) previous_ = SelectObject(memoryDC_, bitmap_);
}

void COffscreenBitmap::Recreate(int width, int height, HDC reference) {
  // The stored size outlives the old bitmap, so that a 0 keeps it.
  const int keptWidth = width_, keptHeight = height_;
  if (bitmap_) Destroy();
  // Destroy zeroed the size; restoring it lets Create keep a dimension passed as 0: 200x100 with
  // Recreate(0, 50) gives 200x50.
  width_ = keptWidth;
  height_ = keptHeight;
  Create(width, height, reference);
}

void COffscreenBitmap::Destroy() {
  if (!memoryDC_) return;
  // GDI cannot delete a bitmap still selected into a DC, so this precedes DeleteObject.
  if (previous_) SelectObject(memoryDC_, previous_);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(memoryDC_);
  Clear();
}

void COffscreenBitmap::BlitTo(HDC dc, int x, int y) const {
  if (memoryDC_) BitBlt(dc, x, y, width_, height_, memoryDC_, 0, 0, SRCCOPY);
}

void COffscreenBitmap::BlitRect(HDC dc, int left, int top, int right, int bottom) const {
  // Source and destination share coordinates; right and bottom are exclusive, so 10 to 30 copies
  // 20 columns.
  if (memoryDC_) BitBlt(dc, left, top, right - left, bottom - top, memoryDC_, left, top, SRCCOPY);
}

void COffscreenBitmap::CopyRectFrom(HDC dc, int left, int top, int right, int bottom) {
  if (memoryDC_) BitBlt(memoryDC_, left, top, right - left, bottom - top, dc, left, top, SRCCOPY);
}

void COffscreenBitmap::CopyFromDC(HDC dc, int x, int y) {
  if (memoryDC_) BitBlt(memoryDC_, 0, 0, width_, height_, dc, x, y, SRCCOPY);
}

void COffscreenBitmap::Fill(COLORREF colour) {
  if (!memoryDC_) return;
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ old = SelectObject(memoryDC_, brush);
  PatBlt(memoryDC_, 0, 0, width_, height_, PATCOPY);
  SelectObject(memoryDC_, old);
  DeleteObject(brush);
}
