/*
 * Gives bounds-checked access to a borrowed pixel buffer; both writers go through GetPixelPtr,
 * whose null answer makes them do nothing.
 */
#include "raster/PixelView.h"

#include "render/RenderSurface.h"

void CPixelView::Attach(CRenderSurface* surface, int) {
  // Cleared first, so the early returns leave an empty view and not the previous buffer.
  pixels_ = nullptr;
  width_ = 0;
  height_ = 0;
  if (!surface || surface->GetBitsPerPixel() != 32) return;
  DWORD* bits = surface->GetBitsInt();
  if (!bits) return;
  AttachBuffer(bits, surface->GetWidth(), surface->GetHeight());
}

void CPixelView::AttachBuffer(DWORD* pixels, int width, int height) {
  const bool usable = pixels && width > 0 && height > 0;
  pixels_ = usable ? pixels : nullptr;
  width_ = usable ? width : 0;
  height_ = usable ? height : 0;
}

DWORD* CPixelView::GetPixelPtr(int x, int y) const {
  if (!pixels_ || !Contains(x, y)) return nullptr;
  // Widened before multiplying so that a large offset cannot overflow int; width 100 puts (3, 2)
  // at word 203.
  return pixels_ + x + static_cast<std::ptrdiff_t>(y) * width_;
}

void CPixelView::SetPixel(int x, int y, DWORD value) {
  if (DWORD* p = GetPixelPtr(x, y)) *p = value;
}

void CPixelView::InvertPixel(int x, int y) {
  if (DWORD* p = GetPixelPtr(x, y)) *p = ~*p;
}
