/*
 * Holds at most one saved context state, so a new save first restores the one held.
 */
#include "editor/drawing/DCState.h"

#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"

void DCState::SaveAndClip(HDC dc, const RECT& rect) {
  Restore();
  if (!dc) return;
  dc_ = dc;
  saved_ = SaveDC(dc);
  HRGN region = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
  // GDI clips with its own copy of the region, taken in device units, so the handle can be deleted
  // next.
  SelectClipRgn(dc, region);
  DeleteObject(region);
}

void DCState::Restore() {
  if (dc_ && saved_) RestoreDC(dc_, saved_);
  dc_ = nullptr;
  saved_ = 0;
}
