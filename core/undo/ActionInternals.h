#pragma once
// The state of Action.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <mutex>
#include <unordered_set>
#include "core/undo/Action.h"

namespace action_internals {

struct LiveActions {
  std::mutex lock;
  std::unordered_set<const CAction*> set;
};

LiveActions& Live();

}  // namespace action_internals
