// An ordered store of graphics with two indexes beside its sequence: the
// position of each stored graphic and the stored graphic of each `LinkID`.
// Graphics are appended; the store walks them from a graphic and finds
// them by position and by link id.
//
// Ownership: the store owns every record of its sequence. A graphic stored
// without the take flag is stored as a deep copy of it (keeping its
// `LinkID`), so the copy shares nothing with its source: freeing the copy
// frees the copy's own objects only, and leaves the source's state file
// alone.
#pragma once

#include <map>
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
  // Frees every record.
  void Clear();
  void GetAll(std::vector<CGraphic*>& out) const;

  bool Contains(const CGraphic* graphic) const { return IsAttached(graphic); }
  int IndexOf(const CGraphic* graphic) const;
  // The entries of the link index.
  int GetIndexSize() const { return static_cast<int>(links_.size()); }
  bool IsAttached(const CGraphic* graphic) const;
  CGraphic* FindByLinkID(const LINKID& id) const;
  CGraphic* GetAt(int position) const;
  CGraphic* First() const;
  CGraphic* GetNext(const CGraphic* graphic) const;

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
  CGraphic* Entry(std::size_t i) const;
  int Size() const { return static_cast<int>(items_.size()); }

  std::map<LINKID, CGraphic*, LinkOrder> links_;
  std::map<const CGraphic*, int> positions_;
};
