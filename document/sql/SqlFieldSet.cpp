/*
 * Keeps columns in order and maps each name to a position, so that a column can be reached either
 * way.
 */
#include "document/sql/SqlFieldSet.h"

#include "document/sql/SqlText.h"

CSqlFieldSet::CSqlFieldSet(CSqlField* definitions) {
  if (!definitions) return;
  for (int i = 0; !definitions[i].IsEnd(); ++i) {
    definitions[i].SetIndex(i);
    Add(definitions[i]);
  }
}

void CSqlFieldSet::Add(const CSqlField& field) {
  fields_.push_back(field);
  fields_.back().SetIndex(static_cast<int>(fields_.size() - 1));
  // emplace leaves an existing entry alone: with a duplicate name the map keeps the first
  // position, and the later field can be reached by index only.
  if (!byName_.emplace(field.GetName(), fields_.size() - 1).second) namesUnique_ = false;
}

const CSqlField* CSqlFieldSet::GetByName(std::string_view name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : &fields_[found->second];
}

std::string CSqlFieldSet::GetDefinition() const {
  std::string text;
  for (const CSqlField& field : fields_) {
    if (!text.empty()) text += ", ";
    text += field.GetDefinition();
  }
  return text;
}

std::string CSqlFieldSet::GetNames() const {
  std::string text;
  for (const CSqlField& field : fields_) {
    if (!text.empty()) text += ", ";
    text += SqlIdentifier(field.GetName());
  }
  return text;
}
