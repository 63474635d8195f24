/*
 * Owns one SQLite blob handle at a time and moves bytes through it. Open comes first and drops any
 * earlier handle; Read and Write return false without one. The database handle is only borrowed,
 * for error messages, and is not closed here.
 */
#include "document/sql/SqlBlob.h"

#include <sqlite3.h>

CSqlBlob::~CSqlBlob() { Close(); }

bool CSqlBlob::Open(sqlite3* handle, const char* database, const std::string& table,
                    const std::string& column, std::int64_t row, bool write) {
  Close();
  error_.clear();
  if (!handle) {
    error_ = "no database is open";
    return false;
  }
  handle_ = handle;
  if (sqlite3_blob_open(handle, database, table.c_str(), column.c_str(), row, write ? 1 : 0,
                        &blob_) != SQLITE_OK) {
    // Fetched before the close below, since a further SQLite call may replace the message.
    error_ = sqlite3_errmsg(handle);
    // SQLite may hand back a handle even when the open fails.
    if (blob_) sqlite3_blob_close(blob_);
    blob_ = nullptr;
    return false;
  }
  return true;
}

void CSqlBlob::Close() {
  if (blob_) sqlite3_blob_close(blob_);
  // Clearing the pointer makes a second Close, such as the destructor's, do nothing.
  blob_ = nullptr;
}

int CSqlBlob::Bytes() const { return blob_ ? sqlite3_blob_bytes(blob_) : 0; }

bool CSqlBlob::Read(void* buffer, int count, int offset) {
  if (!blob_) return false;
  if (sqlite3_blob_read(blob_, buffer, count, offset) != SQLITE_OK) {
    error_ = sqlite3_errmsg(handle_);
    return false;
  }
  return true;
}

bool CSqlBlob::Write(const void* buffer, int count, int offset) {
  if (!blob_) return false;
  if (sqlite3_blob_write(blob_, buffer, count, offset) != SQLITE_OK) {
    error_ = sqlite3_errmsg(handle_);
    return false;
  }
  return true;
}
