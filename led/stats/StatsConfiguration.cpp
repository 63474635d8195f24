/*
 * Gives bounds-checked access to the items and ties their order numbers to their positions:
 * sorting moves items to follow the numbers, renumbering rewrites the numbers to follow the
 * positions.
 */
#include "led/stats/StatsConfiguration.h"

#include <algorithm>

// The pointer aims into the vector: AddItem may invalidate it, and a sort can put another item
// behind it.
StatItem* StatsConfiguration::GetItem(int index) {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return &items_[static_cast<std::size_t>(index)];
}

const StatItem* StatsConfiguration::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return &items_[static_cast<std::size_t>(index)];
}

void StatsConfiguration::SortItemsByOrder() {
  std::stable_sort(items_.begin(), items_.end(), [](const StatItem& a, const StatItem& b) {
    return a.GetOrder() < b.GetOrder();
  });
}

void StatsConfiguration::RenumberItems() {
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i].SetOrder(static_cast<int>(i) + 1);
}
