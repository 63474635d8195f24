/*
 * Paints the tube by mapping its outlines to window pixels and blending feathered fills onto a
 * target surface. DrawLEDTubeOnDC checks the switches, finds the part of the window the tube
 * covers, copies those pixels into a temporary surface, lets DrawLEDTube paint on them and puts
 * the result back. DrawLEDTube builds each layer in one scratch surface, which all graphics share
 * and which therefore has to be cleared between layers. The node paths kept with the outlines are
 * overwritten by each drawing.
 */
#include "led/LEDTubeDraw.h"

#include <algorithm>
#include <cmath>

#include "core/DeveloperMode.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "led/LEDData.h"
#include "raster/SurfaceOperations.h"
#include "raster/blur/FeatheredNodePath.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr DWORD kScratchWhite = 0x00FFFFFF;  // transparent white
constexpr DWORD kOpaqueBlack = 0xFF000000;
constexpr DWORD kOpaqueWhite = 0xFFFFFFFF;
constexpr DWORD kGlowFillFlags = 0x20000;

// The shared scratch surface, made again when the target's size changes.
CDIBRenderSurface& Scratch(int width, int height) {
  // Lives until the program ends, so repeated draws at one size allocate nothing. Missing pixels
  // also lead to Create, so a failed attempt is repeated at the next draw.
  static CDIBRenderSurface scratch;
  if (scratch.GetWidth() != width || scratch.GetHeight() != height || !scratch.GetBits())
    scratch.Create(width, height, 0, "LEDTubeScratch");
  return scratch;
}

// The outline (in the graphic's own units, as its runs) in window pixels,
// each point keeping its kind (1 starts a closed outline, 2 draws a line to
// it).
void MapOutline(const CGraphic& graphic, const std::vector<LEDTUBEPOINT>& outline,
                std::vector<NODE>& path, const CRealWnd& window, POINT origin) {
  path.clear();
  path.reserve(outline.size());
  for (const LEDTUBEPOINT& p : outline) {
    const FPOINT w = graphic.LocalToWindowPointF(FPOINT(p.x, p.y), window);
    NODE node{};
    // Taking off the origin makes the path relative to the target's pixel (0, 0): with an origin
    // of x = 100, a window x of 130 becomes 30.
    node.x = w.x - static_cast<float>(origin.x);
    node.y = w.y - static_cast<float>(origin.y);
    node.flags = p.kind == 1 ? NODE_START : NODE_LINE;
    path.push_back(node);
  }
}

// Negative lengths count as 0, so a damaged setting cannot give a negative feather or margin.
int WholePixels(const CRealWnd& window, float inches) {
  return static_cast<int>(std::lround(window.RealToWindowLengthF(std::max(0.0f, inches))));
}

// Clamped first, because a value outside 0..1 would wrap in the byte. An opacity of 0.95 gives
// 242.25, rounded to 242.
BYTE OpacityByte(float opacity) {
  return static_cast<BYTE>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
}

// The ARGB form of an RGB colour reference (red in bits 0-7), opaque.
DWORD OpaqueArgb(DWORD rgb) {
  // Red and blue change places and green stays: 0x0080FF, an orange with red 255, becomes
  // 0xFFFF8000.
  return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

void ClearRect(CDIBRenderSurface& surface, const RECT& rect) {
  FillSurfaceRect(surface, kScratchWhite, rect);
}

}  // namespace

bool HasLEDTube(const CGraphic& graphic) {
  const LEDTUBEOUTLINES* tube = graphic.LEDParams.TubeOutlines;
  return tube && !tube->Inner.empty() && !tube->Outer.empty();
}

// The layers go from the bottom up, glow, tube and core, since each blend covers what lies below
// it. Without pixels in the target or the scratch nothing is drawn.
void DrawLEDTube(CGraphic& graphic, bool outlineOnly, CDIBRenderSurface& target,
                 const CRealWnd& window, POINT origin) {
  if (!HasLEDTube(graphic) || !target.GetBits()) return;
  LEDTUBEOUTLINES& tube = *graphic.LEDParams.TubeOutlines;
  const LEDTUBE& look = graphic.LEDParams.TubeLook;
  MapOutline(graphic, tube.Outer, tube.OuterPath, window, origin);
  const NODE* outerBegin = tube.OuterPath.data();
  const NODE* outerEnd = outerBegin + tube.OuterPath.size();
  if (outlineOnly) {
    DrawNodePathOutline(outerBegin, outerEnd, kOpaqueBlack, target);
    return;
  }
  const int glowFeather = WholePixels(window, look.OuterGlowFeather);
  const int glowGrow = WholePixels(window, look.OuterGlowThickness);
  const int tubeFeather = WholePixels(window, look.OuterFeather);
  const int coreFeather = WholePixels(window, look.InnerFeather);
  // Only the band and its glow are touched; the rest of the scratch stays
  // transparent and would add nothing.
  RECT area = NodePathBounds(outerBegin, outerEnd, glowFeather + glowGrow + coreFeather + 4);
  area.left = std::max<LONG>(0, area.left);
  area.top = std::max<LONG>(0, area.top);
  area.right = std::min<LONG>(target.GetWidth(), area.right);
  area.bottom = std::min<LONG>(target.GetHeight(), area.bottom);
  // A tube wholly outside the target ends here, before the scratch surface is touched.
  if (area.right <= area.left || area.bottom <= area.top) return;
  CDIBRenderSurface& scratch = Scratch(target.GetWidth(), target.GetHeight());
  if (!scratch.GetBits()) return;
  ClearRect(scratch, area);
  const DWORD colour = OpaqueArgb(look.TubeColor);
  // The glow: the band grown outwards and softened in the tube's colour.
  FillNodePathFeathered(outerBegin, outerEnd, colour, scratch, static_cast<float>(glowFeather),
                        -static_cast<float>(glowGrow), kGlowFillFlags, colour);
  // Blending must come before the scratch is cleared for the next layer; otherwise this layer
  // would be lost.
  BlendSurface(target, scratch, OpacityByte(look.OuterGlowOpacity), 0, &area);
  ClearRect(scratch, area);
  // The tube.
  FillNodePathFeathered(outerBegin, outerEnd, colour, scratch, static_cast<float>(tubeFeather), 0,
                        0, kOpaqueBlack);
  BlendSurface(target, scratch, OpacityByte(look.OuterOpacity), 0, &area);
  ClearRect(scratch, area);
  // The white core.
  MapOutline(graphic, tube.Inner, tube.InnerPath, window, origin);
  // Taken only after MapOutline, which may reallocate the path and leave older pointers dangling.
  const NODE* innerBegin = tube.InnerPath.data();
  FillNodePathFeathered(innerBegin, innerBegin + tube.InnerPath.size(), kOpaqueWhite, scratch,
                        static_cast<float>(coreFeather), 0, 0, kOpaqueBlack);
  BlendSurface(target, scratch, OpacityByte(look.InnerOpacity), 0, &area);
  ClearRect(scratch, area);
}

int DrawLEDTubeOnDC(CGraphic& graphic, HDC dc) {
  if (!dc || !IsDeveloperMode() || !HasLEDTube(graphic)) return 0;
  const bool preview = Globals.ShowLTPreview != 0;
  if (!preview && !Globals.ShowLTOutline) return 0;
  CGraphicHost* host = CGraphicHost::GetCurrent();
  const CRealWnd* window = host ? host->GetMappingWindow() : nullptr;
  if (!window) return 0;
  // The band's window rectangle with room for the glow, cut to the window.
  const LEDTUBE& look = graphic.LEDParams.TubeLook;
  // A local path, measured from the window's corner, because the target's origin is not known yet.
  // DrawLEDTube maps the outline again relative to that origin.
  std::vector<NODE> outer;
  MapOutline(graphic, graphic.LEDParams.TubeOutlines->Outer, outer, *window, POINT{0, 0});
  // The same sum as the area margin in DrawLEDTube; a smaller one here would cut the glow off at
  // the target's edge. The bare outline needs just 2 pixels.
  const int margin = preview ? WholePixels(*window, look.OuterGlowFeather) +
                                   WholePixels(*window, look.OuterGlowThickness) +
                                   WholePixels(*window, look.InnerFeather) + 4
                             : 2;
  RECT r = NodePathBounds(outer.data(), outer.data() + outer.size(), margin);
  const RECT client = window->GetClientRect();
  r.left = std::max(r.left, client.left);
  r.top = std::max(r.top, client.top);
  r.right = std::min(r.right, client.right);
  r.bottom = std::min(r.bottom, client.bottom);
  if (r.right <= r.left || r.bottom <= r.top) return 0;
  CDIBRenderSurface target;
  if (!target.Create(r.right - r.left, r.bottom - r.top, 0, "LEDTube")) return 0;
  // The feathered layers blend with what is already painted, so the target has to start as a copy
  // of it.
  target.CopyFromDC(dc, r.left, r.top);
  DrawLEDTube(graphic, !preview, target, *window, POINT{r.left, r.top});
  target.BlitToDCAt(dc, r.left, r.top);
  return preview ? 1 : 2;
}
