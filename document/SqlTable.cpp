/*
 * Wraps one SQLite table: it builds the statements from the table's name and field set and runs
 * them on the given connection. Opening and querying go through records_, which holds the rows for
 * reading. Counts, inserts, updates and conditional deletes run on a temporary record set instead,
 * so they leave the rows in records_ alone. That lets a caller walk the loaded records while
 * writing.
 */
#include "document/SqlTable.h"

#include <sqlite3.h>

#include "document/SqlText.h"

CSqlTable::CSqlTable(sqlite3* handle, const std::string& name, CSqlField* definitions)
    : handle_(handle), name_(name), records_(handle, definitions) {}

CSqlTable::CSqlTable(sqlite3* handle, const std::string& name, const CSqlFieldSet& fields)
    : handle_(handle), name_(name), records_(handle, fields) {}

// For names placed in statement text; Exists binds the plain name as a value instead.
std::string CSqlTable::Table() const { return SqlIdentifier(name_); }

bool CSqlTable::RunTemporary(const std::string& sql, const std::vector<CSqlValue>& params) {
  CSqlRecordSet temporary(handle_, GetFields());
  return temporary.Query(sql, params);
}

std::string CSqlTable::GetCreateSql() const {
  return "CREATE TABLE " + Table() + " (" + GetFields().GetDefinition() + ")";
}

// Runs a "select count(*)" statement; -1 when it fails or returns no row.
std::int64_t CSqlTable::CountOf(const std::string& sql, const std::vector<CSqlValue>& params) {
  CSqlFieldSet count;
  // The result has a single integer column, so the table's own fields would not describe it.
  count.Add(CSqlField("count", CSqlField::kInteger, 0));
  CSqlRecordSet temporary(handle_, count);
  if (!temporary.Query(sql, params)) return -1;
  const CSqlValue* value = temporary.GetTopValue();
  return value ? value->AsInteger() : -1;
}

bool CSqlTable::Exists() {
  // A failed count is -1 and so reads as "no such table".
  return CountOf("select count(*) from sqlite_master where type = 'table' and name = ?",
                 {CSqlValue(name_, CSqlField::kText)}) > 0;
}

bool CSqlTable::Create() {
  if (Exists()) return true;
  return records_.Query(GetCreateSql());
}

bool CSqlTable::Query(const std::string& sql, const std::vector<CSqlValue>& params) {
  return records_.Query(sql, params);
}

bool CSqlTable::Open() { return records_.Query("select * from " + Table()); }

bool CSqlTable::OpenWhere(const std::string& condition, const std::vector<CSqlValue>& params) {
  return OpenWhereOrdered(condition, std::string(), params);
}

bool CSqlTable::OpenWhereOrdered(const std::string& condition, const std::string& order,
                                 const std::vector<CSqlValue>& params) {
  std::string sql = "select * from " + Table();
  // The condition and the order go into the statement as written; values belong in params, one for
  // each "?". An empty condition selects every row.
  if (!condition.empty()) sql += " where " + condition;
  if (!order.empty()) sql += " order by " + order;
  return records_.Query(sql, params);
}

CSqlRecord* CSqlTable::GetRecordById(std::int64_t id) {
  if (!records_.Query("select * from " + Table() + " where _ID = ?",
                      {CSqlValue(std::to_string(id), CSqlField::kInteger)})) {
    return nullptr;
  }
  // The record comes out of records_, the same set that Open and Query fill.
  return records_.GetRecord(0);
}

std::int64_t CSqlTable::TotalCount() {
  std::int64_t count = CountOf("select count(*) from " + Table(), {});
  // A failed count is reported as 0, so the result cannot tell an empty table from one that could
  // not be read.
  return count < 0 ? 0 : count;
}

bool CSqlTable::DeleteAll() { return records_.Query("delete from " + Table()); }

bool CSqlTable::DeleteWhere(const std::string& condition, const std::vector<CSqlValue>& params) {
  std::string sql = "delete from " + Table();
  // With an empty condition this deletes every row.
  if (!condition.empty()) sql += " where " + condition;
  return RunTemporary(sql, params);
}

bool CSqlTable::Drop() { return records_.Query("drop table " + Table()); }

bool CSqlTable::AddRecord(const CSqlRecord* record, std::int64_t* newId) {
  if (!record) return false;
  if (!RunTemporary(record->GetInsertSql(name_), record->GetInsertParams())) return false;
  // Read straight after the insert, because SQLite keeps this id per connection and the next
  // insert into any rowid table replaces it.
  if (newId) *newId = LastInsertId();
  return true;
}

bool CSqlTable::UpdateRecord(const CSqlRecord* record) {
  if (!record) return false;
  return RunTemporary(record->GetUpdateSql(name_), record->GetUpdateParams());
}

std::int64_t CSqlTable::LastInsertId() const {
  return handle_ ? sqlite3_last_insert_rowid(handle_) : 0;
}

bool CSqlTable::CopyRecordsFrom(CSqlTable& source) {
  // Copies only what the source has loaded, so the source must be opened or queried first. The
  // first failed insert ends the copy, and rows already added are not removed here.
  for (int i = 0; i < source.RecordCount(); ++i) {
    if (!AddRecord(source.GetRecord(i))) return false;
  }
  return true;
}

bool CSqlTable::BackupFrom(CSqlTable& source) {
  // An old table is dropped so that the new one has this object's fields and starts empty, which
  // the count comparison at the end relies on.
  if (Exists()) Drop();
  if (!Create()) return false;
  if (!source.Open()) return false;
  if (!CopyRecordsFrom(source)) return false;
  return TotalCount() == source.TotalCount();
}

std::unique_ptr<CSqlTable> CSqlTable::FromDefinition(sqlite3* handle, const std::string& name,
                                                     const std::string& columns) {
  std::unique_ptr<CSqlFieldSet> fields = CSqlFieldSet::FromDefinition(columns);
  // Null when the column text yields no field set.
  if (!fields) return nullptr;
  return std::make_unique<CSqlTable>(handle, name, *fields);
}
