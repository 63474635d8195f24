// Comparing a rectangle with its expected edges within a tolerance.
#pragma once

#include <gtest/gtest.h>

#include "geometry/frect.h"

inline void ExpectRect(const FRECT& r, float l, float b, float rt, float t,
                       double tolerance = 1e-5) {
  EXPECT_NEAR(r.left, l, tolerance);
  EXPECT_NEAR(r.bottom, b, tolerance);
  EXPECT_NEAR(r.right, rt, tolerance);
  EXPECT_NEAR(r.top, t, tolerance);
}
