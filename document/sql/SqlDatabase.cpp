#include "document/sql/SqlDatabase.h"

#include <sqlite3.h>

#include "document/sql/SqlRecordSet.h"

CSqlDatabase::CSqlDatabase() = default;

CSqlDatabase::~CSqlDatabase() { Close(); }

bool CSqlDatabase::OpenWith(const std::string& path, int flags) {
  Close();
  result_ = sqlite3_open_v2(path.c_str(), &handle_, flags, nullptr);
  if (result_ != SQLITE_OK) {
    // The handle SQLite returned stays until the next Close releases it.
    error_ = handle_ ? sqlite3_errmsg(handle_) : sqlite3_errstr(result_);
    return false;
  }
  return true;
}

bool CSqlDatabase::Open(const std::string& path, bool oneThread) {
  return OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                            (oneThread ? SQLITE_OPEN_NOMUTEX : 0));
}

bool CSqlDatabase::OpenReadOnly(const std::string& path, bool oneThread) {
  return OpenWith(path, SQLITE_OPEN_READONLY | (oneThread ? SQLITE_OPEN_NOMUTEX : 0));
}

void CSqlDatabase::Close() {
  if (!handle_) return;
  // Statements some table still holds are finalised by their owner; the
  // connection goes once the last of them is.
  sqlite3_close_v2(handle_);
  handle_ = nullptr;
  error_.clear();
  result_ = 1;
}

bool CSqlDatabase::Run(const char* sql) {
  CSqlRecordSet statement(handle_);
  return statement.Query(sql);
}

bool CSqlDatabase::BeginTransaction() { return Run("BEGIN TRANSACTION"); }

bool CSqlDatabase::CommitTransaction() { return Run("COMMIT TRANSACTION"); }

bool CSqlDatabase::RollbackTransaction() { return Run("ROLLBACK TRANSACTION"); }
