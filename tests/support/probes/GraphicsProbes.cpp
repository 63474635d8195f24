// Functions of the graphics code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "graphics/stores/GraphicPointList.h"

std::vector<FPOINT> GraphicPointList::PointsOf(const CBaseGraphic* graphic) const {
  std::vector<FPOINT> out;
  for (const GraphicPoint& entry : entries_)
    if (entry.Graphic == graphic) out.push_back(entry.Point);
  return out;
}
