/*
 * Builds the arc anew on each call; an inactive record leaves the caller's arc untouched.
 */
#include "text/TextArc.h"

#include "geometry/curves/arc.h"

bool TextArc::GetArc(ARC& arc) const {
  if (!IsActive()) return false;
  arc = ARC(Points[0], Points[1], Points[2]);
  if (arc.sweep > 0) arc.Flip();
  return true;
}
