/*
 * Hit-tests a part's fill against its polygon cache; a graphic that is no part, or has no polygons
 * cached, is missed.
 */
#include "core/logs/Trace.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/PolyPolyCache.h"

bool CBaseGraphic::HitTestFill(int x, int y) {
  CGraphic* part = GetAsPart();
  if (!part) return false;
  CPolyPolyCache* polygons = part->PolyPolyCache.Made();
  if (!polygons || polygons->GetCount() == 0) {
    TraceMsg("PIP: no cache for %s!", Name);
    return false;
  }
  return polygons->PtInPolys(x, y, nullptr);
}
