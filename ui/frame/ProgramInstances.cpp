#include "ui/frame/ProgramInstances.h"

#include "platform/system/NamedLock.h"

CProgramInstances::CProgramInstances(std::string name) : name_(std::move(name)) {}

CProgramInstances::~CProgramInstances() = default;

int CProgramInstances::Register() {
  if (slot_ >= 0) return slot_;
  for (int i = 0; i < kSlots; ++i) {
    auto lock = std::make_unique<NamedLock>(name_ + "-" + std::to_string(i));
    if (lock->TryLockFor(0)) {
      lock_ = std::move(lock);
      slot_ = i;
      return slot_;
    }
  }
  return -1;
}

int CProgramInstances::CountOthers() const {
  // Without a runtime folder no instance holds a number.
  if (NamedLock::LockFilePath(name_ + "-0").empty()) return 0;
  int count = 0;
  for (int i = 0; i < kSlots; ++i) {
    if (i == slot_) continue;
    // A number nobody holds can be taken for a moment.
    NamedLock probe(name_ + "-" + std::to_string(i));
    if (!probe.TryLockFor(0)) ++count;
  }
  return count;
}
