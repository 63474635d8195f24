// The running instances of the program, each holding one numbered lock in
// the user's runtime folder ("<name>-<n>.lock", platform/system/NamedLock):
// an instance takes the first free number when it starts, and counts the
// numbers others hold. The system drops the lock of an instance that ends,
// however it ends. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

class NamedLock;

class CProgramInstances {
 public:
  explicit CProgramInstances(std::string name = "Lumaform-instance");
  ~CProgramInstances();
  CProgramInstances(const CProgramInstances&) = delete;
  CProgramInstances& operator=(const CProgramInstances&) = delete;

  // Takes the first free number (at most kSlots); its index, or -1 when
  // none is free or the runtime folder cannot be used.
  int Register();
  int Slot() const { return slot_; }
  // The numbers held by other instances.
  int CountOthers() const;

  static constexpr int kSlots = 64;

 private:
  std::string name_;
  std::unique_ptr<NamedLock> lock_;
  int slot_ = -1;
};
