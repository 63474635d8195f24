/*
 * Creates, reads and changes one table. Queries fill the table's own record set, while counts and
 * deletes run in a temporary one, so records a caller holds survive them. Inserts keep their
 * prepared statements between calls, one for single rows and one per block size, and both kinds go
 * through RunInsert, which rebinds only what changed. Errors raised outside the record set are
 * kept separately and take precedence when the text is read.
 */
#include "document/sql/SqlTable.h"

#include <sqlite3.h>

#include <algorithm>

#include "document/sql/SqlText.h"

CSqlTable::CSqlTable(sqlite3* handle, const std::string& name, CSqlField* definitions)
    : handle_(handle), name_(name), records_(handle, definitions) {}

CSqlTable::CSqlTable(sqlite3* handle, const std::string& name, const CSqlFieldSet& fields)
    : handle_(handle), name_(name), records_(handle, fields) {}

CSqlTable::~CSqlTable() { FinalizeInserts(); }

void CSqlTable::FinalizeInsert(Insert& insert) {
  if (insert.statement) sqlite3_finalize(insert.statement);
  insert.statement = nullptr;
  insert.fields = nullptr;
  insert.sql.clear();
  // The change counts may stay: with no record noted for a row, RunInsert marks that row's counts
  // unbound before it reads them.
  insert.boundRecords.clear();
}

void CSqlTable::FinalizeInserts() {
  FinalizeInsert(insert_);
  for (Insert& insert : blockInserts_) FinalizeInsert(insert);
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
  // The temporary set matches by position, so the result column need not be called "count".
  CSqlRecordSet temporary(handle_, count);
  if (!temporary.Query(sql, params)) return -1;
  const CSqlValue* value = temporary.GetTopValue();
  return value ? value->AsInteger() : -1;
}

bool CSqlTable::Exists() {
  // A failed count gives -1 and so reads as "does not exist".
  return CountOf("select count(*) from sqlite_master where type = 'table' and name = ?",
                 {CSqlValue(name_, CSqlField::kText)}) > 0;
}

bool CSqlTable::Create() {
  error_.clear();
  if (Exists()) return true;
  // Running this through the own record set also discards the records held so far.
  return records_.Query(GetCreateSql());
}

bool CSqlTable::Query(const std::string& sql, const std::vector<CSqlValue>& params) {
  error_.clear();
  return records_.Query(sql, params);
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

bool CSqlTable::DeleteWhere(const std::string& condition, const std::vector<CSqlValue>& params) {
  std::string sql = "delete from " + Table();
  // An empty condition deletes every row of the table.
  if (!condition.empty()) sql += " where " + condition;
  return RunTemporary(sql, params);
}

// Replaces whatever statement the slot holds; the callers check beforehand whether the old one
// still fits.
bool CSqlTable::PrepareInsert(Insert& insert, const std::string& sql, const CSqlFieldSet* own,
                              int rows) {
  FinalizeInsert(insert);
  if (sqlite3_prepare_v2(handle_, sql.c_str(), static_cast<int>(sql.size()), &insert.statement,
                         nullptr) != SQLITE_OK ||
      !insert.statement) {
    error_ = sqlite3_errmsg(handle_);
    FinalizeInsert(insert);
    return false;
  }
  insert.fields = own;
  insert.sql = sql;
  insert.rows = rows;
  insert.boundRecords.assign(static_cast<std::size_t>(rows), 0);
  return true;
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
  // For the table's own set the text is built only when a prepare is due. A statement made for
  // another set is stored with null fields, so the next record over the own set prepares anew.
  if (!insert_.statement || (own ? fields != insert_.fields : sql != insert_.sql)) {
    if (own) sql = record->GetInsertSql(name_);
    if (!PrepareInsert(insert_, sql, own ? fields : nullptr, 1)) return false;
  }
  if (!RunInsert(insert_, record)) return false;
  if (newId) *newId = LastInsertId();
  return true;
}

bool CSqlTable::AddRecords(const CSqlRecord* records, int count) {
  error_.clear();
  if (!handle_) {
    error_ = "no database is open";
    return false;
  }
  const CSqlFieldSet* own = &GetFields();
  // Statements of up to kMostRows rows, within SQLite's limit on the
  // parameters of one statement.
  const int columns = own->Count();
  // The -1 reads the limit without changing it.
  const int limit = sqlite3_limit(handle_, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
  // With 12 columns and a limit of 250, the count doubles from 1 to 16 (192 parameters) and stops,
  // as 32 rows would need 384.
  int most = 1;
  while (most < kMostRows && columns > 0 && (most * 2) * columns <= limit) most *= 2;
  for (int done = 0; done < count;) {
    const CSqlRecord* first = records + done;
    // Halving keeps block sizes to powers of two, so few statements serve any count: with most at
    // 32, 45 records go as 32, 8, 4 and 1.
    int rows = most;
    while (rows > count - done) rows /= 2;
    // Rows of another field set, and single rows, go through AddRecord.
    bool alike = rows > 1;
    for (int i = 0; alike && i < rows; ++i) alike = first[i].GetFieldSet() == own;
    if (!alike) {
      // Only the first record of a mixed block goes alone; the next round tries a block again from
      // the record after it.
      if (!AddRecord(first)) return false;
      ++done;
      continue;
    }
    // Blocks of 2, 4 and 8 rows use slots 0, 1 and 2. The reference is taken after the resize,
    // which may move the elements.
    int slot = 0;
    for (int n = rows; n > 2; n /= 2) ++slot;
    if (blockInserts_.size() <= static_cast<std::size_t>(slot)) blockInserts_.resize(slot + 1);
    Insert& insert = blockInserts_[static_cast<std::size_t>(slot)];
    if (!insert.statement || insert.fields != own || insert.rows != rows)
      if (!PrepareInsert(insert, first->GetInsertSql(name_, rows), own, rows)) return false;
    // Rows of earlier blocks stay inserted when a later one fails, unless the caller rolls back a
    // transaction around the call.
    if (!RunInsert(insert, first)) return false;
    done += rows;
  }
  return true;
}

bool CSqlTable::RunInsert(Insert& insert, const CSqlRecord* first) {
  // A statement kept from the last insert is already reset with no text
  // bound (every return below leaves it so).
  sqlite3_stmt* statement = insert.statement;
  const CSqlFieldSet* fields = first->GetFieldSet();
  const int count = fields ? fields->Count() : 0;
  if (count * insert.rows != sqlite3_bind_parameter_count(statement)) {
    error_ = "the values do not match the statement's parameters";
    return false;
  }
  insert.boundChanges.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(insert.rows),
                             kUnbound);
  // The texts are bound without copies: the records outlive the step, and
  // those parameters are unbound before this returns, so the statement
  // keeps no pointer into them. Their numbers may stay bound.
  sharedTexts_.clear();
  for (int row = 0; row < insert.rows; ++row) {
    const CSqlRecord& record = first[row];
    // SQLite numbers parameters from 1: with three columns, row 1 has base 3 and fills parameters
    // 4 to 6.
    const int base = row * count;
    std::uint64_t& boundRecord = insert.boundRecords[static_cast<std::size_t>(row)];
    if (record.Identity() != boundRecord) {
      boundRecord = record.Identity();
      std::fill_n(insert.boundChanges.begin() + base, count, kUnbound);
    }
    for (int i = 0; i < count; ++i) {
      const CSqlValue* value = record.GetValue(i);
      std::uint64_t& held =
          insert.boundChanges[static_cast<std::size_t>(base) + static_cast<std::size_t>(i)];
      // Skipping relies on Changes() giving a new number whenever the value is set; otherwise the
      // old value would be inserted again.
      if (value && held == value->Changes()) continue;
      const int parameter = base + i + 1;
      const int type = fields->GetByIndex(i)->GetType();
      bool shared = false;
      // A record with fewer values than fields gives null here, and the parameter is bound to
      // NULL.
      const int rc = value ? value->BindAs(statement, parameter, type, &shared)
                           : sqlite3_bind_null(statement, parameter);
      // A shared text is noted as unbound because it is released after the step, so it is bound
      // afresh on each insert.
      held = value && !shared ? value->Changes() : kUnbound;
      if (shared) sharedTexts_.push_back(parameter);
      if (rc != SQLITE_OK) {
        error_ = sqlite3_errmsg(handle_);
        // Clearing drops texts already borrowed for this run. The record numbers go back to 0 with
        // it, or the next run would skip values that are no longer bound.
        sqlite3_clear_bindings(statement);
        std::fill(insert.boundRecords.begin(), insert.boundRecords.end(), 0);
        return false;
      }
    }
  }
  const int step = sqlite3_step(statement);
  if (step != SQLITE_DONE) error_ = sqlite3_errmsg(handle_);
  // The message is read before the reset, and the reset comes before the unbinding because SQLite
  // refuses to bind on a statement that has been stepped and not reset.
  sqlite3_reset(statement);
  for (const int parameter : sharedTexts_) sqlite3_bind_null(statement, parameter);
  return step == SQLITE_DONE;
}

// The number belongs to the connection, so an insert into another table on the same handle changes
// it too.
std::int64_t CSqlTable::LastInsertId() const {
  return handle_ ? sqlite3_last_insert_rowid(handle_) : 0;
}
