// The cut of a run between two modules: the reach of a wire, the run's turn,
// and how far the drawn wire strays from the run's path.
#include "led/runs/WireStrayCheck.h"

#include <algorithm>
#include <cmath>

#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "geometry/curves/bez.h"
#include "graphics/Graphic.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;

}  // namespace

CWireStrayCheck::CWireStrayCheck(const CGraphic* graphic, const std::vector<FPOINT>& path,
                                 double sharpTurn)
    : graphic_(graphic),
      path_(path),
      sharp_(static_cast<float>(sharpTurn / kDegreesPerRadian)),
      scale_(graphic && graphic->scale != 0 ? graphic->scale : 1.0f) {}

bool CWireStrayCheck::Cuts(CLEDModule* a, CLEDModule* b) {
  // A module without a wire length strings nothing to judge.
  if (!(StringWireLength(*a, scale_) > 0)) return false;
  if (!CLEDRuns::ModulesWireable(graphic_, a, b, kReachFactor)) return true;
  // Turns are compared as floats, as the outline's sharp turns are.
  const float turn = static_cast<float>(std::fabs(AngleDifference(b->GetAngle(), a->GetAngle())));
  if (turn <= sharp_) return false;
  LEDWIRE wire;
  wire.CalcModuleWire(a, b, DrawnWireLength(*a, *b, scale_), 1.01f, 0.99f, false);
  return !WireStaysNear(wire, a->HasSecondWire(), kStrayWidths * a->Width / scale_);
}

bool CWireStrayCheck::WireStaysNear(const LEDWIRE& wire, bool secondWire, double limit) {
  if (!CurveStaysNear(wire.Bez[0], limit)) return false;
  if (wire.TwoPart1 && !wire.Failed1 && !CurveStaysNear(wire.Bez[1], limit)) return false;
  if (!secondWire) return true;
  if (!CurveStaysNear(wire.Bez[2], limit)) return false;
  return !(wire.TwoPart2 && !wire.Failed2) || CurveStaysNear(wire.Bez[3], limit);
}

bool CWireStrayCheck::CurveStaysNear(const BEZ& curve, double limit) {
  bool near = true;
  curve.ForEachFlattened(kWireChords, [&](float x, float y) {
    if (near) near = PointNear(FPOINT(x, y), limit);
  });
  return near;
}

bool CWireStrayCheck::PointNear(const FPOINT& p, double limit) {
  const std::size_t count = path_.size();
  const auto within = [&](std::size_t i) {
    const FPOINT& from = path_[i == 0 ? 0 : i - 1];
    if (!(DistanceToSegment(p, from, path_[i]) <= limit)) return false;
    hint_ = i;
    return true;
  };
  const std::size_t start = count > 0 ? std::min(hint_, count - 1) : 0;
  for (std::size_t step = 0; step < count; ++step) {
    if (start + step < count && within(start + step)) return true;
    if (step > 0 && step <= start && within(start - step)) return true;
    if (start + step >= count && step > start) break;
  }
  // No segment is near: the nearest distance decides (a distance that is
  // no number counts as near).
  return !(DistanceToPolyline(p, path_) > limit);
}
