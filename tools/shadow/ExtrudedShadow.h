// The extruded shadow of one graphic: the solid side walls between the
// graphic's outline and a copy of it pushed back along the shift, the back
// copy optionally smaller for a perspective look, welded into one outline.
// With the face cut out the area of the outlined face is taken away, so
// that only the walls show beside the graphic.
//
// The build works on graphics of its own and restores the program's chord
// angle span and corner threshold on every way out. User-interface thread.
#pragma once

#include "geometry/fpoint.h"

class CGraphic;

struct ExtrudedShadowOptions {
  float outline = 0;          // layout units; 0 means 0.005
  bool dropShadow = true;     // false: the face area is cut out
  bool perspective = false;   // the back shrinks by perspectivePct
  float perspectivePct = 75;  // size of the back in percent of the front
  bool merge = true;          // merge runs of like planes ("ShOpt1")
  bool noWeld = false;        // keep loops that cross the graphic's outline
};

// The shadow's outline for the shift (layout units, y up) into result,
// which takes the graphic's properties and the origin of its outlined
// copy; in the graphic's own units. False when nothing came of it (no
// vectors, or a weld that failed).
bool BuildExtrudedShadow(CGraphic& graphic, const FPOINT& shift,
                         const ExtrudedShadowOptions& options, CGraphic& result);
