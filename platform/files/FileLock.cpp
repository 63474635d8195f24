/*
 * Ties the lock to one open descriptor: Acquire stores the descriptor only once the lock is taken,
 * and Release drops the lock by closing it.
 */
#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

struct flock FileLock::WholeFile(short type) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  // A length of zero reaches to the end of the file, however far it grows.
  lock.l_len = 0;
  lock.l_pid = 0;  // required by the open-file-description locks
  return lock;
}

FileLock::~FileLock() { Release(); }

bool FileLock::Acquire(const std::string& path, bool create) {
  Release();
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
  if (fd < 0) return false;
  struct flock lock = WholeFile(F_WRLCK);
  if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}
