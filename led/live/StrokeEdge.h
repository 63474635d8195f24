// StrokeEdge: a run of consecutive outline lines without a sharp turn, and
// its sister, the edge across the same stroke. The stroke analysis fills
// the working bytes (collected, cap, same turn) during one analysis.
#pragma once

#include <cstdint>
#include <vector>

#include "led/live/StrokeLine.h"

struct StrokeEdge {
  std::vector<StrokeLine> lines;  // in outline order
  std::int32_t ID = 0;            // 1, 2, 3 ... in outline order
  std::int32_t SisterID = 0;      // the edge across the stroke; 0 for none
  std::uint8_t collected = 0;     // already belongs to a stroke
  std::uint8_t cap = 0;           // a short edge joining two sister edges' ends
  std::uint8_t sameTurn = 1;      // the next edge turns the same way
  std::int32_t SisterCount = 0;
  double turn = kStrokeUnset;  // signed turn into the next edge; 1e7 for the last

  // One of the lines has exactly the same start and end coordinates.
  bool ContainsLine(const StrokeLine& line) const;
  // Same number of lines, same first start and same last end.
  bool IsSameEdge(const StrokeEdge& other) const;
  // This edge's last end is the start of one of the other's lines; turn
  // becomes AngleDifference (this last angle, that line's angle). False,
  // turn unchanged, when the turn given is not 1e7 and the new turn has the
  // other sign (0 counting as positive), or when either edge has no lines.
  bool Follows(const StrokeEdge& other, double& turn) const;
  // This edge's first start is the end of one of the other's lines; turn
  // becomes AngleDifference (that line's angle, this first angle); the same
  // sign rule.
  bool Precedes(const StrokeEdge& other, double& turn) const;
  // The sum of the lines' lengths.
  double Length() const;
};
