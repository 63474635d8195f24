#include "ui/frame/EditableAccelTable.h"

#include "app/ResourceAccelerators.h"

CEditableAccelTable::CEditableAccelTable(const char* name, unsigned resourceId)
    : name_(name ? name : "") {
  std::vector<ACCEL> entries;
  LoadAcceleratorEntries(resourceId, entries);
  SetEntries(entries);
}

CEditableAccelTable::~CEditableAccelTable() {
  if (table_) DestroyAcceleratorTable(table_);
}

void CEditableAccelTable::SetEntries(const std::vector<ACCEL>& entries) {
  entries_ = entries;
  if (table_) DestroyAcceleratorTable(table_);
  table_ = entries_.empty()
               ? nullptr
               : CreateAcceleratorTable(entries_.data(), static_cast<int>(entries_.size()));
}
