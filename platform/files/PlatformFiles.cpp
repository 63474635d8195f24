#include "platform/files/PlatformFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

std::string PlatformCreateUniqueFile(const std::string& folder, const std::string& prefix) {
  std::string pattern = folder;
  if (!pattern.empty() && pattern.back() != '/') pattern += '/';
  pattern += prefix;
  pattern += "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return std::string();
  close(fd);
  return std::string(name.data());
}

namespace {

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool PlatformReadFile(const std::string& path, std::string& text, bool* missing) {
  if (missing) *missing = false;
  int fd;
  do fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    if (missing) *missing = S_ISDIR(st.st_mode);
    close(fd);
    return false;
  }
  // A regular file's size is known: one read of a byte more than it finds
  // the end. Anything else (a pipe, a system file that reports no size)
  // is read in blocks until the end.
  const bool sized = S_ISREG(st.st_mode) && st.st_size > 0;
  std::string content;
  content.resize(sized ? static_cast<std::size_t>(st.st_size) + 1 : 16384);
  std::size_t used = 0;
  for (;;) {
    if (used == content.size()) content.resize(content.size() * 2);
    const ssize_t n = read(fd, content.data() + used, content.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      if (missing) *missing = false;
      return false;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
    // A short read that reaches the size the file had is its end.
    if (sized && used == static_cast<std::size_t>(st.st_size) && used < content.size()) break;
  }
  close(fd);
  content.resize(used);
  text = std::move(content);
  return true;
}

bool PlatformWriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
  std::string folder = ".";
  std::string name = path;
  if (std::size_t slash = path.rfind('/'); slash != std::string::npos) {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
  std::string temp = PlatformCreateUniqueFile(folder, "." + name + ".tmp-");
  if (temp.empty()) return false;

  int fd = open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  bool ok = fd >= 0;
  if (ok) {
    // mkstemp makes the file private; give it the target's permissions, or
    // those of a new file under the process's umask.
    struct stat st;
    mode_t mode;
    if (stat(path.c_str(), &st) == 0) {
      mode = st.st_mode & 07777;
    } else {
      mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    ok = fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, static_cast<const unsigned char*>(data), size);
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
  }
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

std::string PlatformPrivateUserFolder(const std::string& parent, const std::string& prefix) {
  if (parent.empty()) return std::string();
  const std::string path = parent + "/" + prefix + "-" + std::to_string(geteuid());
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
  // Opened without following a link: a link planted under the name fails
  // here, and the checks below look at the folder itself.
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::string();
  struct stat info {};
  const bool ours = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
                    ((info.st_mode & 077) == 0 || fchmod(fd, 0700) == 0);
  close(fd);
  return ours ? path : std::string();
}

bool PlatformRenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot rename without replacing: test first.
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool PlatformSyncFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0;
  int saved = errno;
  close(fd);
  errno = saved;
  return ok;
}

bool PlatformReplaceFile(const std::string& from, const std::string& to) {
  // A file made by mkstemp is private: give it the target's permissions, or
  // those of a new file under the process's umask.
  struct stat st;
  mode_t mode;
  if (stat(to.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  chmod(from.c_str(), mode);
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  // Make the rename itself durable: flush the folder that holds the target.
  std::string folder = ".";
  if (std::size_t slash = to.rfind('/'); slash != std::string::npos)
    folder = slash == 0 ? "/" : to.substr(0, slash);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
  return true;
}
