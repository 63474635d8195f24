// The GDI drawing of a graphic with a 3D bevel: the bevel drawn through the
// 3D view onto a copy of the pixels below it, which then go back to the
// device context.
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "led/live/view3d/3DView.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/windows/RectOps.h"
#include "render/DIBRenderSurface.h"
#include "render/partdraw.h"

bool Draw3DBevelOnDC(CGraphic& graphic, HDC dc, const RECT& effect, const CRealWnd& window,
                     const RECT& update) {
  if (!dc || !graphic.Has3DBevel()) return false;
  RECT area = effect;
  RECT meet;
  if (!IsRectEmpty(&update)) {
    if (!IntersectRect(&meet, &area, &update)) return true;
    area = meet;
  }
  const RECT client = window.GetClientRect();
  if (!IsRectEmpty(&client)) {
    if (!IntersectRect(&meet, &area, &client)) return true;
    area = meet;
  }
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return true;
  CDIBRenderSurface surface;
  if (!surface.Create(width, height, 0, "3D bevel") || !surface.GetMemDC()) return false;
  BitBlt(surface.GetMemDC(), 0, 0, width, height, dc, area.left, area.top, SRCCOPY);
  View3DTarget target;
  target.surface = &surface;
  target.world = window.WindowToRealRect(area);
  target.device = RECT{0, 0, width, height};
  target.clip = target.device;
  C3DView& view = C3DView::Get();
  view.SetTarget(target);
  view.SetArea(RECT{0, 0, 0, 0});
  if (!graphic.Draw3DBevel()) return false;
  BitBlt(dc, area.left, area.top, width, height, surface.GetMemDC(), 0, 0, SRCCOPY);
  return true;
}
