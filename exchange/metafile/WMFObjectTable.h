// The object table of a Windows metafile being read: the pens and brushes
// its creation records made, indexed from 0 in the order of their creation
// records, a freed slot taken again by the next one. Fonts and palettes
// take no slot.
#pragma once

#include <vector>

#include "platform/gdi/GdiTypes.h"

class CWMFObjectTable {
 public:
  CWMFObjectTable() = default;
  ~CWMFObjectTable() { Clear(); }
  CWMFObjectTable(const CWMFObjectTable&) = delete;
  CWMFObjectTable& operator=(const CWMFObjectTable&) = delete;

  // Puts the handle into the first free slot, or a new one; answers its
  // index.
  int Add(HGDIOBJ handle);
  // The handle in the slot; null for an index out of range or a free slot.
  HGDIOBJ Get(int index) const;
  // Deletes the object and frees the slot; nothing for an index out of
  // range.
  void Delete(int index);
  // Deletes every object left.
  void Clear();
  int Size() const { return static_cast<int>(slots_.size()); }

 private:
  struct Slot {
    HGDIOBJ handle = nullptr;
    bool used = false;
  };
  std::vector<Slot> slots_;
};
