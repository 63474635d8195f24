// VECLIST::HasIntersections: whether the loops of a list cross themselves
// or one another, by the segment sweep (geometry/sweep/SegmentSweep.h),
// arcs and Beziers first turned into chords when asked.
#include <numbers>
#include <vector>

#include "geometry/sweep/SegmentSweep.h"
#include "geometry/veclist.h"

bool VECLIST::HasIntersections(bool chords, double chordAngle, std::vector<FPOINT>* points) const {
  auto& list = const_cast<VECLIST&>(*this);
  CSegmentSweep sweep;
  if (!chords) {
    sweep.AddVectors(list);
    return sweep.HasIntersections(nullptr);
  }
  VECLIST copy("VEC");
  copy.CopyFrom(this);
  copy.ChordCurves(chordAngle * 180.0 / std::numbers::pi, 0, 0, 0, false);
  sweep.AddVectors(copy);
  return sweep.HasIntersections(points);
}
