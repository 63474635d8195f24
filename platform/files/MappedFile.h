// A shared read-write memory mapping of the start of a file. Changes made
// through the mapping reach the file; Flush writes them to the disk.
#pragma once

#include <cstddef>
#include <string>

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Opens the file for reading and writing (creating it when it does not
  // exist), grows it to at least size bytes and maps its first size bytes.
  // Answers whether the mapping exists; a mapping already open is closed
  // first.
  bool Open(const std::string& path, std::size_t size);

  // Writes the mapped bytes to the disk and waits until they are there.
  bool Flush();

  // Unmaps the region and closes the file.
  void Close();

  bool IsOpen() const { return m_data != nullptr; }
  unsigned char* Data() { return m_data; }
  const unsigned char* Data() const { return m_data; }
  std::size_t Size() const { return m_size; }

 private:
  int m_fd = -1;
  unsigned char* m_data = nullptr;
  std::size_t m_size = 0;
};
