// One row of the SQL layer: one value per column of a field set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/sql/SqlFieldSet.h"
#include "document/sql/SqlTime.h"
#include "document/sql/SqlValue.h"

class CSqlRecord {
 public:
  // One null value per field; the field set must outlive the record.
  explicit CSqlRecord(const CSqlFieldSet* fields);
  // A copy, or a record moved from another, is a record of its own: it
  // takes a new identity (see Identity), and so does a record assigned to.
  CSqlRecord(const CSqlRecord& other);
  CSqlRecord(CSqlRecord&& other) noexcept;
  CSqlRecord& operator=(const CSqlRecord& other);
  ~CSqlRecord() = default;

  // A number no other record of the program has had, so that a statement
  // that bound this record's values can tell it from a record made later
  // at the same address.
  std::uint64_t Identity() const { return identity_; }

  const CSqlFieldSet* GetFieldSet() const { return fields_; }
  int ColumnCount() const { return static_cast<int>(values_.size()); }

  // Null for a bad index or a name the field set does not have.
  CSqlValue* GetValue(int index) {
    if (index < 0 || index >= ColumnCount()) return nullptr;
    return &values_[static_cast<std::size_t>(index)];
  }
  const CSqlValue* GetValue(int index) const {
    if (index < 0 || index >= ColumnCount()) return nullptr;
    return &values_[static_cast<std::size_t>(index)];
  }

  // An empty text, 0 or 0.0 for a missing name or bad index.
  std::string GetString(const std::string& name) const;
  std::string GetString(int index) const;
  std::int64_t GetInteger(const std::string& name) const;
  std::int64_t GetInteger(int index) const;
  double GetDouble(const std::string& name) const;
  double GetDouble(int index) const;

  // The value of the key column "_ID"; null when the set has none.
  const CSqlValue* GetKeyValue() const;
  std::int64_t GetKeyInteger() const;

  // Setters do nothing for a missing name or bad index.
  void SetString(std::string_view name, const std::string& text);
  void SetString(std::string_view name, const char* text);
  void SetString(int index, const std::string& text);
  void SetInteger(std::string_view name, std::int64_t value);
  void SetInteger(int index, std::int64_t value);
  void SetDouble(std::string_view name, double value);
  void SetDouble(int index, double value);

  // Resizes the values (new ones null) and fills one from a column text.
  void InitColumnCount(int count);

  // "insert into T (names) values (?, ...)" with one parameter per field,
  // and rows such lists of parameters, "(?, ...), (?, ...)", for rows rows.
  std::string GetInsertSql(const std::string& table, int rows = 1) const;

 private:
  const CSqlField* KeyField() const;
  int IndexOf(std::string_view name) const;
  int IndexToSet(std::string_view name);

  const CSqlFieldSet* fields_;
  std::vector<CSqlValue> values_;
  // Where IndexToSet looks first.
  int nextIndex_ = 0;
  std::uint64_t identity_;
};
