/*
 * Keeps a sorted, duplicate-free list of menu commands and marks icon numbers against it.
 */
#include "graphics/host/UnassignedHighlight.h"

#include <algorithm>

namespace {

// The pressed and hover backgrounds of the icon table.
constexpr unsigned kPressedBackground = 1;
constexpr unsigned kHoverBackground = 2;

}  // namespace

CUnassignedHighlight& CUnassignedHighlight::Get() {
  static CUnassignedHighlight highlight;
  return highlight;
}

void CUnassignedHighlight::Rebuild() {
  ids_.clear();
  if (collector_) collector_(ids_);
  std::sort(ids_.begin(), ids_.end());
  ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
}

void CUnassignedHighlight::CollectIfEmpty() {
  // A collection that yields nothing leaves the list empty, so the next call collects again.
  if (ids_.empty()) Rebuild();
}

char CUnassignedHighlight::MarkFor(unsigned command) const {
  if (command == 0) return 'U';
  if (command == kPressedBackground || command == kHoverBackground) return 0;
  // The binary search relies on Rebuild's sorting: with ids 5 and 9, command 9 gives 0 and 7 gives
  // 'I'.
  return std::binary_search(ids_.begin(), ids_.end(), command) ? 0 : 'I';
}
