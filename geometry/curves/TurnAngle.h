// The turn of a path at a vertex.
#pragma once

#include "geometry/fpoint.h"

// The turning angle at q of the path p -> q -> r: the direction from q to r
// less the direction from p to q, in -pi..pi (radians, positive to the left).
double CalcTurnAngle(const FPOINT& p, const FPOINT& q, const FPOINT& r);
