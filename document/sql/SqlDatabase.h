// A connection to one SQLite database file, with its transactions.
#pragma once

#include <string>

struct sqlite3;

class CSqlDatabase {
 public:
  CSqlDatabase();
  ~CSqlDatabase();
  CSqlDatabase(const CSqlDatabase&) = delete;
  CSqlDatabase& operator=(const CSqlDatabase&) = delete;

  // Opens the file for reading and writing, creating it when missing; any
  // open connection is closed first. False with SQLite's message as the
  // error text when it fails. A connection that only one thread ever uses
  // (`oneThread`) takes no lock round each call.
  bool Open(const std::string& path, bool oneThread = false);
  // The same, read-only.
  bool OpenReadOnly(const std::string& path, bool oneThread = false);
  void Close();
  bool IsOpen() const { return result_ == 0; }
  sqlite3* GetHandle() const { return handle_; }
  std::string GetErrorText() const { return error_; }

  bool BeginTransaction();
  bool CommitTransaction();
  bool RollbackTransaction();

 private:
  bool OpenWith(const std::string& path, int flags);
  bool Run(const char* sql);

  sqlite3* handle_ = nullptr;
  std::string error_;
  int result_ = 1;
};
