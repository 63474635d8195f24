#include "geometry/XSLArray.h"

#include <algorithm>

void CXSLArray::Add(const CXSL& entry, int growthStep) {
  if (items_.size() == items_.capacity()) {
    items_.reserve(items_.size() + static_cast<std::size_t>(std::max(growthStep, 1)));
  }
  items_.push_back(entry);
}

void CXSLArray::SortByKey() {
  if (IsSorted()) return;
  std::stable_sort(items_.begin(), items_.end(),
                   [](const CXSL& a, const CXSL& b) { return a.key < b.key; });
}

bool CXSLArray::IsSorted() const {
  return std::is_sorted(items_.begin(), items_.end(),
                        [](const CXSL& a, const CXSL& b) { return a.key < b.key; });
}
