// The program-wide cache of finished letter populations: a letter whose
// outline equals one populated before receives the same runs at once. The
// entries stay, in the order they were added, until the program ends; each
// stored entry is also written as an XML file of the "Library" folder.
// Whether the population consults it is "Globals.UseLEDCaching". User-
// interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "led/layoutcache/LEDLayoutCacheEntry.h"

class CGraphic;

class CLEDLayoutCache {
 public:
  // The first entry the letter's outline matches gets its runs copied into
  // the letter at the letter's own place; true when one was applied. A
  // letter without a checksum is never matched.
  bool ApplyCachedPopulation(CGraphic* letter);
  // A letter not cached yet is added (and its library file written); a
  // cached one is refilled and written again only with updateExisting.
  void StoreLetter(CGraphic* letter, bool updateExisting);
  // The first entry the key matches; null when none does.
  CLEDLayoutCacheEntry* Find(const CLEDLayoutCacheEntry& key);

  // The first entry for which the key, compared with the flags given,
  // matches; null when none does.
  CLEDLayoutCacheEntry* FindCacheEntry(const CLEDLayoutCacheEntry& key, std::uint32_t compareFlags);
  // A letter's library record: looked up by font name, height and letter
  // (flags 19); a new one is filled from the letter (outline and runs),
  // completed and appended; an existing one is refilled and completed only
  // with refresh. Answers the entry, null for a letter without a checksum.
  CLEDLayoutCacheEntry* AddOrRefreshCacheEntry(CGraphic* letter, bool refresh);

  int GetCount() const { return static_cast<int>(entries_.size()); }
  const CLEDLayoutCacheEntry& GetAt(int i) const { return *entries_[static_cast<std::size_t>(i)]; }
  // Forgets every entry (for tests).
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::unique_ptr<CLEDLayoutCacheEntry>> entries_;
};

CLEDLayoutCache& GetLEDLayoutCache();
