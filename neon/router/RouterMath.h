// Internals of the single-line router: truncation of computed coordinates to
// the router's integers. Values beyond the 32-bit range are held at its
// limits and a value that is not a number becomes 0, so that damaged input
// never converts out of range.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "neon/router/StrokePoint.h"

namespace sin_router {

inline std::int32_t TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

inline tagSTKPOINT MakePoint(double x, double y) {
  tagSTKPOINT p;
  p.x = TruncToInt(x);
  p.y = TruncToInt(y);
  p.flag = kStrokeLineFlag;
  return p;
}

inline constexpr double kRouterPi = 3.141592654;
inline constexpr double kRouterTwoPi = 6.283185308;
inline constexpr double kRouterHalfPi = 1.570796327;
inline constexpr double kRouterThreeHalfPi = 4.712388981;

}  // namespace sin_router
