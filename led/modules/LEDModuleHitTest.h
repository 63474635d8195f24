// Hit testing of a placed module's outline: which edge of the module's
// outline polygon a point lies on, within a pick tolerance. The module edit
// and power-supply tools pick modules by it.
#pragma once

#include "geometry/fpoint.h"

class CLEDModule;
class VEC;

// Whether the point lies within the tolerance of the element's body (a
// line, an arc or a Bezier starting at prev's end); the plain distance out.
// False without prev and for part markers and tube elements.
bool VecDistanceWithin(const VEC& element, const FPOINT& point, double tolerance, const VEC* prev,
                       float* distance);

// The outline element of the module nearest to the point among those
// within the tolerance of it and nearer than the limit (each element from
// the end of the one before; ties keep the earlier): its index and
// distance, true. False, with index -1, when none is. An empty outline is
// built first at scale 1.
bool HitTestModuleOutline(CLEDModule& module, const FPOINT& p, int* index, float tolerance,
                          float* distance, float limit);
