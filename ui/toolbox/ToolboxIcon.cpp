#include "ui/toolbox/ToolboxIcon.h"

#include <algorithm>

std::string ToolboxIcon::FirstGroup() const { return group.substr(0, group.find(';')); }

bool GroupTextNames(const std::string& group, const std::string& wanted) {
  if (wanted.empty()) return false;
  std::size_t start = 0;
  while (start <= group.size()) {
    const std::size_t end = std::min(group.find(';', start), group.size());
    if (end - start == wanted.size() && group.compare(start, end - start, wanted) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool ToolboxIcon::IsInGroup(const std::string& wanted) const {
  return GroupTextNames(group, wanted);
}
