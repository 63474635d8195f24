// A list of graphic pointers with a flag that says whether the list owns
// its graphics. The list never frees a graphic on its own: destroying it
// frees only its array, whatever the flag.
#pragma once

#include <vector>

#include "platform/WinTypes.h"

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

  BYTE Owning;

 private:
  std::vector<CBaseGraphic*> items_;
};
