// ROLOOP: the working record of one loop while the loops of a vector list
// are put in nesting order: its polyline points and bounds, the loops that
// contain it, and its place in the tree of parents, children and siblings.
// The records live for one pass; every pointer in them is borrowed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/frect.h"
#include "geometry/plnode.h"
#include "platform/windows/WinTypes.h"

class LIST;
class VECLIST;
struct VEC;
struct ROLOOPBANDS;

// The band (or cell) of a coordinate, from its offset over the band size:
// the floor of the quotient, clamped to the count of bands, the first band
// for a quotient that is not a number. Truncation is the floor from 1 up,
// and spares the floor's rounding.
inline int BandIndex(double quotient, int count) {
  if (!(quotient >= 1)) return 0;
  return quotient >= count - 1 ? count - 1 : static_cast<int>(quotient);
}

// Bits of ROLOOP::flags.
constexpr DWORD ROLOOP_TAKEN = 0x01;
constexpr DWORD ROLOOP_VISITED = 0x02;
constexpr DWORD ROLOOP_PLACED = 0x04;
constexpr DWORD ROLOOP_DELETE = 0x08;
constexpr DWORD ROLOOP_VERTEX_INSIDE = 0x10;  // a point near a vertex is inside
constexpr DWORD ROLOOP_CORNER_MODE = 0x20;

struct ROLOOP {
  LIST* polyline = nullptr;
  VEC* start = nullptr;             // the loop's VT_START element in the vector list
  PLNODE* node = nullptr;           // the loop's first node in the polyline
  std::vector<ROLOOP*> containers;  // every other loop that contains this one
  ROLOOP* parent = nullptr;         // the innermost container
  ROLOOP* nextSibling = nullptr;
  ROLOOP* firstChild = nullptr;
  std::int32_t depth = 0;
  DWORD flags = 0;
  FRECT bounds;
  std::vector<PLNODE*> points;  // first node through the VT_END node
  bool allPoints = false;       // containment must hold for every point
  // The edges and points of a long loop filed by horizontal band, made on
  // its first point test, so that a test reads the edges of one band only.
  mutable std::shared_ptr<const ROLOOPBANDS> bands;

  // This loop's bounds hold the other's, edges may coincide.
  bool BoundsInside(const ROLOOP& inner) const;
  // This loop contains the other: all its points, or one representative.
  bool Contains(const ROLOOP& inner) const;
  // Crossing-number test of the point against this loop's points.
  bool ContainsPoint(const FPOINT& p) const;
  // The number of ancestors; two loops that contain each other count as
  // outermost. False when the walk runs longer than the loop count (a
  // nesting ring).
  bool CalcDepth(int loopCount, int& depthOut) const;
};

// One record per VT_START element of the list, in list order, each paired
// with the next VT_START node of the polyline. Loops left over when the
// polyline runs out of loops get no record.
void BuildLoopRecords(VECLIST& list, LIST* polyline, DWORD recordFlags, bool allPoints,
                      std::vector<ROLOOP>& out);
