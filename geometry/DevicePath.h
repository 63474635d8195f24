// Device paths that element drawing records: the window pixels through
// which an element was drawn, for tools that hit-test or redraw what is on
// the screen.
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

// One point of a device path: an item of a LIST of 12-byte records, with a
// kind (DP_MOVE, DP_LINE, DP_ARCPOINT) that VEC::Draw writes.
struct DEVICEPATHPT {
  std::int32_t kind;
  std::int32_t x;  // window pixels
  std::int32_t y;
};
static_assert(sizeof(DEVICEPATHPT) == 12);

constexpr std::int32_t DP_MOVE = 1;
constexpr std::int32_t DP_LINE = 2;
constexpr std::int32_t DP_ARCPOINT = 4;  // a point of an arc's chord polyline
