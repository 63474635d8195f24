/*
 * Fills and orders a plain list of graphic pointers; adding without duplicates searches the whole
 * list each time, and filling from a group appends to what is there.
 */
#include "graphics/groups/Graphics.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "geometry/weld/WeldContext.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"

void CGraphics::AddUnique(CBaseGraphic* graphic) {
  if (std::find(items_.begin(), items_.end(), graphic) == items_.end()) items_.push_back(graphic);
}

int CGraphics::FillFromGroup(CBaseGraphic* group) {
  // A null position starts the walk; GetNextPart moves it on at each call.
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(group, position))
    if (part->IsGraphic()) items_.push_back(part);
  return GetSize();
}

void CGraphics::SortByZOrder() {
  std::stable_sort(items_.begin(), items_.end(), [](const CBaseGraphic* a, const CBaseGraphic* b) {
    return a->ZOrder < b->ZOrder;
  });
}
