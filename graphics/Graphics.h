// A list of graphic pointers with a flag that says whether the list owns
// its graphics. The list never frees a graphic on its own: destroying it
// frees only its array, whatever the flag.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;

class CGraphics {
 public:
  explicit CGraphics(BYTE owning = 0) : Owning(owning) {}
  CGraphics(const CGraphics&) = delete;
  CGraphics& operator=(const CGraphics&) = delete;
  ~CGraphics() { items_.clear(); }

  // Appends the graphic unless the list holds it already.
  void AddUnique(CBaseGraphic* graphic);
  void Add(CBaseGraphic* graphic) { items_.push_back(graphic); }
  int GetSize() const { return static_cast<int>(items_.size()); }
  CBaseGraphic* GetAt(int i) const { return items_[static_cast<std::size_t>(i)]; }
  // Forgets every entry (the graphics stay).
  void RemoveAll() { items_.clear(); }

  // Every part below the group (itself for a part), in member order; the
  // list does not own them. Answers the size.
  int FillFromGroup(CBaseGraphic* group);
  // Sorts by z-order, lowest first; equal z-orders keep their order.
  void SortByZOrder();

  // Frees the owned data of every graphic, in order; a list that owns its
  // graphics then frees the graphic objects too and forgets them, so that
  // no freed graphic stays listed. A list that does not own them keeps
  // its entries.
  void Delete();

  // The diagnostic batch weld: the graphics welded in place (CGraphic::
  // Weld with WELD_DROP_INNER, no update) in list order, a batch of
  // min(cores, 8) at a time, each on a worker thread of its own, the
  // caller polling the batch every 10 ms until it has finished; then each
  // graphic is regenerated and updated in order. A core count of 0 or
  // less means the processor count. Members that are no parts, and a
  // graphic listed twice after its first entry, are left alone.
  void WeldAllOnCores(int cores);

  BYTE Owning;

 private:
  std::vector<CBaseGraphic*> items_;
};
