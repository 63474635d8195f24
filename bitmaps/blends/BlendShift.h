// Moving the shift of a blend record's image inside its owner: the shift
// the image fill keeps (`m_ptShift`) and a photomask's image shift
// (`ImageOffset`, which the photomask's drawing reads) move the same way.
#pragma once

#include "geometry/fpoint.h"

class CGraphic;

// The point, with map a layout-unit displacement turned into the owner's
// units (the owner taken unrotated also with unrotated), added to the shift
// with relative, else replacing it. Traced as "set shift".
void MoveBlendShift(CGraphic& owner, FPOINT& shift, const FPOINT& point, bool relative, bool map,
                    bool unrotated);
