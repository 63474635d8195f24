// Opens the closed loops of a neon centre-line part, so that the tube that
// follows each loop has a start and an end. The gap is centred where the
// loop crosses its start row: a marked horizontal guide of the current
// editor lying strictly inside the part's bounds, else the middle height
// of the part, else (a loop that misses that height) the middle height of
// the loop itself. A loop crossing neither opens at its own start. Open
// paths and generated tube loops are left alone. Lengths are the part's
// local units. User-interface thread only.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"

class CGraphic;
class VECLIST;
struct VEC;

// The heights of the current editor's marked start-row guides (horizontal,
// list order), in the part's units; the editor installs it. Answers the
// source it replaces.
using NeonStartRowSource = std::vector<float> (*)(const CGraphic* part);
NeonStartRowSource SetNeonStartRowSource(NeonStartRowSource source);

// One crossing of a start row: the element and the end point of the one
// before it.
struct NeonRowCrossing {
  VEC* element = nullptr;
  FPOINT from;
};

// Crossings sorted by the larger x of their two end points, then by the
// smaller, smallest first: the leftmost crossing comes first.
bool NeonCrossingOrder(const NeonRowCrossing& a, const NeonRowCrossing& b);

class NeonLoopGapper {
 public:
  // Records the part, its vectors and the end gap, which is the distance
  // left between the two glass ends beyond the tube's own diameter.
  void Init(CGraphic* part, float endGap);
  // Opens every closed loop with a gap of 2 * halfWidth + the end gap
  // centred on its start-row crossing; answers the loops opened.
  int OpenLoops(double halfWidth);

  // The start-row height: the first marked row strictly inside the box, or
  // the box's middle height.
  static float FindStartRow(const FRECT& box, const std::vector<float>& rows);
  // The leftmost element of the loop beginning at start that crosses y
  // strictly (lines and arcs, no blackouts); null for none. The loop's
  // bounds are gathered into bounds.
  static VEC* FindRowCrossing(VECLIST& list, VEC* start, float y, FRECT& bounds);
  // Where the chord from prev's end to e's end meets the row y.
  static bool IntersectRow(const VEC* prev, const VEC& e, float y, FPOINT& at);
  // Trims g = halfWidth + endGap / 2 from both sides of the loop's start;
  // answers the start, or null when the loop was used up and removed.
  VEC* OpenGap(VEC* end, VEC* start, double halfWidth);

  // The loop's last element (its VT_END), or null.
  static VEC* LoopEnd(VECLIST& list, VEC* start);
  // Shortens the loop's end by s, removing whole end elements that are not
  // longer than what is left.
  static void TrimLoopEnd(VECLIST& list, VEC*& end, VEC* start, double s);
  // Moves the loop's start point by s along its path; elements shorter
  // than what is left go first.
  static void TrimLoopStart(VECLIST& list, VEC* start, double s);

 private:
  CGraphic* part_ = nullptr;
  VECLIST* vectors_ = nullptr;
  float endGap_ = 0;
};
