/*
 * Locks between processes with flock on one file per name. The constructor only works out the
 * path; the first TryLockFor opens the file, and the descriptor then stays open across Unlock for
 * later tries until the destructor closes it. The file itself stays on disk.
 */
#include "platform/system/NamedLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// How often a taken lock is tried again while waiting.
constexpr auto kRetryInterval = std::chrono::milliseconds(5);

bool IsLockName(const std::string& name) {
  if (name.empty()) return false;
  // Leaving out "/" and "." keeps the lock file inside the runtime folder whatever the name.
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  return true;
}

}  // namespace

std::string NamedLock::LockFilePath(const std::string& name) {
  if (!IsLockName(name)) return {};
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) return {};
  return (folder + QStringLiteral("/") + QString::fromStdString(name) + QStringLiteral(".lock"))
      .toStdString();
}

NamedLock::NamedLock(const std::string& name) : path_(LockFilePath(name)) {}

NamedLock::~NamedLock() {
  Unlock();
  if (fd_ >= 0) close(fd_);
}

bool NamedLock::TryLockFor(int milliseconds) {
  if (locked_) return true;
  if (path_.empty()) return false;
  if (fd_ < 0) {
    // An flock belongs to the open file description, so without O_CLOEXEC a program started from
    // this process could inherit it and keep the lock taken.
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return false;
  }
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (true) {
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return locked_ = true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    // The time is tested after the try, so 0 milliseconds still makes one attempt.
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kRetryInterval);
  }
}

void NamedLock::Unlock() {
  if (!locked_) return;
  flock(fd_, LOCK_UN);
  locked_ = false;
}
