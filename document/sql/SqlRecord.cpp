/*
 * Holds one value per column and reaches it by index or by name. The name forms first resolve to
 * an index, and a failed search gives -1, which GetValue answers with null; getters then fall back
 * to their defaults and setters do nothing. Construction and assignment draw a new identity from
 * one counter, which prepared inserts compare to decide whether the values they hold bound still
 * belong to the record.
 */
#include "document/sql/SqlRecord.h"

#include <atomic>

#include "document/sql/SqlText.h"

namespace {

// Numbers start at 1, so 0 stays free to mean "no record" in a table's list of bound records.
// Relaxed order is enough, as only uniqueness matters.
std::uint64_t NewRecordIdentity() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

CSqlRecord::CSqlRecord(const CSqlFieldSet* fields)
    : fields_(fields), identity_(NewRecordIdentity()) {
  if (fields_) values_.resize(static_cast<std::size_t>(fields_->Count()));
}

CSqlRecord::CSqlRecord(const CSqlRecord& other)
    : fields_(other.fields_),
      values_(other.values_),
      nextIndex_(other.nextIndex_),
      identity_(NewRecordIdentity()) {}

CSqlRecord::CSqlRecord(CSqlRecord&& other) noexcept
    : fields_(other.fields_),
      values_(std::move(other.values_)),
      nextIndex_(other.nextIndex_),
      identity_(NewRecordIdentity()) {
  // The source has given up its values, so a statement that bound them must no longer recognise
  // it.
  other.identity_ = NewRecordIdentity();
}

CSqlRecord& CSqlRecord::operator=(const CSqlRecord& other) {
  if (this == &other) return *this;
  fields_ = other.fields_;
  values_ = other.values_;
  nextIndex_ = other.nextIndex_;
  identity_ = NewRecordIdentity();
  return *this;
}

int CSqlRecord::IndexOf(std::string_view name) const {
  const CSqlField* field = fields_ ? fields_->GetByName(name) : nullptr;
  return field ? field->GetIndex() : -1;
}

// Writers set a row's columns mostly in the order of the set, so the field
// after the one set last is tried before the search by name. Only the
// setters move the hint: reading a record changes nothing in it.
int CSqlRecord::IndexToSet(std::string_view name) {
  if (!fields_) return -1;
  // Over fields A, B, C, setting A matches at 0 and moves the hint to 1. Setting C next misses
  // there, is found by search at 2 and moves the hint to 3, where GetByIndex gives null. With
  // duplicate names the hint could pick a later field than the search does, so it is used only
  // when names are unique.
  if (const CSqlField* next = fields_->GetByIndex(nextIndex_);
      next && next->GetName() == name && fields_->NamesUnique())
    return nextIndex_++;
  const int index = IndexOf(name);
  if (index >= 0) nextIndex_ = index + 1;
  return index;
}

std::string CSqlRecord::GetString(const std::string& name) const {
  return GetString(IndexOf(name));
}

std::string CSqlRecord::GetString(int index) const {
  const CSqlValue* value = GetValue(index);
  return value ? value->AsString() : std::string();
}

std::int64_t CSqlRecord::GetInteger(const std::string& name) const {
  return GetInteger(IndexOf(name));
}

std::int64_t CSqlRecord::GetInteger(int index) const {
  const CSqlValue* value = GetValue(index);
  return value ? value->AsInteger() : 0;
}

double CSqlRecord::GetDouble(const std::string& name) const { return GetDouble(IndexOf(name)); }

double CSqlRecord::GetDouble(int index) const {
  const CSqlValue* value = GetValue(index);
  return value ? value->AsDouble() : 0.0;
}

// Goes by the field's kind: a field built from a name, type and flags is of the ordinary kind and
// is not found here, even with the primary key flag.
const CSqlField* CSqlRecord::KeyField() const {
  if (!fields_) return nullptr;
  for (int i = 0; i < fields_->Count(); ++i) {
    if (fields_->GetByIndex(i)->IsKey()) return fields_->GetByIndex(i);
  }
  return nullptr;
}

const CSqlValue* CSqlRecord::GetKeyValue() const {
  const CSqlField* key = KeyField();
  return key ? GetValue(key->GetIndex()) : nullptr;
}

std::int64_t CSqlRecord::GetKeyInteger() const {
  const CSqlValue* value = GetKeyValue();
  return value ? value->AsInteger() : 0;
}

void CSqlRecord::SetString(std::string_view name, const std::string& text) {
  SetString(IndexToSet(name), text);
}

void CSqlRecord::SetString(std::string_view name, const char* text) {
  // A null pointer becomes an empty text, as a std::string must not be built from null.
  SetString(IndexToSet(name), std::string(text ? text : ""));
}

void CSqlRecord::SetString(int index, const std::string& text) {
  if (CSqlValue* value = GetValue(index)) value->SetString(text);
}

void CSqlRecord::SetInteger(std::string_view name, std::int64_t value) {
  SetInteger(IndexToSet(name), value);
}

void CSqlRecord::SetInteger(int index, std::int64_t value) {
  if (CSqlValue* cell = GetValue(index)) cell->SetInteger(value);
}

void CSqlRecord::SetDouble(std::string_view name, double value) {
  SetDouble(IndexToSet(name), value);
}

void CSqlRecord::SetDouble(int index, double value) {
  if (CSqlValue* cell = GetValue(index)) cell->SetDouble(value);
}

void CSqlRecord::InitColumnCount(int count) {
  values_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

std::string CSqlRecord::GetInsertSql(const std::string& table, int rows) const {
  std::string marks;
  // Three fields and two rows give "(?, ?, ?), (?, ?, ?)" after "values".
  for (int i = 0; fields_ && i < fields_->Count(); ++i) marks += i ? ", ?" : "?";
  std::string sql =
      "insert into " + SqlIdentifier(table) + " (" + (fields_ ? fields_->GetNames() : "") +
      ") values (" + marks + ")";
  for (int row = 1; row < rows; ++row) sql += ", (" + marks + ")";
  return sql;
}
