#include "effects/GroupContourQueue.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<CBaseGraphic*>& Pending() {
  static std::vector<CBaseGraphic*> pending;
  return pending;
}

}  // namespace

void AddPendingGroupContour(CBaseGraphic* group) {
  if (!group) return;
  auto& pending = Pending();
  if (std::find(pending.begin(), pending.end(), group) == pending.end()) pending.push_back(group);
}

void RemovePendingGroupContour(CBaseGraphic* group) {
  auto& pending = Pending();
  pending.erase(std::remove(pending.begin(), pending.end(), group), pending.end());
}

bool HasPendingGroupContours() { return !Pending().empty(); }

int GetPendingGroupContourCount() { return static_cast<int>(Pending().size()); }

CBaseGraphic* TakePendingGroupContour() {
  auto& pending = Pending();
  if (pending.empty()) return nullptr;
  CBaseGraphic* first = pending.front();
  pending.erase(pending.begin());
  return first;
}

void ClearPendingGroupContours() { Pending().clear(); }
