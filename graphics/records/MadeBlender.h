#pragma once

#include "graphics/Graphic.h"

// A graphic's blend record for a query that the defaults of a record not
// made yet answer (no colour, bitmap or planes): null while the graphic's
// own slot waits, so that asking does not make one. A view asks the
// graphic it views, which may have made its record since the view was
// taken.
inline CBlender* MadeBlender(const CGraphic& graphic) {
  return graphic.IsView() ? graphic.Blender.Get() : graphic.Blender.Made();
}
