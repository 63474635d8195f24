#include "raster/View3DDrawing.h"

#include <algorithm>
#include <cmath>

#include "graphics/Graphic.h"
#include "led/live/view3d/3DView.h"
#include "raster/AGGEngine2.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"

namespace {

// The graphic's extents, as the engine's drawing takes them.
constexpr DWORD kDrawExtents = 0x977;
// The 3D object's picture is seen in perspective around the graphic's
// centre: a square a quarter larger than the graphic's larger side.
constexpr double kObjectViewGrowth = 1.25;

}  // namespace

bool DrawGraphicIn3D(CAGGEngine2& engine, CGraphic& graphic, DWORD flags) {
  if (flags & (DE_RUBBER | DE_SHOWVECHANDLES)) return false;
  if (!graphic.Has3DEffect()) return false;
  CDIBRenderSurface* surface = engine.GetTargetSurface();
  const EngineClipState& state = engine.state;
  if (!surface || !state.valid) return false;
  View3DTarget target;
  target.surface = surface;
  target.world.left = state.world[0];
  target.world.top = state.world[1];
  target.world.right = state.world[2];
  target.world.bottom = state.world[3];
  target.device = RECT{state.device[0], state.device[1], state.device[2], state.device[3]};
  target.clip = RECT{state.clip[0], state.clip[1], state.clip[2], state.clip[3]};
  target.bandOffset = state.bandOffset;
  C3DView& view = C3DView::Get();
  view.SetTarget(target);
  RECT area;
  graphic.GetEffectDeviceRect(area, kDrawExtents);
  // The effect is drawn unturned and unslanted: its own placed bounds count
  // as well as the turned ones.
  const FRECT base = graphic.GetBaseBounds();
  double x0, y0, x1, y1;
  state.ToDevice(base.left, base.top, x0, y0);
  state.ToDevice(base.right, base.bottom, x1, y1);
  area.left = std::min<LONG>(area.left, static_cast<LONG>(std::floor(std::min(x0, x1))));
  area.right = std::max<LONG>(area.right, static_cast<LONG>(std::ceil(std::max(x0, x1))));
  area.top = std::min<LONG>(area.top, static_cast<LONG>(std::floor(std::min(y0, y1))));
  area.bottom = std::max<LONG>(area.bottom, static_cast<LONG>(std::ceil(std::max(y0, y1))));
  const bool object = !graphic.Has3DBevel() && !graphic.Has3DConvex();
  if (object) {
    const LONG cx = (area.left + area.right) / 2;
    const LONG cy = (area.top + area.bottom) / 2;
    const LONG half = static_cast<LONG>(
        std::max(area.right - area.left, area.bottom - area.top) * kObjectViewGrowth / 2 + 1);
    area = RECT{cx - half, cy - half, cx + half, cy + half};
  } else {
    // A pixel of margin for the edges' anti-aliasing of the flat drawing
    // beside it.
    area = RECT{area.left - 1, area.top - 1, area.right + 1, area.bottom + 1};
  }
  view.SetArea(area);
  return graphic.Draw3DEffect();
}
