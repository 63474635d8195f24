#include "services/Cleaner.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<CCleaner*>& Cleaners() {
  static std::vector<CCleaner*> cleaners;
  return cleaners;
}

}  // namespace

void RegisterCleaner(CCleaner* cleaner) {
  if (!cleaner) return;
  auto& list = Cleaners();
  if (std::find(list.begin(), list.end(), cleaner) == list.end()) list.push_back(cleaner);
}

void RunCleaners() {
  for (std::size_t i = 0; i < Cleaners().size(); ++i) Cleaners()[i]->Clean();
}

void ClearCleaners() { Cleaners().clear(); }
