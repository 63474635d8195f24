// An ordered store of graphics with two indexes beside its sequence: the
// position of each stored graphic and the stored graphic of each `LinkID`.
// Graphics are appended, inserted, moved, swapped, detached (kept in the
// sequence but hidden from the walks and the indexes) and re-attached; the
// store walks them both ways from a graphic or from a cursor of its own.
//
// Ownership: the store owns every record of its sequence, detached ones
// included. A graphic stored without the take flag is stored as a deep copy
// of it (keeping its `LinkID`), so the copy shares nothing with its source:
// releasing the copy frees the copy's own objects only, and leaves the
// source's state file alone. A record handed over with take becomes the
// store's and is deleted as a graphic when released.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "graphics/groups/Graphics.h"
#include "graphics/base/LINKID.h"

class CGraphic;

class CGraphicStore : public CGraphics {
 public:
  CGraphicStore() : CGraphics(0) {}
  ~CGraphicStore();
  CGraphicStore(const CGraphicStore&) = delete;
  CGraphicStore& operator=(const CGraphicStore&) = delete;

  CGraphic* Append(CGraphic* graphic, bool take);
  CGraphic* AppendBlank();
  // After a graphic that is not attached the new entry goes to the front
  // (to the end of an empty store); after null, to the end.
  CGraphic* InsertAfter(CGraphic* after, CGraphic* graphic, bool take);
  // Before a graphic that is not attached, or null, the entry is appended.
  CGraphic* InsertBefore(CGraphic* before, CGraphic* graphic, bool take);
  // False when the graphic is not attached; with release the record is
  // freed.
  bool Remove(CGraphic* graphic, bool release);
  // Remove without release: the record goes back to the caller.
  bool Take(CGraphic* graphic) { return Remove(graphic, false); }
  bool RemoveAndFree(CGraphic* graphic) { return Remove(graphic, true); }
  CGraphic* MoveBefore(CGraphic* before, CGraphic* graphic);
  CGraphic* MoveAfter(CGraphic* after, CGraphic* graphic);
  CGraphic* MoveToEnd(CGraphic* graphic);
  CGraphic* MoveToFront(CGraphic* graphic);
  // Exchanges two attached graphics; nothing otherwise. Always 0.
  int Swap(CGraphic* a, CGraphic* b);
  // Hides the graphic from the walks and indexes; answers the attached
  // graphic after it.
  CGraphic* Detach(CGraphic* graphic);
  // Shows the graphic again at its sequence position; answers the number
  // of attached graphics.
  int Reattach(CGraphic* graphic);
  // Frees every record, detached ones included; the count table and the
  // cursor stay.
  void Clear();
  // Clear, then a copy of every graphic of the list; answers its size.
  int Assign(const CGraphics& list);
  void GetAll(std::vector<CGraphic*>& out) const;

  bool Contains(const CGraphic* graphic) const { return IsAttached(graphic); }
  int IndexOf(const CGraphic* graphic) const;
  // The entries of the link index.
  int GetIndexSize() const { return static_cast<int>(links_.size()); }
  bool IsAttached(const CGraphic* graphic) const;
  bool HasEntry(const CGraphic* graphic) const;
  bool IsDetached(const CGraphic* graphic) const;
  CGraphic* FindByLinkID(const LINKID& id) const;
  CGraphic* GetAt(int position) const;
  CGraphic* First() const;
  CGraphic* Last() const;
  CGraphic* GetNext(const CGraphic* graphic) const;
  CGraphic* GetPrev(const CGraphic* graphic) const;
  // The raw successor in the sequence, attached or not.
  CGraphic* Successor(const CGraphic* graphic) const;
  // Cursor walks over the attached graphics.
  CGraphic* Next();
  CGraphic* Prev();
  CGraphic* NextAny();
  void ResetCursor() { cursor_ = -1; }
  int GetCursor() const { return cursor_; }

  void IncrementCount(DWORD key);
  bool DecrementCount(DWORD key);
  // Only the tests call it; defined in tests/support/probes.
  int GetCount(DWORD key) const;

  // Builds "first", "second", "third" and "second.1" (inserted before
  // "third") in a store of its own, walks it both ways, then detaches
  // first, second, third and second.1 in turn, walking both ways after
  // each. Answers one line per walk: "next: a b ..." and "prev: ...", the
  // names in walk order; each line is traced too.
  static std::vector<std::string> SelfTest();

 private:
  // LINKID orders by its first value alone; two ids made in the same
  // millisecond must still be two keys.
  struct LinkOrder {
    bool operator()(const LINKID& a, const LINKID& b) const {
      return a.Id1 != b.Id1 ? a.Id1 < b.Id1 : a.Id2 < b.Id2;
    }
  };

  CGraphic* Obtain(CGraphic* graphic, bool take);
  void Register(CGraphic* graphic, int position);
  void Unregister(const CGraphic* graphic);
  void Reindex();
  void Release(CGraphic* record);
  CGraphic* Entry(std::size_t i) const;
  int Size() const { return static_cast<int>(items_.size()); }

  std::map<LINKID, CGraphic*, LinkOrder> links_;
  std::map<const CGraphic*, int> positions_;
  std::map<DWORD, int> counts_;
  // The records the store made as copies: released without CGraphic::
  // Delete, since they share their source's identity.
  std::set<const CGraphic*> copies_;
  int cursor_ = -1;
};
