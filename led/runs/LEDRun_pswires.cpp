// The lead from a run to its power supply: from the run's end module that
// lies nearer the supply to the centre of the supply's data box, as one
// curve or as two straight segments (across, then up or down). The screen,
// the exports and the power-supply tool share these shapes.
#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/curves/fpolar.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/stats/LEDLetterQueries.h"

namespace {

constexpr float kControlFraction = 0.3f;

// The run's placed supply: its own link when that still names a placed
// supply of its record's link, else the supply whose record has the link,
// else the supply graphic of that link id (as older layouts link them).
CGraphic* SupplyOf(const CLEDRun& run) {
  CGraphic* supply = run.PowerSupplyGraphic;
  if (supply && CGraphic::IsValidGraphic(supply) && IsPowerSupplyObject(supply) &&
      supply->LEDParams.PowerSupply.Link == run.PowerSupply.Link)
    return supply;
  if (!run.PowerSupply.IsSet()) return nullptr;
  if (CGraphic* found = FindPowerSupplyGraphic(run.PowerSupply)) return found;
  const CEditorLink* editor = CEditorLink::GetCurrent();
  CGraphic* byId = editor ? editor->FindByLinkId(run.PowerSupply.Link) : nullptr;
  return CGraphic::IsValidGraphic(byId) && IsPowerSupplyObject(byId) ? byId : nullptr;
}

// The point and heading (in layout units) the lead leaves the run from, and
// its target; false without modules or without a target.
bool LeadEnds(const CLEDRun& run, const CGraphic* graphic, const FPOINT* substitute, FPOINT& start,
              double& heading, FPOINT& target, CGraphic*& supply) {
  const CLEDModule* first = run.GetFirstModule();
  const CLEDModule* last = run.GetLastModule();
  if (!first || !last) return false;
  supply = SupplyOf(run);
  if (!supply && !substitute) return false;
  if (supply) {
    const FRECT box = GetPowerSupplyAnchorBox(*supply);
    target = FPOINT((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  } else {
    target = *substitute;
  }
  const FPOINT firstLayout = CBaseGraphic::GetLayoutPoint(graphic, FPOINT(first->x, first->y));
  const FPOINT lastLayout = CBaseGraphic::GetLayoutPoint(graphic, FPOINT(last->x, last->y));
  // The first module wins a tie.
  const bool fromLast = firstLayout.DistanceTo(target) > lastLayout.DistanceTo(target);
  const FPOINT local = fromLast ? last->GetWireExitPoint(true) : first->GetWireEntryPoint(true);
  const double localHeading = fromLast ? last->GetHeading() : first->GetHeading() + kPi;
  start = CBaseGraphic::GetLayoutPoint(graphic, local);
  // The heading through the graphic's mapping: the direction of a unit step
  // along it.
  const FPOINT ahead(static_cast<float>(local.x + std::cos(localHeading)),
                     static_cast<float>(local.y + std::sin(localHeading)));
  heading = start.AngleTo(CBaseGraphic::GetLayoutPoint(graphic, ahead));
  return true;
}

// The supply's wire bounds take the points, starting from its rotated
// bounds.
void GrowWireBounds(CGraphic* supply, const FPOINT* points, int count) {
  if (!supply) return;
  FRECT& bounds = supply->LEDParams.PowerSupply.WireBounds;
  if (bounds.left == 0 && bounds.right == 0 && bounds.top == 0 && bounds.bottom == 0)
    bounds = supply->GetRotatedBounds();
  for (int i = 0; i < count; ++i) bounds.AddPoint(points[i]);
}

}  // namespace

int WireQuadrant(double angle) {
  if (angle >= kPi / 4 && angle < 3 * kPi / 4) return 1;
  if (angle >= 3 * kPi / 4 && angle < 5 * kPi / 4) return 2;
  if (angle >= 5 * kPi / 4 && angle < 7 * kPi / 4) return 3;
  return 0;
}

bool CLEDRun::GetCurvedWireToPowerSupply(const CGraphic* graphic, FPOINT points[4],
                                         const FPOINT* substitute) const {
  FPOINT start, target;
  double heading = 0;
  CGraphic* supply = nullptr;
  if (!LeadEnds(*this, graphic, substitute, start, heading, target, supply)) return false;
  const double d = start.DistanceTo(target);
  const double arrival = WireQuadrant(start.AngleTo(target)) * (kPi / 2);
  points[0] = start;
  points[1] = start + FPOLAR{heading, static_cast<float>(kControlFraction * d)};
  points[2] = target + FPOLAR{arrival, static_cast<float>(kControlFraction * d)};
  points[3] = target;
  GrowWireBounds(supply, points, 4);
  return true;
}

bool CLEDRun::GetSquareWireToPowerSupply(const CGraphic* graphic, LINESEG& first, LINESEG& second,
                                         const FPOINT* substitute) const {
  FPOINT start, target;
  double heading = 0;
  CGraphic* supply = nullptr;
  if (!LeadEnds(*this, graphic, substitute, start, heading, target, supply)) return false;
  const FPOINT corner(start.x, target.y);
  first.start = start;
  first.end = corner;
  first.angle = start.AngleTo(corner);
  second.start = corner;
  second.end = target;
  second.angle = corner.AngleTo(target);
  const FPOINT points[3] = {start, corner, target};
  GrowWireBounds(supply, points, 3);
  return true;
}
