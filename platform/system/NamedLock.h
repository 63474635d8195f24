// A lock shared by processes under a name: an advisory flock on the file
// "<name>.lock" in the user's runtime folder ($XDG_RUNTIME_DIR, else Qt's
// per-user fallback). The system releases it when the holder ends, so a
// crashed holder never leaves it taken. User-interface thread only.
#pragma once

#include <string>

class NamedLock {
 public:
  // The name is letters, digits, "-" and "_"; another name takes no lock.
  explicit NamedLock(const std::string& name);
  ~NamedLock();
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;

  // Tries to take the lock for at most the milliseconds (0: one try); true
  // when it is held.
  bool TryLockFor(int milliseconds);
  // Releases the lock when held.
  void Unlock();
  bool IsLocked() const { return locked_; }

  // The lock file of a name; empty for a name that takes no lock.
  static std::string LockFilePath(const std::string& name);

 private:
  std::string path_;
  int fd_ = -1;
  bool locked_ = false;
};
