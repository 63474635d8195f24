// CLEDRun::GetModuleBezierPath: the Bezier path through a run's modules.
#include <cmath>

#include "geometry/curves/bez.h"
#include "led/runs/LEDRun.h"

namespace {

FPOINT Along(const FPOINT& p, double angle, double distance) {
  return FPOINT(static_cast<float>(p.x + distance * std::cos(angle)),
                static_cast<float>(p.y + distance * std::sin(angle)));
}

}  // namespace

// Appends to segments and angles without clearing them. For n modules it adds n - 1 curves, which
// is the returned number, and n angles. Fewer than two modules or a tension of 0 add nothing.
int CLEDRun::GetModuleBezierPath(std::vector<BEZ>& segments, float tension,
                                 std::vector<double>* angles, bool useDrawing) const {
  const int n = GetModuleCount();
  if (n < 2 || tension == 0) return 0;
  const CLEDModule* first = GetModule(0);
  if (angles) angles->push_back(first->GetAngle());
  FPOINT a = first->GetWireEntryPoint(useDrawing);
  int made = 0;
  for (int j = 1; j < n; ++j) {
    const CLEDModule* prev = GetModule(j - 1);
    const CLEDModule* cur = GetModule(j);
    // The path enters the first module at its wire entry, passes through the centres of those
    // between and ends at the last one's wire exit.
    const FPOINT b = j == n - 1 ? cur->GetWireExitPoint(useDrawing) : cur->GetCenter();
    // Handle length is the chord divided by the tension: points 6 apart at tension 3 get handles
    // of 2, so a higher tension gives a flatter curve.
    const double d = a.DistanceTo(b) / tension;
    // The second handle points back along the module's heading and the next curve leaves along the
    // same heading, so the joint has no kink.
    segments.emplace_back(a, Along(a, prev->forward_angle, d), Along(b, cur->forward_angle, -d), b);
    if (angles) angles->push_back(cur->GetAngle());
    a = b;
    ++made;
  }
  return made;
}

// Replaces the run's own path. The old points are dropped first, so when no curve comes of the
// modules the path stays empty and the length is 0.
float CLEDRun::RebuildPathFromModules(float tension) {
  RunPts.clear();
  PTFlags.clear();
  std::vector<BEZ> curves;
  GetModuleBezierPath(curves, tension, nullptr, false);
  constexpr int kSteps = 32;
  FPOINT points[kSteps + 1];
  float length = 0;
  bool first = true;
  for (const BEZ& curve : curves) {
    curve.Flatten(kSteps, points);
    // Every point but the curve's last: the next curve starts there. The
    // length counts only the chords between points appended together.
    for (int i = 0; i < kSteps; ++i) {
      AddPoint(points[i], first ? 1u : 0u);
      first = false;
      if (i > 0) length += points[i - 1].DistanceTo(points[i]);
    }
  }
  return length;
}
