/*
 * Runs SQL text on a connection and collects the returned rows as records. Query takes each
 * statement in turn through prepare, bind, step and finalise, and stops at the first failure. The
 * outcome goes into a result code and an error text, and the getters for the top record and value
 * give null unless that code is success.
 */
#include "document/sql/SqlRecordSet.h"

#include <sqlite3.h>

CSqlRecordSet::CSqlRecordSet(sqlite3* handle) : handle_(handle) {}

CSqlRecordSet::CSqlRecordSet(sqlite3* handle, const CSqlFieldSet& fields)
    : handle_(handle), fields_(fields) {}

CSqlRecordSet::CSqlRecordSet(sqlite3* handle, CSqlField* definitions)
    : handle_(handle), fields_(definitions) {}

bool CSqlRecordSet::Query(const std::string& sql, const std::vector<CSqlValue>& params) {
  Close();
  if (!handle_) {
    result_ = SQLITE_MISUSE;
    error_ = "no database is open";
    return false;
  }
  const char* next = sql.c_str();
  const char* end = next + sql.size();
  // Counts across all statements of the text: with three values, a first statement with two
  // parameters takes values 0 and 1, and the second statement starts at value 2.
  std::size_t bound = 0;
  int rc = SQLITE_OK;
  while (rc == SQLITE_OK && next < end) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    rc = sqlite3_prepare_v2(handle_, next, static_cast<int>(end - next), &statement, &tail);
    next = tail ? tail : end;
    if (rc != SQLITE_OK) break;
    if (!statement) continue;  // white space or a comment
    int count = sqlite3_bind_parameter_count(statement);
    for (int i = 1; rc == SQLITE_OK && i <= count; ++i) {
      if (bound >= params.size()) {
        rc = SQLITE_RANGE;
        error_ = "more statement parameters than values";
      } else {
        rc = params[bound++].Bind(statement, i);
      }
    }
    while (rc == SQLITE_OK) {
      int step = sqlite3_step(statement);
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) {
        // Ends both loops, but the statement is still finalised below.
        rc = step;
        break;
      }
      // Values are matched to fields by position (columns beyond the field
      // set stay null) or, when asked, by name.
      int columns = sqlite3_column_count(statement);
      CSqlRecord record(&fields_);
      record.InitColumnCount(matchByName_ ? fields_.Count() : columns);
      for (int c = 0; c < columns && (matchByName_ || c < fields_.Count()); ++c) {
        int target = c;
        if (matchByName_) {
          const char* name = sqlite3_column_name(statement, c);
          const CSqlField* field = name ? fields_.GetByName(name) : nullptr;
          if (!field) continue;
          target = field->GetIndex();
        }
        // The text is fetched before its length: sqlite3_column_text may convert the value, and
        // sqlite3_column_bytes then measures the converted text. Using the length keeps zero bytes
        // inside the text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        CSqlValue* value = record.GetValue(target);
        int type = fields_.GetByIndex(target)->GetType();
        if (!text) {
          value->SetFromText(static_cast<const char*>(nullptr), type);
        } else {
          value->SetFromText(
              std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))),
              type);
        }
      }
      records_.push_back(std::move(record));
    }
    sqlite3_finalize(statement);
  }
  // Surplus values show only after the statements have run, so their changes are not undone by
  // this error.
  if (rc == SQLITE_OK && bound != params.size()) {
    rc = SQLITE_RANGE;
    error_ = "more values than statement parameters";
  }
  result_ = rc;
  if (rc == SQLITE_OK) return true;
  // A text set by the checks above is kept, since SQLite knows nothing of those failures.
  if (error_.empty()) {
    const char* message = sqlite3_errmsg(handle_);
    if (message && *message) error_ = message;
  }
  // Drops the rows read before the failure, so a failed query leaves no partial result.
  records_.clear();
  return false;
}

CSqlRecord* CSqlRecordSet::GetRecord(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  return &records_[static_cast<std::size_t>(index)];
}

CSqlRecord* CSqlRecordSet::GetTopRecord() { return IsResult() ? GetRecord(0) : nullptr; }

CSqlValue* CSqlRecordSet::GetTopValue() {
  CSqlRecord* top = GetTopRecord();
  return top ? top->GetValue(0) : nullptr;
}

void CSqlRecordSet::Close() {
  error_.clear();
  records_.clear();
  result_ = 1;
}
