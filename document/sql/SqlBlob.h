// An incremental blob handle on one cell of an open database: the cell's
// bytes are read and written in pieces without passing through a
// statement. The cell must already hold a blob of its final size (see
// "zeroblob").
#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_blob;

class CSqlBlob {
 public:
  CSqlBlob() = default;
  ~CSqlBlob();
  CSqlBlob(const CSqlBlob&) = delete;
  CSqlBlob& operator=(const CSqlBlob&) = delete;

  // Opens the cell of the row in the table's column of the database
  // ("main" for the file itself); false with SQLite's message when the
  // row, column or table does not exist or the cell holds no blob or text.
  bool Open(sqlite3* handle, const char* database, const std::string& table,
            const std::string& column, std::int64_t row, bool write);
  void Close();
  bool IsOpen() const { return blob_ != nullptr; }

  // The cell's size in bytes; 0 when not open.
  int Bytes() const;
  // Copies count bytes from the offset; false past the end or on failure.
  bool Read(void* buffer, int count, int offset);
  bool Write(const void* buffer, int count, int offset);

  const std::string& GetErrorText() const { return error_; }

 private:
  sqlite3* handle_ = nullptr;
  sqlite3_blob* blob_ = nullptr;
  std::string error_;
};
