// The region of a graphic and its point tests in window pixels: which
// cache answers a click (text note, raster nodes, draw cache, polygon
// cache) and the kept GDI region built from the polygon cache or the node
// array.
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

// The even-odd test over the closed figures the outline drawing recorded,
// with the same half-open edge rule as the polygon cache; each figure is
// closed from its last point back to its first.
bool DrawCacheContains(const DRAWCACHE& cache, LONG x, LONG y) {
  bool inside = false;
  std::size_t first = 0;
  for (int size : cache.LoopSizes) {
    if (size <= 0 || first + static_cast<std::size_t>(size) > cache.Points.size()) break;
    const POINT* p = cache.Points.data() + first;
    const std::size_t n = static_cast<std::size_t>(size);
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const bool spans = (y >= p[i].y && y < p[j].y) || (y >= p[j].y && y < p[i].y);
      if (spans && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
        inside = !inside;
    }
    first += n;
  }
  return inside;
}

const CRealWnd* MappingOf(const CGraphic& g) {
  if (g.Editor) return g.Editor->GetMappingWindow();
  CGraphicHost* current = CGraphicHost::GetCurrent();
  return current ? current->GetMappingWindow() : nullptr;
}

}  // namespace

bool CGraphic::PtInPart(LONG x, LONG y) {
  const CRealWnd* mapping = MappingOf(*this);
  if (TextNote && Globals.ParaTextNotes &&
      TextNote->LayoutRect.right - TextNote->LayoutRect.left != 0 && mapping) {
    const RECT r = mapping->RealToWindowRect(TextNote->LayoutRect);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  if (IsAGG2DrawingEngine()) {
    // A node array not made yet holds no nodes, so no point.
    const CNodeArray* nodes = Nodes.Made();
    if (!nodes || !mapping) return false;
    GetDrawingEngine()->UpdateGeometryNodes(this);
    const FPOINT p = mapping->WindowToReal(static_cast<int>(x), static_cast<int>(y));
    return nodes->ContainsPoint(p.x, p.y);
  }
  const DRAWCACHE* drawn = DrawCache.Made();
  if (drawn && !drawn->LoopSizes.empty()) return DrawCacheContains(*drawn, x, y);
  CPolyPolyCache* polygons = PolyPolyCache.Made();
  if (!polygons || polygons->GetCount() == 0) {
    TraceMsg("PIP: no cache for %s!", Name);
    return false;
  }
  RECT bounds{0, 0, 0, 0};
  return polygons->PtInPolys(x, y, &bounds);
}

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
