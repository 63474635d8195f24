// One node of a node array: a point of a flattened outline in layout units
// (y up) with its flags, and the same point in 1/256 device pixel as the
// last rasterization computed it. The flag bits keep the values of the
// vector list's VT_ bits, so that a node says what the element it came from
// said.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows/WinTypes.h"

constexpr DWORD NODE_START = 0x1;         // first node of a loop (move to)
constexpr DWORD NODE_LINE = 0x2;          // a straight line from the previous node ends here
constexpr DWORD NODE_END = 0x10;          // last node of a loop
constexpr DWORD NODE_CCW = 0x20;          // the loop runs counter-clockwise
constexpr DWORD NODE_CW = 0x40;           // the loop runs clockwise
constexpr DWORD NODE_CLOSEDLOOP = 0x100;  // on a loop's first node: the loop ends on its start
constexpr DWORD NODE_OPENLOOP = 0x800;    // on a loop's first node: it does not end on its start
constexpr DWORD NODE_KEEP = 0x1000;       // smoothing never moves the node

struct NODE {
  double x = 0;
  double y = 0;
  DWORD flags = 0;
  DWORD reserved[2] = {0, 0};  // carried along, never read by the node array
  std::int64_t X = 0;          // x in 1/256 device pixel, written when rasterized
  std::int64_t Y = 0;          // y in 1/256 device pixel

  NODE() = default;
  NODE(double px, double py, DWORD f) : x(px), y(py), flags(f) {}

};
