// One guide node's clearance check of the next-generation centre path: the
// node, its nearest outline node, and either the point at the bar's
// clearance from the edge or the middle between node and edge. Points are
// (0, 0) until set.
#pragma once

#include "geometry/fpoint.h"

struct ClearanceRecord {
  FPOINT node;
  FPOINT nearestHit;
  FPOINT clearancePoint;
  FPOINT middlePoint;
};
