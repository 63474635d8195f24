/*
 * Finds duplicates by comparing pointers in a linear search.
 */
#include "graphics/Graphics.h"

#include <algorithm>

void CGraphics::AddUnique(CBaseGraphic* graphic) {
  if (std::find(items_.begin(), items_.end(), graphic) == items_.end()) items_.push_back(graphic);
}
