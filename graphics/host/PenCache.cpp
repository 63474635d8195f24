/*
 * Finds or creates solid pens in a linear list that owns their handles until Release.
 */
#include "graphics/host/PenCache.h"

#include "geometry/device/RealWnd.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiObjects.h"

CPenCache::~CPenCache() { Release(); }

CPenCache& CPenCache::Global() {
  static CPenCache cache;
  return cache;
}

HPEN CPenCache::Select(const CColor6& color, int width, HDC dc) {
  auto matches = [&](const PENINFO& e) { return e.Width == width && e.Color.Equals(color); };
  // Repeated requests skip the search; the index test comes first because -1 means no current
  // entry.
  if (current_ >= 0 && matches(entries_[static_cast<std::size_t>(current_)]))
    return entries_[static_cast<std::size_t>(current_)].Pen;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (matches(entries_[i])) {
      current_ = static_cast<int>(i);
      return entries_[i].Pen;
    }
  }
  PENINFO entry;
  entry.Pen = CreatePen(PS_SOLID, width, color.ToCOLORREF() & 0x00FFFFFF);
  entry.Color = color;
  entry.Width = width;
  // Only a newly made pen is selected here; a cached one is returned without touching the device
  // context.
  if (dc && entry.Pen) SelectObject(dc, entry.Pen);
  entries_.push_back(entry);
  current_ = static_cast<int>(entries_.size()) - 1;
  // Other caches free their pens through their destructor alone.
  if (this == &Global()) RegisterCleaner(this);
  return entry.Pen;
}

void CPenCache::Release() {
  for (PENINFO& e : entries_)
    if (e.Pen) DeleteObject(e.Pen);
  entries_.clear();
  // The old index would point past the emptied list. A second Release, as from the destructor
  // after Clean, finds nothing to delete.
  current_ = -1;
}

HPEN SelectCachedPen(CPenCache& cache, const CColor6& color, int width) {
  HDC dc = nullptr;
  if (CGraphicHost* host = CGraphicHost::GetCurrent())
    if (const CRealWnd* mapping = host->GetMappingWindow()) dc = mapping->GetDeviceContext();
  return cache.Select(color, width, dc);
}
