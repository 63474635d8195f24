#include "ui/toolbox/ToolboxIcon.h"

#include <algorithm>

std::string ToolboxIcon::FirstGroup() const { return group.substr(0, group.find(';')); }

bool ToolboxIcon::IsInGroup(const std::string& wanted) const {
  if (wanted.empty()) return false;
  std::size_t start = 0;
  while (start <= group.size()) {
    const std::size_t end = std::min(group.find(';', start), group.size());
    if (group.compare(start, end - start, wanted) == 0 && end - start == wanted.size()) return true;
    start = end + 1;
  }
  return false;
}
