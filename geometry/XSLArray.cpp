#include "geometry/XSLArray.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "geometry/WeldContext.h"

void CXSLArray::Add(const CXSL& entry, int growthStep) {
  if (items_.size() == items_.capacity()) {
    items_.reserve(CWeldContext::GrownCapacity(items_.size(), growthStep));
  }
  items_.push_back(entry);
}

void CXSLArray::SortByKey() {
  if (IsSorted()) return;
  if (items_.size() < 1024) {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const CXSL& a, const CXSL& b) { return a.key < b.key; });
    return;
  }
  // Large indexes are sorted by the key's bytes, lowest first, each pass
  // stable, so that equal keys keep their order as above. The sign bit is
  // flipped so that negative keys come first. Four passes leave the result
  // in the index's own storage.
  auto digit = [](std::int32_t key, int shift) {
    return ((static_cast<std::uint32_t>(key) ^ 0x80000000u) >> shift) & 0xFFu;
  };
  std::vector<CXSL> buffer(items_.size());
  for (int shift = 0; shift < 32; shift += 8) {
    std::size_t start[257] = {};
    for (const CXSL& e : items_) ++start[digit(e.key, shift) + 1];
    for (int d = 0; d < 256; ++d) start[d + 1] += start[d];
    for (const CXSL& e : items_) buffer[start[digit(e.key, shift)]++] = e;
    items_.swap(buffer);
  }
}

bool CXSLArray::IsSorted() const {
  return std::is_sorted(items_.begin(), items_.end(),
                        [](const CXSL& a, const CXSL& b) { return a.key < b.key; });
}
