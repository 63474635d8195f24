/*
 * Decides which graphics count as power supplies or as LED objects, and puts the counted ones in
 * reading order. A list is first reduced to its single graphics, then filtered, then sorted, each
 * step passing on plain pointers that it does not own. The predicates accept a null graphic and
 * answer false for it.
 */
#include "led/stats/LEDLetterQueries.h"

#include <algorithm>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "led/runs/LEDRuns.h"

bool IsPowerSupplyObject(const CGraphic* graphic) {
  // A flagged graphic whose record has zero watts is no power supply here, so it can still be kept
  // as an LED object.
  return graphic && (graphic->Flags2 & kPowerSupplyGraphicFlag) != 0 &&
         graphic->LEDParams.PowerSupply.Watts != 0;
}

bool HasClosedLoop(const CGraphic* graphic) { return graphic && graphic->HasClosedLoop(); }

bool HasEmptyLEDRuns(const CGraphic* graphic) {
  return graphic && graphic->LEDParams.Runs && graphic->LEDParams.Runs->SrcPts.empty() &&
         HasClosedLoop(graphic);
}

bool HasLEDModules(const CGraphic* graphic) {
  return graphic && (graphic->Flags3 & PF3_LED) && graphic->Vecs && graphic->Vecs->GetCount() > 0 &&
         graphic->LEDParams.Runs && graphic->LEDParams.Runs->GetModuleCount() > 0;
}

const CLEDRuns& GetLEDRuns(const CGraphic* graphic) {
  // Static, so the reference handed out stays valid after the call returns.
  static const CLEDRuns empty;
  return graphic && graphic->LEDParams.Runs ? *graphic->LEDParams.Runs : empty;
}

std::vector<CGraphic*> GraphicsOf(const CGraphics& list) {
  std::vector<CGraphic*> graphics;
  for (int i = 0; i < list.GetSize(); ++i) {
    if (CGraphic* g = CBaseGraphic::GetAsGraphicSafe(list.GetAt(i))) graphics.push_back(g);
  }
  return graphics;
}

std::vector<CGraphic*> KeepLEDStatsObjects(const std::vector<CGraphic*>& graphics) {
  std::vector<CGraphic*> kept;
  for (CGraphic* g : graphics) {
    if (IsPowerSupplyObject(g)) continue;
    if (HasEmptyLEDRuns(g) || HasLEDModules(g)) kept.push_back(g);
  }
  return kept;
}

namespace {
bool Within(float value, const FRECT& r) { return value >= r.bottom && value <= r.top; }

bool ReadsBefore(const CGraphic* a, const CGraphic* b) {
  const FRECT ra = CBaseGraphic::GetRotatedBounds(a);
  const FRECT rb = CBaseGraphic::GetRotatedBounds(b);
  // Both directions are tested because one extent may lie inside the other: with a from 0 to 10
  // and b from 2 to 5, neither end of a is within b, but both ends of b are within a. Touching
  // edges count as one row.
  const bool oneRow =
      Within(ra.bottom, rb) || Within(ra.top, rb) || Within(rb.bottom, ra) || Within(rb.top, ra);
  if (oneRow) return ra.left < rb.left;
  return (ra.top + ra.bottom) / 2 > (rb.top + rb.bottom) / 2;
}
}  // namespace

void SortReadingOrder(std::vector<CGraphic*>& graphics) {
  // "In one row" is not transitive, so the comparison is no strict weak
  // order; a merge sort stays within the list whatever the comparison
  // answers, where the library's quick sort may not.
  std::stable_sort(graphics.begin(), graphics.end(), ReadsBefore);
}
