#include "core/logs/Trace.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/PolyPolyCache.h"

bool CBaseGraphic::HitTestFill(int x, int y) {
  CGraphic* part = GetAsPart();
  if (!part) return false;
  if (!part->PolyPolyCache || part->PolyPolyCache->GetCount() == 0) {
    TraceMsg("PIP: no cache for %s!", Name);
    return false;
  }
  return part->PolyPolyCache->PtInPolys(x, y, nullptr);
}
