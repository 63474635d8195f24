// One column of a table definition: name, kind, SQL type and constraints.
#pragma once

#include <memory>
#include <string>

class CSqlField {
 public:
  // Kinds: an ordinary column, the key column "_ID", the end marker of a
  // definition array.
  static constexpr int kOrdinary = 0;
  static constexpr int kKey = 1;
  static constexpr int kEnd = 2;

  // Column types; booleans and times are stored as integers.
  static constexpr int kUndefined = 0;
  static constexpr int kInteger = 1;
  static constexpr int kText = 2;
  static constexpr int kReal = 3;
  static constexpr int kBoolean = 4;
  static constexpr int kTime = 5;
  static constexpr int kBlob = 6;

  // Constraint flags.
  static constexpr int kNotNull = 1;
  static constexpr int kPrimaryKey = 2;
  static constexpr int kUnique = 4;

  // A field of the given kind; the key kind is "_ID INTEGER PRIMARY KEY".
  explicit CSqlField(int kind);
  CSqlField(const std::string& name, int type, int flags);

  bool IsKey() const { return kind_ == kKey; }
  bool IsEnd() const { return kind_ == kEnd; }
  const std::string& GetName() const { return name_; }
  int GetType() const { return type_; }
  int GetIndex() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  int GetFlags() const { return flags_; }
  bool IsNotNull() const { return (flags_ & kNotNull) != 0; }
  bool IsPrimaryKey() const { return (flags_ & kPrimaryKey) != 0; }
  bool IsUnique() const { return (flags_ & kUnique) != 0; }

  // The SQL type name of the column ("INTEGER", "TEXT", "REAL", "BLOB" or
  // empty for an undefined type).
  std::string GetTypeName() const;
  // The column's definition, e.g. "Name TEXT NOT NULL".
  std::string GetDefinition() const;

 private:
  std::string name_;
  int kind_ = kOrdinary;
  int type_ = kUndefined;
  int index_ = -1;
  int flags_ = 0;
};
