// CSegmentSweep: whether the straight segments of a vector list's loops
// cross, by one sort of the segments along x and a sweep that compares
// only segments whose x ranges overlap, or only touch where one of the two
// is vertical (a point on a vertical side).
//
// Every loop start and every line element of the list gives a vertex; a
// vertex's segment runs from its point to the next vertex's, and the last
// vertex of a loop closes the loop back to its start. Segments that share
// an end point exactly do not cross (neighbours along a loop, or loops
// meeting at a common node), nor do parallel ones (collinear overlaps
// included); a point of one segment lying on another (a T contact) does.
// Arcs and Beziers give no vertex: a caller that wants them tested chords
// them first (VECLIST::HasIntersections).
#pragma once

#include <vector>

#include "geometry/fpoint.h"

class VECLIST;

struct SWEEPVERTEX {
  static constexpr int kLoopStart = 6;
  static constexpr int kLine = 2;

  float x = 0, y = 0;        // the segment's start: the element's end point
  float endX = 0, endY = 0;  // the segment's end
  int kind = kLine;
  // On a loop's last vertex: its segment closes the loop back to here.
  SWEEPVERTEX* loopStart = nullptr;
  SWEEPVERTEX* prev = nullptr;  // element order (next runs on across loops)
  SWEEPVERTEX* next = nullptr;
  SWEEPVERTEX* sortPrev = nullptr;  // sweep order
  SWEEPVERTEX* sortNext = nullptr;
  float dx = 0;  // endX - x

  bool IsLoopStart() const { return (kind & kLoopStart) == kLoopStart; }
  float MinX() const { return dx < 0 ? x + dx : x; }
  float MaxX() const { return dx < 0 ? x : x + dx; }
};

class CSegmentSweep {
 public:
  CSegmentSweep() { vertices_.reserve(1000); }
  CSegmentSweep(const CSegmentSweep&) = delete;
  CSegmentSweep& operator=(const CSegmentSweep&) = delete;

  // A vertex for each start and line element of the list, linked into
  // loops and sorted for the sweep. Call once per sweep.
  void AddVectors(VECLIST& list);
  // Whether two segments cross. Without points the sweep stops at the
  // first crossing; with points every crossing point is appended and the
  // answer is whether any was.
  bool HasIntersections(std::vector<FPOINT>* points);

  // The crossing of the segments a1-a2 and b1-b2 (double precision), with
  // its point when one is wanted.
  static bool SegmentsCross(const FPOINT& a1, const FPOINT& a2, const FPOINT& b1, const FPOINT& b2,
                            FPOINT* at);

  const std::vector<SWEEPVERTEX>& Vertices() const { return vertices_; }

 private:
  std::vector<SWEEPVERTEX> vertices_;
  std::vector<SWEEPVERTEX*> sorted_;
  SWEEPVERTEX* first_ = nullptr;
};
