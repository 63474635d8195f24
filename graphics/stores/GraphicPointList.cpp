/*
 * Builds the list on first use and drops a graphic's entries in one pass that keeps the others in
 * order.
 */
#include "graphics/stores/GraphicPointList.h"

#include <algorithm>

GraphicPointList& GraphicPointList::Global() {
  static GraphicPointList list;
  return list;
}

void GraphicPointList::RemoveGraphic(const CBaseGraphic* graphic) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [graphic](const GraphicPoint& e) { return e.Graphic == graphic; }),
                 entries_.end());
}
