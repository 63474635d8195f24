#include "geometry/XSLArray.h"

#include <algorithm>

#include "geometry/WeldContext.h"

void CXSLArray::Add(const CXSL& entry, int growthStep) {
  if (items_.size() == items_.capacity()) {
    items_.reserve(CWeldContext::GrownCapacity(items_.size(), growthStep));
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
