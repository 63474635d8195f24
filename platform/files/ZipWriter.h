// Writes ZIP archives (deflate, no password) over the minizip library.
#pragma once

#include <string>

class ZipWriter {
 public:
  // Result codes of AddFile and Close: 0 for success, else the library's
  // negative codes (ZipWriter::ResultText names them).
  static constexpr int kOk = 0;

  ZipWriter() = default;
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Creates a new archive at path, replacing a file of that name. Answers
  // whether the archive is open.
  bool Create(const std::string& path);

  // Adds the content of the file at sourcePath under nameInArchive, stamped
  // with the file's modification time.
  int AddFile(const std::string& sourcePath, const std::string& nameInArchive);

  // Adds bytes held in memory under nameInArchive, with no time stamp.
  int AddBytes(const std::string& content, const std::string& nameInArchive);

  // Writes the archive's directory and closes it.
  int Close();

  bool IsOpen() const { return m_zip != nullptr; }

  // The text for a result code.
  static std::string ResultText(int code);

 private:
  void* m_zip = nullptr;
};
