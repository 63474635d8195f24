// The result of one SQL statement: records over a field set, with the
// statement's result code and SQLite's error text.
#pragma once

#include <string>
#include <vector>

#include "document/sql/SqlFieldSet.h"
#include "document/sql/SqlRecord.h"
#include "document/sql/SqlValue.h"

struct sqlite3;

class CSqlRecordSet {
 public:
  explicit CSqlRecordSet(sqlite3* handle);
  CSqlRecordSet(sqlite3* handle, const CSqlFieldSet& fields);
  CSqlRecordSet(sqlite3* handle, CSqlField* definitions);
  // Records point at the set's own field set, so a record set stays where it
  // was made.
  CSqlRecordSet(const CSqlRecordSet&) = delete;
  CSqlRecordSet& operator=(const CSqlRecordSet&) = delete;

  // Runs the statements of the text, in order, and keeps the rows they
  // return. Parameters ("?") take the given values in order, each bound by
  // its own type (CSqlValue::Bind). True when every statement succeeded.
  bool Query(const std::string& sql, const std::vector<CSqlValue>& params = {});

  // The last statement returned 0.
  bool IsResult() const { return result_ == 0; }
  int GetResultCode() const { return result_; }
  int Count() const { return static_cast<int>(records_.size()); }
  // Null outside 0 to Count() - 1.
  CSqlRecord* GetRecord(int index);
  // The first record (or its first value) when the last statement succeeded.
  CSqlRecord* GetTopRecord();
  CSqlValue* GetTopValue();
  const CSqlFieldSet& GetFields() const { return fields_; }
  std::string GetErrorText() const { return error_; }
  // No records, no error text, result code 1.
  void Close();
  // With true, a result column goes to the field of the same name (columns
  // the field set lacks are dropped, fields the result lacks stay null);
  // by default columns go to the fields by position.
  void SetMatchByName(bool byName) { matchByName_ = byName; }

 private:
  sqlite3* handle_;
  std::string error_;
  int result_ = 1;
  bool matchByName_ = false;
  CSqlFieldSet fields_;
  std::vector<CSqlRecord> records_;
};
