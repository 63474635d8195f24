#include "graphics/stores/GraphicPointList.h"

#include <algorithm>

GraphicPointList& GraphicPointList::Global() {
  static GraphicPointList list;
  return list;
}

void GraphicPointList::Translate(const CBaseGraphic* graphic, float dx, float dy) {
  for (GraphicPoint& entry : entries_) {
    if (entry.Graphic != graphic) continue;
    entry.Point.x += dx;
    entry.Point.y += dy;
  }
}

void GraphicPointList::RemoveGraphic(const CBaseGraphic* graphic) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [graphic](const GraphicPoint& e) { return e.Graphic == graphic; }),
                 entries_.end());
}
