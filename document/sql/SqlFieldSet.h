// The ordered columns of a table, with lookup by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/sql/SqlField.h"

class CSqlFieldSet {
 public:
  CSqlFieldSet() = default;
  // Takes every entry of a definition array before its end marker, in order;
  // each entry's index (in the caller's array as well) becomes its position.
  // A null array gives an empty set.
  explicit CSqlFieldSet(CSqlField* definitions);

  int Count() const { return static_cast<int>(fields_.size()); }
  // Null outside 0 to Count() - 1.
  const CSqlField* GetByIndex(int position) const {
    if (position < 0 || position >= Count()) return nullptr;
    return &fields_[static_cast<std::size_t>(position)];
  }
  // Exact, case-sensitive match; null when no field has the name.
  const CSqlField* GetByName(std::string_view name) const;
  // No two fields share a name (a search by name finds the first of them).
  bool NamesUnique() const { return namesUnique_; }

  // The fields' definitions joined by ", ".
  std::string GetDefinition() const;
  // The field names (as they go into statements) joined by ", ".
  std::string GetNames() const;

  // Appends a copy of the field, numbered with its position in the set.
  void Add(const CSqlField& field);

 private:
  std::vector<CSqlField> fields_;
  std::map<std::string, std::size_t, std::less<>> byName_;
  bool namesUnique_ = true;
};
