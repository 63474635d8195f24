#include "platform/files/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MappedFile::~MappedFile() { Close(); }

bool MappedFile::Open(const std::string& path, std::size_t size) {
  Close();
  if (size == 0) return false;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  // A mapping beyond the end of the file cannot be written; grow the file
  // with zero bytes so that the whole region is backed.
  if (static_cast<std::size_t>(st.st_size) < size &&
      ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    ::close(fd);
    return false;
  }
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    ::close(fd);
    return false;
  }
  m_fd = fd;
  m_data = static_cast<unsigned char*>(p);
  m_size = size;
  return true;
}

bool MappedFile::Flush() {
  if (!m_data) return false;
  return ::msync(m_data, m_size, MS_SYNC) == 0;
}

void MappedFile::Close() {
  if (m_data) ::munmap(m_data, m_size);
  if (m_fd >= 0) ::close(m_fd);
  m_data = nullptr;
  m_fd = -1;
  m_size = 0;
}
