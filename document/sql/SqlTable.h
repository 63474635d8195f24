// One table of an open database: creates it, queries it into its own record
// set, inserts, updates and deletes rows. Statements name the table and its
// columns as identifiers and pass every value as a bound parameter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/sql/SqlFieldSet.h"
#include "document/sql/SqlRecord.h"
#include "document/sql/SqlRecordSet.h"

struct sqlite3;
struct sqlite3_stmt;

class CSqlTable {
 public:
  CSqlTable(sqlite3* handle, const std::string& name, CSqlField* definitions);
  CSqlTable(sqlite3* handle, const std::string& name, const CSqlFieldSet& fields);
  ~CSqlTable();
  CSqlTable(const CSqlTable&) = delete;
  CSqlTable& operator=(const CSqlTable&) = delete;

  const std::string& GetName() const { return name_; }
  const CSqlFieldSet& GetFields() const { return records_.GetFields(); }
  // SQLite's message for the table's last failed operation.
  std::string GetErrorText() const;
  // Queries give their columns to the fields of the same name rather than
  // by position (for files whose tables may lack or reorder columns).
  void SetMatchByName(bool byName) { records_.SetMatchByName(byName); }
  sqlite3* GetHandle() const { return handle_; }

  // "CREATE TABLE name (definitions)".
  std::string GetCreateSql() const;
  bool Exists();
  // Creates the table unless it exists; true when it exists afterwards.
  bool Create();

  // Statements whose rows replace the table's own records. Conditions and
  // orders are SQL fragments of the caller; values in them are written as
  // "?" and passed in params.
  bool Query(const std::string& sql, const std::vector<CSqlValue>& params = {});
  bool OpenWhere(const std::string& condition, const std::vector<CSqlValue>& params = {});
  bool OpenWhereOrdered(const std::string& condition, const std::string& order,
                        const std::vector<CSqlValue>& params = {});
  int RecordCount() const { return records_.Count(); }
  // Records stay valid until the table's next own statement.
  CSqlRecord* GetRecord(int index) { return records_.GetRecord(index); }
  CSqlRecord* GetTopRecord() { return records_.GetRecord(0); }

  bool DeleteWhere(const std::string& condition, const std::vector<CSqlValue>& params = {});

  // Inserts the record; a null "_ID" makes SQLite assign the next row
  // number, which goes to newId when asked for. The insert statement is
  // prepared once and reused while the records set the same columns.
  bool AddRecord(const CSqlRecord* record, std::int64_t* newId = nullptr);
  // Inserts count records over the table's own field set, in order, as
  // AddRecord would one by one (the same rows and row numbers), several
  // rows to a statement. Records over another set go one by one.
  bool AddRecords(const CSqlRecord* records, int count);
  std::int64_t LastInsertId() const;

 private:
  std::int64_t CountOf(const std::string& sql, const std::vector<CSqlValue>& params);
  bool RunTemporary(const std::string& sql, const std::vector<CSqlValue>& params = {});
  std::string Table() const;

  // A prepared insert of one or more rows and the values it holds bound:
  // for each row the record whose values it holds (0: none), and for each
  // parameter the change count of the value it holds, or kUnbound. SQLite
  // keeps a bound number until it is bound again, so a record inserted
  // again into the same row rebinds only the values changed since.
  struct Insert {
    sqlite3_stmt* statement = nullptr;
    // The table's own field set when the statement was made for it, and
    // the statement's text.
    const CSqlFieldSet* fields = nullptr;
    std::string sql;
    int rows = 1;
    std::vector<std::uint64_t> boundRecords;
    std::vector<std::uint64_t> boundChanges;
  };
  static constexpr std::uint64_t kUnbound = ~std::uint64_t{0};
  // Largest number of rows of one statement of AddRecords, and the
  // statements of 2, 4, ... up to that many rows.
  static constexpr int kMostRows = 32;

  // Prepares the insert for sql unless it holds that statement already.
  bool PrepareInsert(Insert& insert, const std::string& sql, const CSqlFieldSet* own, int rows);
  // Binds the rows' records (insert.rows of them, one after the other)
  // and steps the insert.
  bool RunInsert(Insert& insert, const CSqlRecord* first);
  static void FinalizeInsert(Insert& insert);
  void FinalizeInserts();

  sqlite3* handle_;
  std::string name_;
  CSqlRecordSet records_;
  // The error of the last operation that ran outside records_.
  std::string error_;
  Insert insert_;
  // AddRecords' inserts of 2, 4, 8, ... rows.
  std::vector<Insert> blockInserts_;
  // The parameters of the insert bound to texts of the record without
  // copies, unbound again after each step.
  std::vector<int> sharedTexts_;
};
