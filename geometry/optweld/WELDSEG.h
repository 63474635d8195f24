// WELDSEG: one segment of the newer weld, a line, arc or Bezier element of
// the vector list taken out with its own start point (a SAVEC), linked to
// the segment that follows it in its loop. Splits shorten a segment and
// re-link the loops around the split point; the end point of the source
// element is kept exactly, so unsplit geometry is written back bit for bit.
#pragma once

#include <cstdint>

#include "geometry/dpoint.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "geometry/savec/savec.h"

class COptWeldList;

// Bits the weld adds to a segment's flag word.
constexpr DWORD WELDSEG_SPLIT_START = 0x4000;       // begins at a split point
constexpr DWORD WELDSEG_SPLIT_END = VT_SHARP_TURN;  // ends at a split point
// Bits of WELDSEG::visited: the loop was already written back; the ring
// was already given its start mark.
constexpr DWORD WELDSEG_TAKEN = 0x2;
constexpr DWORD WELDSEG_MARKED = 0x4;

struct WELDSEG {
  SAVEC segment;
  WELDSEG* next = nullptr;
  DWORD visited = 0;
  BYTE loopStart = 0;
  FPOINT endPoint;  // the source element's exact end, or the split point
  FRECT bounds;     // the segment's extent grown by 0.05
  std::uint64_t cells = 0;
  // The intersection phase's bookkeeping: the number of splits made when
  // the geometry was last set, and when the segment last had every
  // candidate of its scan looked at without a split (-1: never).
  int changedAt = 0;
  int scannedAt = -1;
  // The number of splits made when a segment whose box overlaps this one's
  // was last changed or made (-1: never).
  int touchedAt = -1;
  // The whole scan in which the segment was last decided on as a candidate
  // (-1: never).
  int decidedAt = -1;
  // The segment's node in the weld's loop trees, when they are kept.
  int node = -1;
  // Where the start marks are settled after the intersection phase: the
  // segment whose next is this one, and the last re-linking that named the
  // segment (-1: none).
  WELDSEG* prev = nullptr;
  int relinkedAt = -1;
  // When the segment last went into the sorted array: segments of equal
  // left edge lie there in the order they went in.
  std::uint32_t sortedAt = 0;
  // The columns and rows of the segment grid it is filed under (first and
  // last of each; none while the first exceeds the last).
  int filedColumns[2] = {0, -1};
  int filedRows[2] = {0, -1};

  // The crossings with the other segment, at most two, written to out:
  // lines as their segments (boxes grown by 0.001), arcs within their
  // sweeps, ends included; with two, the one nearer this segment's start
  // first. Beziers cross nothing. Answers the number written.
  int Intersect(const WELDSEG& other, DPOINT out[2]) const;

  // The segment from the point (an arc keeps its circle and turning
  // direction and starts at the point's direction from its centre). The
  // stored end point is kept.
  void SetStart(const FPOINT& p, const COptWeldList& grid);
  // The segment to the point (an arc cut likewise at its end); the point
  // becomes the stored end point.
  void SetEnd(const FPOINT& p, const COptWeldList& grid);
  // Bounds and cell mask from the geometry.
  void UpdateBounds(const COptWeldList& grid);

  DPOINT Start() const { return segment.StartPointD(); }
  DPOINT End() const { return segment.EndPointD(); }
};
