/*
 * Subtracts the direction into q from the direction out of it.
 */
#include "geometry/curves/TurnAngle.h"

#include "geometry/curves/Angles.h"

double CalcTurnAngle(const FPOINT& p, const FPOINT& q, const FPOINT& r) {
  return AngleDifference(q.AngleTo(r), p.AngleTo(q));
}
