#include "document/sql/SqlTable.h"

#include <sqlite3.h>

#include "document/sql/SqlText.h"

CSqlTable::CSqlTable(sqlite3* handle, const std::string& name, CSqlField* definitions)
    : handle_(handle), name_(name), records_(handle, definitions) {}

CSqlTable::CSqlTable(sqlite3* handle, const std::string& name, const CSqlFieldSet& fields)
    : handle_(handle), name_(name), records_(handle, fields) {}

CSqlTable::~CSqlTable() { FinalizeInsert(); }

void CSqlTable::FinalizeInsert() {
  if (insert_) sqlite3_finalize(insert_);
  insert_ = nullptr;
  insertFields_ = nullptr;
  insertSql_.clear();
  boundRecord_ = 0;
}

std::string CSqlTable::GetErrorText() const {
  return error_.empty() ? records_.GetErrorText() : error_;
}

std::string CSqlTable::Table() const { return SqlIdentifier(name_); }

bool CSqlTable::RunTemporary(const std::string& sql, const std::vector<CSqlValue>& params) {
  CSqlRecordSet temporary(handle_, GetFields());
  const bool ran = temporary.Query(sql, params);
  error_ = ran ? std::string() : temporary.GetErrorText();
  return ran;
}

std::string CSqlTable::GetCreateSql() const {
  return "CREATE TABLE " + Table() + " (" + GetFields().GetDefinition() + ")";
}

// Runs a "select count(*)" statement; -1 when it fails or returns no row.
std::int64_t CSqlTable::CountOf(const std::string& sql, const std::vector<CSqlValue>& params) {
  CSqlFieldSet count;
  count.Add(CSqlField("count", CSqlField::kInteger, 0));
  CSqlRecordSet temporary(handle_, count);
  if (!temporary.Query(sql, params)) return -1;
  const CSqlValue* value = temporary.GetTopValue();
  return value ? value->AsInteger() : -1;
}

bool CSqlTable::Exists() {
  return CountOf("select count(*) from sqlite_master where type = 'table' and name = ?",
                 {CSqlValue(name_, CSqlField::kText)}) > 0;
}

bool CSqlTable::Create() {
  error_.clear();
  if (Exists()) return true;
  return records_.Query(GetCreateSql());
}

bool CSqlTable::Query(const std::string& sql, const std::vector<CSqlValue>& params) {
  error_.clear();
  return records_.Query(sql, params);
}

bool CSqlTable::Open() {
  error_.clear();
  return records_.Query("select * from " + Table());
}

bool CSqlTable::OpenWhere(const std::string& condition, const std::vector<CSqlValue>& params) {
  return OpenWhereOrdered(condition, std::string(), params);
}

bool CSqlTable::OpenWhereOrdered(const std::string& condition, const std::string& order,
                                 const std::vector<CSqlValue>& params) {
  error_.clear();
  std::string sql = "select * from " + Table();
  if (!condition.empty()) sql += " where " + condition;
  if (!order.empty()) sql += " order by " + order;
  return records_.Query(sql, params);
}

CSqlRecord* CSqlTable::GetRecordById(std::int64_t id) {
  if (!records_.Query("select * from " + Table() + " where _ID = ?",
                      {CSqlValue(std::to_string(id), CSqlField::kInteger)})) {
    return nullptr;
  }
  return records_.GetRecord(0);
}

std::int64_t CSqlTable::TotalCount() {
  std::int64_t count = CountOf("select count(*) from " + Table(), {});
  return count < 0 ? 0 : count;
}

bool CSqlTable::DeleteAll() {
  error_.clear();
  return records_.Query("delete from " + Table());
}

bool CSqlTable::DeleteWhere(const std::string& condition, const std::vector<CSqlValue>& params) {
  std::string sql = "delete from " + Table();
  if (!condition.empty()) sql += " where " + condition;
  return RunTemporary(sql, params);
}

bool CSqlTable::Drop() {
  error_.clear();
  return records_.Query("drop table " + Table());
}

bool CSqlTable::AddRecord(const CSqlRecord* record, std::int64_t* newId) {
  error_.clear();
  if (!record) return false;
  if (!handle_) {
    error_ = "no database is open";
    return false;
  }
  // The statement names every field of the record's set, so one statement
  // serves every record over the table's own set; records over another set
  // are compared by their statement text.
  const CSqlFieldSet* fields = record->GetFieldSet();
  const bool own = fields == &GetFields();
  std::string sql;
  if (!own) sql = record->GetInsertSql(name_);
  if (!insert_ || (own ? fields != insertFields_ : sql != insertSql_)) {
    FinalizeInsert();
    if (own) sql = record->GetInsertSql(name_);
    if (sqlite3_prepare_v2(handle_, sql.c_str(), static_cast<int>(sql.size()), &insert_,
                           nullptr) != SQLITE_OK ||
        !insert_) {
      error_ = sqlite3_errmsg(handle_);
      FinalizeInsert();
      return false;
    }
    insertFields_ = own ? fields : nullptr;
    insertSql_ = sql;
  }
  // A statement kept from the last record is already reset with no text
  // bound (every return below leaves it so). SQLite keeps a bound number
  // until it is bound again, so the same record inserted again binds only
  // the values that changed since, and any other record every value.
  const int count = fields ? fields->Count() : 0;
  if (count != sqlite3_bind_parameter_count(insert_)) {
    error_ = "the values do not match the statement's parameters";
    return false;
  }
  if (record->Identity() != boundRecord_) {
    boundRecord_ = record->Identity();
    boundChanges_.assign(static_cast<std::size_t>(count), kUnbound);
  }
  // The texts are bound without copies: the record outlives the step, and
  // those parameters are unbound before this returns, so the statement
  // keeps no pointer into it. Its numbers may stay bound.
  sharedTexts_.clear();
  for (int i = 0; i < count; ++i) {
    const CSqlValue* value = record->GetValue(i);
    std::uint64_t& held = boundChanges_[static_cast<std::size_t>(i)];
    if (value && held == value->Changes()) continue;
    const int type = fields->GetByIndex(i)->GetType();
    bool shared = false;
    const int rc =
        value ? value->BindAs(insert_, i + 1, type, &shared) : sqlite3_bind_null(insert_, i + 1);
    held = value && !shared ? value->Changes() : kUnbound;
    if (shared) sharedTexts_.push_back(i + 1);
    if (rc != SQLITE_OK) {
      error_ = sqlite3_errmsg(handle_);
      sqlite3_clear_bindings(insert_);
      boundRecord_ = 0;
      return false;
    }
  }
  const int step = sqlite3_step(insert_);
  if (step != SQLITE_DONE) error_ = sqlite3_errmsg(handle_);
  sqlite3_reset(insert_);
  for (const int parameter : sharedTexts_) sqlite3_bind_null(insert_, parameter);
  if (step != SQLITE_DONE) return false;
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
  for (int i = 0; i < source.RecordCount(); ++i) {
    if (!AddRecord(source.GetRecord(i))) return false;
  }
  return true;
}

bool CSqlTable::BackupFrom(CSqlTable& source) {
  if (Exists()) Drop();
  if (!Create()) return false;
  if (!source.Open()) return false;
  if (!CopyRecordsFrom(source)) return false;
  return TotalCount() == source.TotalCount();
}

std::unique_ptr<CSqlTable> CSqlTable::FromDefinition(sqlite3* handle, const std::string& name,
                                                     const std::string& columns) {
  std::unique_ptr<CSqlFieldSet> fields = CSqlFieldSet::FromDefinition(columns);
  if (!fields) return nullptr;
  return std::make_unique<CSqlTable>(handle, name, *fields);
}
