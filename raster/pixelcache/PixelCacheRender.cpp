/*
 * Rebuilds a graphic's nodes and decides whether its pixels must follow. The new nodes are reduced
 * to positions relative to the device rectangle and compared with the key kept in the cache
 * record. A match leaves the raster-changed bit as it was; a difference sets it and replaces the
 * key. The soft shadow of a source is regenerated last, from the finished nodes.
 */
#include "raster/pixelcache/PixelCacheRender.h"

#include <cmath>

#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/GenNode.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/records/SoftShadow.h"
#include "raster/FillDispatch.h"
#include "raster/pixelcache/AGGPathStore.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/ClipInset.h"
#include "raster/pixelcache/EngineHelpers.h"
#include "raster/pixelcache/PixelCacheState.h"
#include "raster/pixelcache/ShapeCoverage.h"
#include "render/OutputRendering.h"
#include "render/partdraw.h"

namespace {

constexpr DWORD kPF3RasterChanged = 0x40;
// About 0.002 pixel, enough to absorb float rounding after a move.
constexpr float kNodeKeyTolerance = 1.0f / 512;

// The device positions of the generated nodes relative to the device
// rectangle, in floats.
std::vector<float> NodeKey(CGraphic& g) {
  std::vector<float> key;
  const CRealWnd* window = GetDrawingWindow(g);
  if (!window || !g.PLNodes) return key;
  key.reserve(static_cast<std::size_t>(g.PLNodes->GetCount()) * 2);
  for (void* item = g.PLNodes->GetFirst(); item; item = g.PLNodes->GetNext(item)) {
    const auto& node = *static_cast<const GENNODE*>(item);
    if (node.flags == 0) continue;
    const FPOINT d = window->RealToWindowF(g.LocalToLayoutPoint(node.pt.x, node.pt.y));
    // A node at 110.25 with the rectangle at 100 gives 10.25; moved by 7 pixels, 117.25 less 107
    // gives the same.
    key.push_back(d.x - static_cast<float>(g.DeviceRect.left));
    key.push_back(d.y - static_cast<float>(g.DeviceRect.top));
  }
  return key;
}

bool SameKey(const std::vector<float>& a, const std::vector<float>& b) {
  // Empty keys never match, so without a window or nodes the graphic counts as changed.
  if (a.empty() || a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > kNodeKeyTolerance) return false;
  return true;
}

}  // namespace

void AGGPBRegenGraphic(CGraphic& graphic, float tolerance, PixelCacheState* state) {
  const float step = (graphic.Flags3 & PF3_LOWRESARCS) ? kLowResArcStep : tolerance;
  // The generated list, device rectangle and device path cache are the
  // graphic's own regeneration; the raster nodes stay.
  graphic.Regenerate_A(step, 0, 0, false);
  // The key must be taken after Regenerate_A, which renews both nodes and device rectangle.
  PixelCacheRecord& record = PixelCacheOf(graphic);
  std::vector<float> key = NodeKey(graphic);
  if (SameKey(key, record.nodeKey)) {
    if (state) ++state->rekeys;
  } else {
    graphic.Flags3 |= kPF3RasterChanged;
    record.nodeKey = std::move(key);
  }
  graphic.ClearRegenFlag();
  if ((graphic.Flags3 & PF3_SOFTSHADOW_SOURCE) && !(graphic.Flags4 & PF4_SOFTSHADOW_ALPHA)) {
    if (IsDrawingToScreen() && (GetDrawingViewFlags(graphic) & kViewHideTransparency)) return;
    if (CBaseGraphic::HasPF4Flags(&graphic, PF4_TEMPHIDE_SOFTSHADOW)) return;
    // Marked before regenerating, since this flag is what excludes a shadow from the shadow step
    // and from clip drawing.
    if (CGraphic* shadow = graphic.SoftShadow.Shadow) shadow->Flags4 |= PF4_SOFTSHADOW_ALPHA;
    graphic.SoftShadow.Regenerate(graphic, true, false, false);
  }
}
