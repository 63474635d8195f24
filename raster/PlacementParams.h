// The placement of a graphic as the node arrays apply it, read from the
// graphic's placement fields.
#pragma once

#include "graphics/devicedata/PLACEMENT.h"

class CBaseGraphic;

// The placement parameters of a graphic are the node arrays' placement
// record: one record, two names.
using PlacementParams = PLACEMENT;

// x scale = extend factor x scale, y scale = scale, position = the
// graphic's origin, slant = its italic angle, shear = its vertical shear,
// rotation = its rotation; cosine, sine and tangents computed; not
// inverted. Returns the record.
PLACEMENT& MakePlacementParams(PLACEMENT& params, const CBaseGraphic& graphic);
