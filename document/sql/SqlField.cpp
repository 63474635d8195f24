/*
 * Turns a column's kind, type and constraint flags into the text a CREATE TABLE statement uses for
 * it.
 */
#include "document/sql/SqlField.h"

#include <vector>

#include "document/sql/SqlText.h"

CSqlField::CSqlField(int kind) : kind_(kind) {
  if (kind == kKey) {
    name_ = "_ID";
    type_ = kInteger;
    flags_ = kPrimaryKey;
  }
}

CSqlField::CSqlField(const std::string& name, int type, int flags)
    : name_(name), type_(type), flags_(flags) {}

std::string CSqlField::GetTypeName() const {
  switch (type_) {
    case kInteger:
    case kBoolean:
    case kTime:
      return "INTEGER";
    case kText:
      return "TEXT";
    case kReal:
      return "REAL";
    case kBlob:
      return "BLOB";
    default:
      return std::string();
  }
}

std::string CSqlField::GetDefinition() const {
  std::string text = SqlIdentifier(name_) + " " + GetTypeName();
  if (flags_ & kPrimaryKey) text += " PRIMARY KEY";
  if (flags_ & kUnique) text += " UNIQUE";
  if (flags_ & kNotNull) text += " NOT NULL";
  // An undefined type adds nothing after the name and its space, so without constraints the text
  // would end in a blank; hence the trim.
  return SqlTrim(text);
}
