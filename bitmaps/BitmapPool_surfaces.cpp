// Pooled bitmaps with an engine surface.
#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"

// The pooled 1 x 1 bitmap and its lease come first, so the caller gives the result back through
// Release.
CLeadBitmap* CBitmapPool::NewSurfaceBitmap(int width, int height) {
  CLeadBitmap* bitmap = NewBitmap();
  auto* surface = new COVBitmap;
  bitmap->SetSurface(surface);
  if (width != 0 && height != 0) surface->Create(width, height, 0, nullptr);
  return bitmap;
}
