/*
 * Appends graphics to a sequence and enters each in two maps, so that a position or a link id is
 * found without walking the sequence. Appending stores the graphic itself or a copy, and lookups
 * know the stored record alone. Nothing here takes out a single record, so positions given on
 * append stay right until everything is cleared.
 */
#include "graphics/stores/GraphicStore.h"

#include "graphics/Graphic.h"

CGraphicStore::~CGraphicStore() { Clear(); }

CGraphic* CGraphicStore::Entry(std::size_t i) const { return static_cast<CGraphic*>(items_[i]); }

// With take, the graphic must come from new, as Clear deletes it.
CGraphic* CGraphicStore::Obtain(CGraphic* graphic, bool take) {
  if (take) return graphic;
  // A deep copy that keeps the source's link id, so that it is found
  // under the same id; it shares no object with the source.
  return new CGraphic(*graphic, GCOPY_KEEP_LINKID);
}

// A second record with the same link id replaces the first in links_, while both keep their
// positions.
void CGraphicStore::Register(CGraphic* graphic, int position) {
  positions_[graphic] = position;
  links_[graphic->LinkID] = graphic;
}

CGraphic* CGraphicStore::Append(CGraphic* graphic, bool take) {
  if (!graphic) return nullptr;
  CGraphic* record = Obtain(graphic, take);
  items_.push_back(record);
  Register(record, Size() - 1);
  return record;
}

void CGraphicStore::Clear() {
  // The destructor only: the records' state files stay.
  for (CBaseGraphic* item : items_) delete static_cast<CGraphic*>(item);
  items_.clear();
  positions_.clear();
  links_.clear();
}

void CGraphicStore::GetAll(std::vector<CGraphic*>& out) const {
  out.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) out.push_back(Entry(i));
}

int CGraphicStore::IndexOf(const CGraphic* graphic) const {
  const auto it = positions_.find(graphic);
  return it == positions_.end() ? -1 : it->second;
}

bool CGraphicStore::IsAttached(const CGraphic* graphic) const {
  return graphic && positions_.count(graphic) != 0;
}

CGraphic* CGraphicStore::FindByLinkID(const LINKID& id) const {
  const auto it = links_.find(id);
  return it == links_.end() ? nullptr : it->second;
}

CGraphic* CGraphicStore::GetAt(int position) const {
  if (position < 0 || position >= Size()) return nullptr;
  return Entry(static_cast<std::size_t>(position));
}

CGraphic* CGraphicStore::First() const { return positions_.empty() ? nullptr : GetNext(nullptr); }

// Null starts the walk at position 0. With three records, the one at position 1 leads to position
// 2, and the last one to null.
CGraphic* CGraphicStore::GetNext(const CGraphic* graphic) const {
  if (items_.empty()) return nullptr;
  int start = 0;
  if (graphic) {
    if (!IsAttached(graphic)) return nullptr;
    start = IndexOf(graphic) + 1;
    if (start >= Size()) return nullptr;
  }
  for (int i = start; i < Size(); ++i)
    if (IsAttached(Entry(static_cast<std::size_t>(i)))) return Entry(static_cast<std::size_t>(i));
  return nullptr;
}
