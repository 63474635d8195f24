/*
 * Finds the edge of a module's outline nearest to a point by handing each element, with the one
 * before it as its start, to VecDistanceWithin and keeping the smallest distance under the limit.
 */
#include "led/modules/LEDModuleHitTest.h"

#include <cmath>

#include "geometry/vec.h"
#include "led/modules/LEDModule.h"

bool VecDistanceWithin(const VEC& element, const FPOINT& point, double tolerance, const VEC* prev,
                       float* distance) {
  if (!prev) return false;
  // The segment test reaches twice its tolerance and gives the plain
  // distance to the body.
  float found = 0;
  // A tolerance of 0.2 or -0.2 becomes 0.1 here, so the segment test reaches 0.2.
  const float half = static_cast<float>(std::fabs(tolerance) / 2);
  if (element.HitTestSegment(point, half, prev, &found) == SEL_NONE) return false;
  if (distance) *distance = found;
  return true;
}

bool HitTestModuleOutline(CLEDModule& module, const FPOINT& p, int* index, float tolerance,
                          float* distance, float limit) {
  if (module.Outline.GetCount() == 0) module.UpdateGeometry(1.0f);
  float best = 10000000.0f;
  int found = -1;
  // Element 0 only supplies the start of element 1.
  for (int i = 1; i < module.Outline.GetCount(); ++i) {
    float d = 0;
    if (!VecDistanceWithin(module.Outline[i], p, tolerance, &module.Outline[i - 1], &d)) continue;
    if (d < best && d < limit) {
      best = d;
      found = i;
    }
  }
  if (index) *index = found;
  // On a miss the caller's distance stays untouched.
  if (found >= 0 && distance) *distance = best;
  return found >= 0;
}
