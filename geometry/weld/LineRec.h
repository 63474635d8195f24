// One straight line of a weld's line list: integer end points, flags and
// the indices of the lines before and after it in its loop.
#pragma once

#include <cstdint>

// Line flags.
constexpr std::uint16_t LR_LOOPSTART = 0x01;   // begins a loop
constexpr std::uint16_t LR_LINE = 0x02;        // from a line element
constexpr std::uint16_t LR_CHORD = 0x04;       // a chord of an arc element
constexpr std::uint16_t LR_VISITED = 0x08;     // seen by the walk
constexpr std::uint16_t LR_SPLITSTART = 0x10;  // starts at a loop start as read, or a split point
constexpr std::uint16_t LR_FIRSTCHORD = 0x20;  // the first chord of an arc
constexpr std::uint16_t LR_PROBE = 0x40;       // the loop's probe point is this line's start
constexpr std::uint16_t LR_SPLIT = 0x80;       // split at a crossing, or touching another line

// A point of the line list.
struct LPOINT {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const LPOINT& o) const { return x == o.x && y == o.y; }
};

// A point as one 64-bit value: x in the low, y in the high 32 bits.
inline std::uint64_t PointKey(const LPOINT& p) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.y)) << 32;
}

struct CLineRec {
  std::int32_t x1 = 0, y1 = 0;  // start
  std::int32_t x2 = 0, y2 = 0;  // end
  std::uint16_t flags = 0;
  std::int32_t next = -1;  // the line after this one in its loop, -1 none
  std::int32_t prev = -1;  // the line before it, -1 none

  LPOINT Start() const { return {x1, y1}; }
  LPOINT End() const { return {x2, y2}; }
  bool IsZeroLength() const { return x1 == x2 && y1 == y2; }
  std::int32_t MinX() const { return x1 < x2 ? x1 : x2; }
  std::int32_t MaxX() const { return x1 < x2 ? x2 : x1; }
  std::int32_t MinY() const { return y1 < y2 ? y1 : y2; }
  std::int32_t MaxY() const { return y1 < y2 ? y2 : y1; }

  // The crossing point of the two lines, ends included; false when they
  // share an end point or are parallel. The point is truncated towards zero.
  bool Intersect(const CLineRec& other, LPOINT& out) const;
  // Whether the point lies left of the line, judged on coordinates scaled
  // by 0.005 so that near-collinear points count as on the line (false).
  bool IsLeft(std::int32_t x, std::int32_t y) const;
  // The side of the line's straight line the point lies on, exactly: 1
  // left, -1 right, 0 on it (also for a line of zero length).
  int Side(std::int32_t x, std::int32_t y) const;
  bool SharesEnd(const CLineRec& other) const;
  // The directions are parallel, exactly (also when either line has zero
  // length). Both tests below hold only for parallel lines.
  bool IsParallel(const CLineRec& other) const;
  // On one straight line with the other (overlap along it not needed);
  // false when they share an end point.
  bool IsCollinear(const CLineRec& other) const;
  // On one straight line with the other and overlapping it along more than
  // a point, shared end points or not (two loops drawn along the same edge).
  bool OverlapsAlong(const CLineRec& other) const;
  // Lines the coincident adjustment moves apart: collinear ones, and also
  // lines that share an end point but lie along each other, which the
  // crossing search could not separate either (two letters drawn against
  // the same edge, identical loops).
  bool IsCoincident(const CLineRec& other) const;
  // Nearer horizontal than vertical.
  bool IsFlat() const;
  // Moves the start (end) to the point; a neighbour that shares that point
  // at its start or end follows.
  void MoveStart(const LPOINT& p, CLineRec* neighbour);
  void MoveEnd(const LPOINT& p, CLineRec* neighbour);
};
