/*
 * Sends a graphic's mapped nodes to GDI in batches, one for each loop end. Points and their types
 * are collected in two parallel arrays, which the flush step hands to PolyDraw and empties
 * together. All reasons to draw nothing are tested before the first pen is created, so the early
 * returns have nothing to release.
 */
#include "raster/nodes/NodeArrayPolyDraw.h"

#include <vector>

#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "raster/AGGEngine2.h"
#include "raster/paths/PathNode.h"
#include "render/DrawFlags.h"
#include "render/partdraw.h"

namespace {

constexpr COLORREF kContourPen = 0xFFFFFF;
// A COLORREF holds blue in bits 16-23, so this is blue 200 with no red or green.
constexpr COLORREF kClipPathPen = 0xC80000;

// A start wins over a Bezier flag. No type carries PT_CLOSEFIGURE, so a loop looks closed only
// when its last node returns to its first.
BYTE PointType(DWORD flags) {
  if (flags & NODE_START) return PT_MOVETO;
  if (flags & NODE_POLYDRAW_BEZIER) return PT_BEZIERTO;
  return PT_LINETO;
}

}  // namespace

int DrawNodeArrayWithPolyDraw(CAGGEngine2& engine, CGraphic& graphic, HDC dc, DWORD drawFlags) {
  const CNodeArray* const drawn = ScreenDrawNodes(graphic);
  if (!dc || !drawn) return 0;
  const bool contourCut = (graphic.Flags4 & PF4_CONTOURCUTPATH) != 0;
  if (contourCut && ((drawFlags & DE_FASTDRAW) || (graphic.Flags4 & PF4_HIDECONTOUR))) return 0;
  const std::vector<NODE>& nodes = drawn->Nodes;
  std::vector<BYTE> types;
  std::vector<POINT> points;
  types.reserve(nodes.size());
  points.reserve(nodes.size());

  const int style = static_cast<int>(graphic.GetPenStyle(-1) & PS_STYLE_MASK);
  // GDI keeps a dashed or dotted style only for pens one pixel wide; with a larger outline width
  // the pen draws solid.
  HPEN black = CreatePen(style, GetOutlineWidth(), RGB(0, 0, 0));
  HPEN contour = contourCut ? CreatePen(PS_DOT, 0, kContourPen) : nullptr;
  HPEN clip = graphic.HasActiveClipPath() ? CreatePen(PS_DOT, 0, kClipPathPen) : nullptr;
  HGDIOBJ oldPen = SelectObject(dc, black);
  // With the black pen R2_NOTXORPEN inverts the destination, so the same drawing made twice
  // restores it.
  const int oldMix = SetROP2(dc, (graphic.Flags2 & PF2_FORCEXORDRAW) ? R2_NOTXORPEN : R2_COPYPEN);
  // The contour pen takes precedence over the clip path pen when both exist.
  HPEN loopPen = contour ? contour : (clip ? clip : black);

  auto flush = [&]() {
    if (!points.empty()) PolyDraw(dc, points.data(), types.data(), static_cast<int>(points.size()));
    points.clear();
    types.clear();
  };
  for (const NODE& node : nodes) {
    const PathNode p = MapPathNode(engine.state, node);
    types.push_back(PointType(node.flags));
    // The cast drops the fraction toward zero: 10.9 becomes 10 and -0.5 becomes 0.
    points.push_back(POINT{static_cast<LONG>(p.x), static_cast<LONG>(p.y)});
    if (node.flags & NODE_END) {
      SelectObject(dc, loopPen);
      flush();
    }
  }
  flush();

  SetROP2(dc, oldMix);
  // The old pen goes back first, because GDI does not delete a pen that is still selected into a
  // device context.
  SelectObject(dc, oldPen);
  DeleteObject(black);
  if (contour) DeleteObject(contour);
  if (clip) DeleteObject(clip);
  return 1;
}
