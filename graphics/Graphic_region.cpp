// The region of a graphic in window pixels: the drawing engine's edge test
// and the kept GDI region built from the polygon cache or the node array.
#include "core/logs/Trace.h"
#include "effects/DrawCache.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiObjects.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextNote.h"

namespace {

const CRealWnd* MappingOf(const CGraphic& g) {
  if (g.Editor) return g.Editor->GetMappingWindow();
  CGraphicHost* current = CGraphicHost::GetCurrent();
  return current ? current->GetMappingWindow() : nullptr;
}

}  // namespace

bool CGraphic::IsPtOnEdge(int x, int y, int tolerance, double* value, int extra) {
  CDrawingEngine* engine = GetDrawingEngine();
  return engine && engine->IsPtOnEdge(this, x, y, tolerance, value, extra);
}

HRGN CGraphic::GetRegion(bool rebuild) {
  if (!rebuild && Region) return Region;
  if (Region) DeleteObject(Region);
  Region = nullptr;
  CPolyPolyCache* polygons = PolyPolyCache.Made();
  const CNodeArray* nodes = Nodes.Made();
  if (polygons && polygons->GetCount() > 0) {
    Region = polygons->ToRegion();
  } else if (nodes && !nodes->Invalid) {
    // Nodes waiting to be rebuilt may lie where the graphic was before it
    // moved or changed: they make no region (a node array not made yet
    // holds none).
    if (const CRealWnd* mapping = MappingOf(*this)) {
      if (CDrawingEngine* engine = GetDrawingEngine()) engine->UpdateGeometryNodes(this);
      Region = nodes->ToRegion(*mapping);
    }
  }
  return Region;
}
