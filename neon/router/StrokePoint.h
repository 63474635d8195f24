// The point, segment and node-table records of the single-line router. Points
// are integers in 1/10000 of the layout unit, y pointing up; every value is a
// plain record, copied by value.
#pragma once

#include <cstdint>

// One router point. The flag is 2 for every point the router makes; in the
// routed path 1 marks a stroke's first point, 2 an inner point and 0x12 its
// last point (line with end).
struct tagSTKPOINT {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint8_t flag = 2;
};

constexpr std::uint8_t kStrokeStartFlag = 0x01;
constexpr std::uint8_t kStrokeLineFlag = 0x02;
constexpr std::uint8_t kStrokeEndFlag = 0x12;

// A segment of a stroke. For an end segment, `to` is the stroke's end point.
// valid is 0 when the segment came from an empty stroke; single is 1 when
// the stroke has one point (from and to are that point).
struct STKLINE {
  tagSTKPOINT from;
  tagSTKPOINT to;
  std::uint8_t valid = 0;
  std::uint8_t single = 0;
};

// The neighbours recorded at one end of a stroke: at most five, each with
// the end of the neighbour that lies near (1 left, 0 right) and the gap
// between the two end points.
struct SINGLE_NODE_END {
  static constexpr int kMaxNeighbours = 5;
  std::int32_t count = 0;
  std::int32_t neighbour[kMaxNeighbours] = {};
  std::int32_t neighbourEnd[kMaxNeighbours] = {};
  double gap[kMaxNeighbours] = {};
};

// One entry of the node table, kept at its stroke's index: the left-end
// block, the right-end block, and the direction of each end segment toward
// its end point (0 to 2 pi).
struct SINGLE_NODE_ENTRY {
  SINGLE_NODE_END left;
  SINGLE_NODE_END right;
  double leftAngle = 0;
  double rightAngle = 0;

  // The block of an end code: 1 the left end, anything else the right end.
  SINGLE_NODE_END& End(int code) { return code == 1 ? left : right; }
  const SINGLE_NODE_END& End(int code) const { return code == 1 ? left : right; }
};
