#include "geometry/weld/XSLArray.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "geometry/weld/WeldContext.h"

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
  // Large indexes are sorted by the key's digits of 11 bits, lowest first,
  // each pass stable, so that equal keys keep their order as above. The
  // sign bit is flipped so that negative keys come first.
  constexpr int kBits = 11;
  constexpr std::uint32_t kDigits = 1u << kBits;
  auto digit = [](std::int32_t key, int shift) {
    return ((static_cast<std::uint32_t>(key) ^ 0x80000000u) >> shift) & (kDigits - 1);
  };
  std::vector<CXSL> buffer(items_.size());
  std::vector<std::size_t> start(kDigits + 1);
  for (int shift = 0; shift < 32; shift += kBits) {
    std::fill(start.begin(), start.end(), 0);
    for (const CXSL& e : items_) ++start[digit(e.key, shift) + 1];
    for (std::uint32_t d = 0; d < kDigits; ++d) start[d + 1] += start[d];
    for (const CXSL& e : items_) buffer[start[digit(e.key, shift)]++] = e;
    items_.swap(buffer);
  }
}

void CXSLArray::Truncate(int count) {
  if (count >= 0 && static_cast<std::size_t>(count) < items_.size())
    items_.resize(static_cast<std::size_t>(count));
}

void CXSLArray::MergeSorted(const CXSLArray& other) {
  auto before = [](const CXSL& a, const CXSL& b) {
    return a.key < b.key || (a.key == b.key && a.index < b.index);
  };
  // From the back, so that this index's entries move only once.
  std::size_t a = items_.size(), b = other.items_.size();
  items_.resize(a + b);
  std::size_t out = a + b;
  while (b > 0) {
    if (a > 0 && before(other.items_[b - 1], items_[a - 1])) {
      items_[--out] = items_[--a];
    } else {
      items_[--out] = other.items_[--b];
    }
  }
}

bool CXSLArray::IsSorted() const {
  return std::is_sorted(items_.begin(), items_.end(),
                        [](const CXSL& a, const CXSL& b) { return a.key < b.key; });
}
