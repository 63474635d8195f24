/*
 * Overwrites one gradient stop in place, so shifting a run upward must start at its high end.
 */
#include "bitmaps/blends/GradientStops.h"

#include "bitmaps/blends/Blender.h"

void CopyGradientStop(CBlender& blend, int a, int b) {
  constexpr int kStops = CBlender::kControlPoints;
  if (a < 0 || b < 0 || a >= kStops || b >= kStops) return;
  // Only row 0 of the points is written.
  blend.ControlPoints[0][a] = blend.ControlPoints[0][b];
  blend.Colors[a] = blend.Colors[b];
  blend.FileSettings.GradientNodeFlags[a] = blend.FileSettings.GradientNodeFlags[b];
}
