// Circle fitting and the arc constructions that return an ARC by value.
#pragma once

#include "geometry/curves/arc.h"
#include "geometry/curves/circle.h"
#include "geometry/fpoint.h"

// The circle through three points; centre (0, 0) and radius 0 when they are
// collinear. The radius is measured from p1.
CIRCLE CircleFromThreePoints(const FPOINT& p0, const FPOINT& p1, const FPOINT& p2);

// The arc from p0 through p1 to p2 (its sweep may exceed a half turn).
// Collinear points give the zero arc; callers test the radius.
ARC pARCl(const FPOINT& p0, const FPOINT& p1, const FPOINT& p2);

ARC MakeArc(const CIRCLE& c, double start, double end, double sweep);

// Radius from the centre to the end point, angles from the centre to both.
ARC ArcFromPoints(const FPOINT& startPt, const FPOINT& endPt, const FPOINT& centre, double sweep);
