// An advisory lock on a file, held by one open file description (fcntl
// F_OFD_SETLK on the whole file): it conflicts with every other open of the
// file, in this process or another, and the system drops it when the holder
// closes the file or ends, so a crashed holder never leaves it taken.
#pragma once

#include <string>

struct flock;

class FileLock {
 public:
  FileLock() = default;
  // Releases the lock when held.
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens the file (created when missing, unless create is false) and
  // takes its exclusive lock without waiting; false when the file cannot be
  // opened or another open file holds a lock on it. A lock held before is
  // released first.
  bool Acquire(const std::string& path, bool create = true);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }
  // The open file that holds the lock (readable and writable); -1 when
  // none is held.
  int Descriptor() const { return fd_; }
  const std::string& GetPath() const { return path_; }

  // True when an open file other than the caller's holds a lock on the
  // file; false for a missing file or one nobody locks.
  // Only the tests call it; defined in tests/support/probes.
  static bool IsLockedElsewhere(const std::string& path);

 private:
  // A lock record of the whole file (open-file-description locks).
  static struct flock WholeFile(short type);
  int fd_ = -1;
  std::string path_;
};
