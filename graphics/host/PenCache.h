// The cache of solid GDI pens by colour and width through which coloured
// outlines are drawn: each pen is made once and kept, with a current entry
// that answers repeated requests at once. The program-wide cache is
// released at shut-down (it registers itself as a cleaner). User-interface
// thread only.
#pragma once

#include <vector>

#include "services/Cleaner.h"
#include "bitmaps/Color6.h"
#include "platform/gdi/GdiTypes.h"

struct PENINFO {
  HPEN Pen = nullptr;
  CColor6 Color;
  int Width = 0;
};

class CPenCache : public CCleaner {
 public:
  CPenCache() = default;
  ~CPenCache() override;
  CPenCache(const CPenCache&) = delete;
  CPenCache& operator=(const CPenCache&) = delete;

  static CPenCache& Global();

  // The pen of an equal colour and the same width: the current entry, else
  // the first such entry (which becomes current), else a new solid pen of
  // the colour's screen value, selected into the device context when one
  // is given, appended and made current. Pens are never deleted here.
  HPEN Select(const CColor6& color, int width, HDC dc);
  int GetCount() const { return static_cast<int>(entries_.size()); }
  const PENINFO& GetAt(int i) const { return entries_[static_cast<std::size_t>(i)]; }
  int GetCurrentIndex() const { return current_; }
  // Deletes every pen and empties the cache.
  void Release();
  void Clean() override { Release(); }

 private:
  std::vector<PENINFO> entries_;
  int current_ = -1;
};

// The cache's Select with the device context of the current layout editor.
HPEN SelectCachedPen(CPenCache& cache, const CColor6& color, int width);
