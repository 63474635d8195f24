// Maps the vertices of an AGG path storage from layout units (y up) to
// window pixels (y down) in place, in double precision without rounding.
#pragma once

#include <agg2/agg_path_storage.h>

struct EngineClipState;

// The view mapping as numbers: world left and bottom, world width and
// height; device left, top, width and height.
struct VIEWMAPPING {
  float worldLeft = 0;
  float worldBottom = 0;
  float worldWidth = 0;
  float worldHeight = 0;
  int deviceLeft = 0;
  int deviceTop = 0;
  int deviceWidth = 0;
  int deviceHeight = 0;
};

// The raster engine's render state as numbers: its world rectangle, device
// origin and size.
VIEWMAPPING ViewMappingOf(const EngineClipState& state);

// From the first index on: the walk ends at a stop command; the move,
// line and curve commands have their points mapped; end-of-polygon
// commands keep their values. A zero world extent leaves the storage as it
// is.
void TransformPathStorageToDevice(agg::path_storage& path, const VIEWMAPPING& view, unsigned first);
void TransformPathStorageToDevice(agg::path_storage& path, const EngineClipState& state,
                                  unsigned first);
