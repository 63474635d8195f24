// Where two circles cross.
#pragma once

#include "geometry/curves/circle.h"
#include "geometry/dpoint.h"

// The two points where the circles cross (the same point twice where they
// touch); false when they do not meet or share their centre.
bool IntersectCircles(const CIRCLE& first, const CIRCLE& second, DPOINT& a, DPOINT& b);
