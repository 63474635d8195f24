#include "graphics/stores/GraphicStore.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"

CGraphicStore::~CGraphicStore() { Clear(); }

CGraphic* CGraphicStore::Entry(std::size_t i) const { return static_cast<CGraphic*>(items_[i]); }

CGraphic* CGraphicStore::Obtain(CGraphic* graphic, bool take) {
  if (take) return graphic;
  // A deep copy that keeps the source's link id, so that it is found
  // under the same id; it shares no object with the source.
  auto* copy = new CGraphic(*graphic, GCOPY_KEEP_LINKID);
  copies_.insert(copy);
  return copy;
}

void CGraphicStore::Register(CGraphic* graphic, int position) {
  positions_[graphic] = position;
  links_[graphic->LinkID] = graphic;
}

void CGraphicStore::Unregister(const CGraphic* graphic) {
  positions_.erase(graphic);
  const auto link = links_.find(graphic->LinkID);
  if (link != links_.end() && link->second == graphic) links_.erase(link);
}

void CGraphicStore::Reindex() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    CGraphic* g = Entry(i);
    if (g && positions_.count(g)) Register(g, static_cast<int>(i));
  }
}

void CGraphicStore::Release(CGraphic* record) {
  if (!record) return;
  // A copy is only destroyed, which frees its own objects; a record the
  // store was given is deleted as a graphic first.
  if (!copies_.erase(record)) record->Delete();
  delete record;
}

CGraphic* CGraphicStore::Append(CGraphic* graphic, bool take) {
  if (!graphic) return nullptr;
  CGraphic* record = Obtain(graphic, take);
  items_.push_back(record);
  Register(record, Size() - 1);
  return record;
}

CGraphic* CGraphicStore::AppendBlank() { return Append(new CGraphic, true); }

CGraphic* CGraphicStore::InsertAfter(CGraphic* after, CGraphic* graphic, bool take) {
  if (!after) return Append(graphic, take);
  if (!graphic) return nullptr;
  const int position = IndexOf(after) + 1;
  if (position > Size() - 1) return Append(graphic, take);
  CGraphic* record = Obtain(graphic, take);
  items_.insert(items_.begin() + position, record);
  Register(record, position);
  Reindex();
  return record;
}

CGraphic* CGraphicStore::InsertBefore(CGraphic* before, CGraphic* graphic, bool take) {
  if (!before) return Append(graphic, take);
  if (!graphic) return nullptr;
  const int position = IndexOf(before);
  if (position < 0 || position >= Size()) return Append(graphic, take);
  CGraphic* record = Obtain(graphic, take);
  items_.insert(items_.begin() + position, record);
  Register(record, position);
  Reindex();
  return record;
}

bool CGraphicStore::Remove(CGraphic* graphic, bool release) {
  const int position = IndexOf(graphic);
  if (position < 0 || position >= Size()) return false;
  items_.erase(items_.begin() + position);
  Unregister(graphic);
  Reindex();
  if (release)
    Release(graphic);
  else
    copies_.erase(graphic);  // the caller owns it now
  return true;
}

CGraphic* CGraphicStore::MoveBefore(CGraphic* before, CGraphic* graphic) {
  // A copy taken back keeps its release rule when it is stored again.
  const bool copy = copies_.count(graphic) != 0;
  if (Take(graphic)) {
    InsertBefore(before, graphic, true);
    if (copy) copies_.insert(graphic);
  }
  return graphic;
}

CGraphic* CGraphicStore::MoveAfter(CGraphic* after, CGraphic* graphic) {
  const bool copy = copies_.count(graphic) != 0;
  if (Take(graphic)) {
    InsertAfter(after, graphic, true);
    if (copy) copies_.insert(graphic);
  }
  return graphic;
}

CGraphic* CGraphicStore::MoveToEnd(CGraphic* graphic) {
  const bool copy = copies_.count(graphic) != 0;
  if (!Take(graphic)) return nullptr;
  CGraphic* stored = Append(graphic, true);
  if (copy) copies_.insert(graphic);
  return stored;
}

CGraphic* CGraphicStore::MoveToFront(CGraphic* graphic) {
  const bool copy = copies_.count(graphic) != 0;
  if (!Take(graphic)) return nullptr;
  CGraphic* stored = InsertBefore(First(), graphic, true);
  if (copy) copies_.insert(graphic);
  return stored;
}

int CGraphicStore::Swap(CGraphic* a, CGraphic* b) {
  if (!IsAttached(a) || !IsAttached(b)) return 0;
  const int pa = IndexOf(a);
  const int pb = IndexOf(b);
  Unregister(a);
  Unregister(b);
  std::swap(items_[static_cast<std::size_t>(pa)], items_[static_cast<std::size_t>(pb)]);
  Register(a, pb);
  Register(b, pa);
  return 0;
}

CGraphic* CGraphicStore::Detach(CGraphic* graphic) {
  CGraphic* next = GetNext(graphic);
  if (IsAttached(graphic)) {
    Unregister(graphic);
    Reindex();
  }
  return next;
}

int CGraphicStore::Reattach(CGraphic* graphic) {
  const auto it = std::find(items_.begin(), items_.end(), graphic);
  if (it != items_.end() && graphic) {
    Register(graphic, static_cast<int>(it - items_.begin()));
    Reindex();
  }
  return static_cast<int>(positions_.size());
}

void CGraphicStore::Clear() {
  for (CBaseGraphic* item : items_) {
    auto* record = static_cast<CGraphic*>(item);
    if (!record) continue;
    // The destructor only: the records' state files stay.
    copies_.erase(record);
    delete record;
  }
  items_.clear();
  positions_.clear();
  links_.clear();
  copies_.clear();
}

int CGraphicStore::Assign(const CGraphics& list) {
  Clear();
  for (int i = 0; i < list.GetSize(); ++i)
    if (CGraphic* g = CBaseGraphic::GetAsGraphicSafe(list.CGraphics::GetAt(i))) Append(g, false);
  return list.GetSize();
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

bool CGraphicStore::HasEntry(const CGraphic* graphic) const {
  return std::find(items_.begin(), items_.end(), graphic) != items_.end();
}

bool CGraphicStore::IsDetached(const CGraphic* graphic) const {
  return HasEntry(graphic) && !IsAttached(graphic);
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
CGraphic* CGraphicStore::Last() const { return positions_.empty() ? nullptr : GetPrev(nullptr); }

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

CGraphic* CGraphicStore::GetPrev(const CGraphic* graphic) const {
  if (items_.empty()) return nullptr;
  int start = Size() - 1;
  if (graphic) {
    if (!IsAttached(graphic)) return nullptr;
    start = IndexOf(graphic) - 1;
    if (start < 0) return nullptr;
  }
  for (int i = start; i >= 0; --i)
    if (IsAttached(Entry(static_cast<std::size_t>(i)))) return Entry(static_cast<std::size_t>(i));
  return nullptr;
}

CGraphic* CGraphicStore::Successor(const CGraphic* graphic) const {
  if (items_.empty()) return nullptr;
  if (!graphic) return Entry(0);
  const auto it = std::find(items_.begin(), items_.end(), graphic);
  if (it == items_.end() || it + 1 == items_.end()) return nullptr;
  return static_cast<CGraphic*>(*(it + 1));
}

CGraphic* CGraphicStore::Next() {
  if (items_.empty()) return nullptr;
  TraceMsg("CGraphicStore::Next(%d)", cursor_);
  do {
    cursor_ = cursor_ < 0 ? 0 : cursor_ + 1;
    if (cursor_ >= Size()) return nullptr;
  } while (!IsAttached(Entry(static_cast<std::size_t>(cursor_))));
  TraceMsg("   returning index %d", cursor_);
  return Entry(static_cast<std::size_t>(cursor_));
}

CGraphic* CGraphicStore::Prev() {
  if (items_.empty()) return nullptr;
  TraceMsg("CGraphicStore::Prev(%d)", cursor_);
  do {
    cursor_ = cursor_ < 0 ? Size() - 1 : cursor_ - 1;
    if (cursor_ < 0 || cursor_ >= Size()) {
      cursor_ = cursor_ < 0 ? -1 : cursor_;
      return nullptr;
    }
  } while (!IsAttached(Entry(static_cast<std::size_t>(cursor_))));
  TraceMsg("   returning index %d", cursor_);
  return Entry(static_cast<std::size_t>(cursor_));
}

CGraphic* CGraphicStore::NextAny() {
  cursor_ = cursor_ < 0 ? 0 : cursor_ + 1;
  return GetAt(cursor_);
}

void CGraphicStore::IncrementCount(DWORD key) { ++counts_[key]; }

bool CGraphicStore::DecrementCount(DWORD key) {
  const auto it = counts_.find(key);
  if (it == counts_.end()) return false;
  --it->second;
  return true;
}

std::vector<std::string> CGraphicStore::SelfTest() {
  std::vector<std::string> lines;
  CGraphicStore store;
  const auto walk = [&store, &lines]() {
    std::string next = "next:";
    for (CGraphic* g = store.GetNext(nullptr); g; g = store.GetNext(g))
      next += ' ' + std::string(g->Name);
    std::string prev = "prev:";
    for (CGraphic* g = store.GetPrev(nullptr); g; g = store.GetPrev(g))
      prev += ' ' + std::string(g->Name);
    for (const std::string* line : {&next, &prev}) {
      TraceMsg("CGraphicStore::SelfTest %s", line->c_str());
      lines.push_back(*line);
    }
  };
  const auto made = [](CGraphic* model, const char* name) {
    auto* g = new CGraphic;
    CGraphic::CloneInto(*model, *g, 0);
    g->SetName(name);
    return g;
  };
  auto* blank = new CGraphic;
  blank->Create(nullptr, nullptr, false);
  blank->SetName("first");
  CGraphic* first = store.Append(blank, true);
  CGraphic* second = store.InsertAfter(first, made(first, "second"), true);
  CGraphic* third = store.InsertAfter(second, made(first, "third"), true);
  CGraphic* secondOne = store.InsertBefore(third, made(first, "second.1"), true);
  walk();
  for (CGraphic* g : {first, second, third, secondOne}) {
    store.Detach(g);
    walk();
  }
  return lines;
}
