// The wire from a run to its power supply: from the first module's wire
// entry to the data box of the supply graphic whose link the run's record
// holds.
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "led/runs/LEDRun.h"
#include "led/stats/LEDLetterQueries.h"

namespace {

// The ends of the wire in layout units: the start at the first module, the
// corner below or above the box centre at the start's height, the end on
// the box edge nearer the start.
bool WireEnds(const CLEDRun& run, const CGraphic* graphic, FPOINT& start, FPOINT& corner,
              FPOINT& end) {
  const CLEDModule* first = run.GetFirstModule();
  const CEditorLink* editor = CEditorLink::GetCurrent();
  const CGraphic* supply =
      editor && run.HasPowerSupply() ? editor->FindByLinkId(run.PowerSupply.Link) : nullptr;
  if (!first || !run.HasPowerSupply() || !CGraphic::IsValidGraphic(supply) ||
      !IsPowerSupplyObject(supply))
    return false;
  FRECT box;
  GetPowerSupplyBoxRect(supply->LEDParams.PowerSupply, box, supply);
  start = CBaseGraphic::GetLayoutPoint(graphic, first->GetWireEntryPoint(true));
  const float cx = (box.left + box.right) / 2;
  corner = FPOINT(cx, start.y);
  end = FPOINT(cx, start.y < box.bottom ? box.bottom : start.y > box.top ? box.top : box.bottom);
  return true;
}

}  // namespace

bool CLEDRun::GetPowerSupplyWireSegments(LINESEG& first, LINESEG& second, const CGraphic* graphic,
                                         const void*) const {
  FPOINT start, corner, end;
  if (!WireEnds(*this, graphic, start, corner, end)) return false;
  first.start = start;
  first.end = corner;
  first.angle = start.AngleTo(corner);
  second.start = corner;
  second.end = end;
  second.angle = corner.AngleTo(end);
  return true;
}

bool CLEDRun::GetPowerSupplyWireCurve(FPOINT points[4], const CGraphic* graphic,
                                      const void*) const {
  FPOINT start, corner, end;
  if (!WireEnds(*this, graphic, start, corner, end)) return false;
  // Leaves the module level and arrives upright at the box.
  points[0] = start;
  points[1] = FPOINT(start.x + (corner.x - start.x) * 2 / 3, start.y);
  points[2] = FPOINT(end.x, end.y + (start.y - end.y) * 2 / 3);
  points[3] = end;
  return true;
}
