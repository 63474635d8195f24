// An accelerator table the user may edit: a name ("Custom Accelerators",
// "Custom Alpha Accelerators"), its entries as loaded from a table of the
// resources, and the accelerator table made from them, which the message
// pre-translation hands to the accelerator translation. User-interface
// thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/Accelerators.h"

class CEditableAccelTable {
 public:
  // Takes the entries of resource table id (none when it has none).
  CEditableAccelTable(const char* name, unsigned resourceId);
  ~CEditableAccelTable();
  CEditableAccelTable(const CEditableAccelTable&) = delete;
  CEditableAccelTable& operator=(const CEditableAccelTable&) = delete;

  const std::string& GetName() const { return name_; }
  const std::vector<ACCEL>& GetEntries() const { return entries_; }
  // Replaces the entries and makes the table again.
  void SetEntries(const std::vector<ACCEL>& entries);
  // Null while there are no entries.
  HACCEL GetAccelTableHandle() const { return table_; }

 private:
  std::string name_;
  std::vector<ACCEL> entries_;
  HACCEL table_ = nullptr;
};
