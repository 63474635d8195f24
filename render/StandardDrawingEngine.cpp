/*
 * Carries out the drawing engine's operations by forwarding them to the graphic's own methods.
 * Most of them accept a null graphic and then do nothing or answer 0, false or a default
 * rectangle. Drawing runs between BeginDraw and EndDraw, and the edge test works on the graphic's
 * cached device path.
 */
#include "render/StandardDrawingEngine.h"

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/PathCache.h"
#include "render/partdraw.h"

void CStandardDrawingEngine::RegenGraphic(CGraphic* graphic, float arcStep) {
  if (graphic) graphic->Regenerate_A(arcStep, 0, 0, true);
}

void CStandardDrawingEngine::RecalcDeviceData(CGraphic* graphic) {
  if (graphic) graphic->RecalcDeviceData();
}

int CStandardDrawingEngine::PartialRegen(CGraphic*, DWORD) { return 1; }

int CStandardDrawingEngine::DrawGraphic(CGraphic* graphic, HDC dc, const DRAWREQUEST& request,
                                        DWORD flags) {
  // A refused BeginDraw returns before EndDraw, so the pair stays balanced.
  if (!BeginDraw(graphic)) return 0;
  const int result = graphic->DrawGDI(dc, request, flags);
  EndDraw(graphic, dc, flags);
  return result;
}

int CStandardDrawingEngine::DrawWireframeGraphic(CGraphic* graphic, HDC dc, DWORD flags) {
  return graphic ? graphic->DrawOutlinedEx(dc, flags, 1) : 0;
}

int CStandardDrawingEngine::RefreshGraphic(CGraphic* graphic, DWORD flags) {
  return graphic ? graphic->RefreshA(flags) : 0;
}

FRECT& CStandardDrawingEngine::CalcTrueDistortedRWBounds(FRECT& out, CGraphic* graphic) {
  out = graphic ? graphic->CalcTrueDistortedRWBounds() : FRECT();
  return out;
}

bool CStandardDrawingEngine::IsPtOnEdge(CGraphic* graphic, int x, int y, int tolerance,
                                        double* value, int) {
  if (!graphic || !graphic->PathCache) return false;
  const DevicePathCache& path = graphic->HitTestPath();
  const PATHCACHE& cache = *graphic->PathCache;
  double pixels = 0;
  // The point is moved into the cache's frame: x 130 with a device origin of 100 is tested as 30.
  if (!path.FindEdgeNear(x - cache.DevOrigin.x, y - cache.DevOrigin.y, tolerance, &pixels,
                                 nullptr))
    return false;
  // Written on a hit only; after a miss the caller's value is unchanged.
  if (value) {
    const CRealWnd* window = GetDrawingWindow(*graphic);
    *value = window ? window->WindowToRealLength(static_cast<float>(pixels)) : pixels;
  }
  return true;
}
