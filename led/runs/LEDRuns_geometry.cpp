// Geometric searches over all runs of a graphic, and the wire test of two
// modules at the graphic's scale.
#include "graphics/Graphic.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"

// Stops at the first run that reports an overlap, so later runs are not asked. An empty collection
// answers false.
bool CLEDRuns::AnyModuleOverlaps(const CLEDModule& m, const CLEDModule* exclude,
                                 CLEDModule* out) const {
  for (const auto& run : runs_)
    if (run->AnyModuleOverlaps(m, exclude, out, 1, 1)) return true;
  return false;
}

bool CLEDRuns::AnyModuleNearer(const CLEDModule& m, float distance, const CLEDModule* exclude,
                               CLEDModule* out) const {
  for (const auto& run : runs_)
    if (run->AnyModuleNearer(m, distance, exclude, out)) return true;
  return false;
}

bool CLEDRuns::AnyRunCrossesSegment(const RunSegmentQuery& query) const {
  for (const auto& run : runs_)
    if (run->CrossesSegment(query)) return true;
  return false;
}

bool CLEDRuns::ModulesWireable(const CGraphic* graphic, CLEDModule* a, CLEDModule* b,
                               float factor) {
  if (!a || !b) return false;
  const float scale = graphic && graphic->scale != 0 ? graphic->scale : 1.0f;
  // Spacing is measured between centres, so taking off one module length leaves the wire's share.
  // With factor 1.5, maximum spacing 4, length 1 and scale 2 this is (1.5 * 4 - 1) / 2 = 2.5.
  const double length =
      (factor * a->GetMaxCenterToCenter() * GetLEDSpacingFactor(1) - a->Length) / scale;
  LEDWIRE wire;
  wire.CalcModuleWire(a, b, length, 1.01f, 0.99f, false);
  return !wire.IsFailed();
}

// Rebuilds every module's geometry at the given scale, but answers the number of runs, not of
// modules.
int CLEDRuns::UpdateModuleGeometry(float scale) {
  for (const auto& run : runs_)
    for (const auto& module : run->Modules) module->UpdateGeometry(scale);
  return GetCount();
}
