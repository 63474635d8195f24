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
  return SqlTrim(text);
}

std::unique_ptr<CSqlField> CSqlField::FromDefinition(const std::string& definition) {
  std::vector<std::string> pieces;
  SqlSplitToList(definition, pieces, " ");
  std::string name = pieces.empty() ? std::string() : pieces[0];
  int type = kUndefined;
  if (pieces.size() > 1) {
    if (pieces[1] == "INTEGER") {
      type = kInteger;
    } else if (pieces[1] == "TEXT") {
      type = kText;
    } else if (pieces[1] == "REAL") {
      type = kReal;
    }
  }
  bool key = false;
  int flags = 0;
  if (pieces.size() > 2) {
    std::string constraint = pieces[2];
    if (pieces.size() > 3) constraint += " " + pieces[3];
    if (constraint.find("PRIMARY KEY") != std::string::npos) {
      key = true;
      flags = kPrimaryKey;
    }
    if (constraint.find("NOT NULL") != std::string::npos) flags |= kNotNull;
  }
  if (name.empty() || type == kUndefined) return nullptr;
  if (key) return std::make_unique<CSqlField>(kKey);
  return std::make_unique<CSqlField>(name, type, flags);
}
