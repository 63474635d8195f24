// Suspends the active store for its lifetime: a file import or a load adds
// its graphics unwritten, and the store is written once when it ends.
#pragma once

#include "graphics/stores/ActiveStore.h"

class ActiveStoreSuspension {
 public:
  ActiveStoreSuspension() { SuspendActiveStore(); }
  ~ActiveStoreSuspension() { ResumeActiveStore(); }
  ActiveStoreSuspension(const ActiveStoreSuspension&) = delete;
  ActiveStoreSuspension& operator=(const ActiveStoreSuspension&) = delete;
};
