/*
 * Keeps GDI handles in numbered slots that are reused from the lowest index, and deletes the
 * handles it holds when a slot or the table is cleared.
 */
#include "exchange/metafile/WMFObjectTable.h"

#include "platform/gdi/GdiObjects.h"

int CWMFObjectTable::Add(HGDIOBJ handle) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // The used flag decides, not the handle, so a slot holding a null handle still counts as taken
    // until Delete resets it.
    if (!slots_[i].used) {
      slots_[i] = Slot{handle, true};
      return static_cast<int>(i);
    }
  }
  slots_.push_back(Slot{handle, true});
  return static_cast<int>(slots_.size() - 1);
}

HGDIOBJ CWMFObjectTable::Get(int index) const {
  if (index < 0 || index >= static_cast<int>(slots_.size())) return nullptr;
  return slots_[static_cast<std::size_t>(index)].handle;
}

void CWMFObjectTable::Delete(int index) {
  if (index < 0 || index >= static_cast<int>(slots_.size())) return;
  Slot& slot = slots_[static_cast<std::size_t>(index)];
  if (slot.handle) DeleteObject(slot.handle);
  slot = Slot{};
}

void CWMFObjectTable::Clear() {
  for (Slot& slot : slots_)
    if (slot.handle) DeleteObject(slot.handle);
  slots_.clear();
}
