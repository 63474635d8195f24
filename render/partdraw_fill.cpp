// The filled drawing of a graphic's generated loops and their outline
// drawing with a thin pen. The filled drawing puts every loop into one GDI
// path and paints it through RenderPath with the brush the caller selected;
// the outline drawing strokes each loop with the outline pen, or by its
// direction in blue and red.
#include <vector>

#include "core/logs/Trace.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/GenNode.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "layers/Layer.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "render/DrawFlags.h"
#include "render/OutputRendering.h"
#include "render/partdraw.h"

namespace {

constexpr COLORREF kClockwiseColor = 0x00FF0000;
constexpr COLORREF kCounterClockwiseColor = 0x000000FF;

// The drawable loops of the generated list as absolute device points, with
// their PolyDraw types and the point count of each loop. A loop that no
// VT_END node closes counts as a loop of its own.
struct DeviceLoops {
  std::vector<POINT> points;
  std::vector<BYTE> types;
  std::vector<int> counts;
  std::vector<DWORD> endFlags;  // the flags of the node that ended each loop
  bool unterminated = false;

  void Collect(const CGraphic& g) {
    if (!g.PLNodes) return;
    int inLoop = 0;
    const GENNODE* start = nullptr;
    for (void* item = g.PLNodes->GetFirst(); item; item = g.PLNodes->GetNext(item)) {
      const auto& node = *static_cast<const GENNODE*>(item);
      const bool colourNode = node.flags == 0;
      if (!colourNode && !IsDrawableNode(node)) continue;
      if (!colourNode) {
        if (node.flags & VT_START) start = &node;
        const bool close = (node.flags & VT_END) && start && node.pt == start->pt;
        points.push_back(POINT{node.dx + g.DeviceRect.left, node.dy + g.DeviceRect.top});
        types.push_back(NodeDrawType(node.flags, close));
        ++inLoop;
      }
      if ((colourNode || (node.flags & VT_END)) && inLoop > 0) {
        counts.push_back(inLoop);
        endFlags.push_back(node.flags);
        inLoop = 0;
      }
    }
    if (inLoop > 0) {
      counts.push_back(inLoop);
      endFlags.push_back(0);
      unterminated = true;
    }
  }
};

}  // namespace

int CGraphic::DrawFilled(HDC dc) {
  // A clip path inside a group only clips its group.
  if (ClipsWithinGroup(this)) {
    TraceMsg("Draw Filled: Not drawing clip path (%s)", GetNameSafe(this));
    return 1;
  }
  const int saved = SaveDC(dc);
  const int rop = SetROP2(
      dc, (Flags2 & PF2_FORCEXORDRAW) && !(Flags2 & PF2_NOXORDRAW) ? R2_NOTXORPEN : R2_COPYPEN);
  ResetCapturedPolygons();
  DeviceLoops loops;
  loops.Collect(*this);
  if (!loops.counts.empty()) {
    const bool usePath = !(Flags2 & PF2_DONTUSEPATHS);
    if (usePath) BeginPath(dc);
    DrawColorLoopData(dc, loops.points.data(), loops.types.data(), loops.counts.data(),
                      static_cast<int>(loops.counts.size()), false);
    if (usePath) RenderPath(dc);
  }
  SetROP2(dc, rop);
  RestoreDC(dc, saved);
  return 1;
}

int CGraphic::DrawOutlinedEx(HDC dc, DWORD flags, int) {
  if (Flags2 & PF2_NOOUTLINEDRAW) return 1;
  Flags6 &= ~PF6_LAST_DRAW_FILLED;
  if (IsVisibleContourCutPath() && (Flags4 & PF4_HIDECONTOUR)) return 0;

  const CLayer* layer = GetLayerById(this);
  const COLORREF outline =
      layer && layer->HasFlag(LF_COLOR) ? (layer->Color.ToCOLORREF() & 0x00FFFFFF) : 0;
  const int width = 1;
  const bool xorDraw = (Flags2 & PF2_FORCEXORDRAW) != 0;
  const int strokeStyle = static_cast<int>(GetPenStyle(-1) & PS_STYLE_MASK) == PS_NULL
                              ? PS_SOLID
                              : static_cast<int>(GetPenStyle(-1) & PS_STYLE_MASK);
  const int style = xorDraw || !layer ? strokeStyle : static_cast<int>(layer->PenStyle & 0xF);
  HPEN outlinePen = CreatePen(style, width, outline);
  HPEN cwPen = CreatePen(strokeStyle, width, kClockwiseColor);
  HPEN ccwPen = CreatePen(strokeStyle, width, kCounterClockwiseColor);
  HPEN contourPen = nullptr;
  HPEN clipPen = nullptr;
  if (IsVisibleContourCutPath()) {
    contourPen = CreatePen(PS_DOT, 0, Stroke.Color.ToCOLORREF() & 0x00FFFFFF);
    TraceMsg("Contour cut outline draw");
  }
  if (HasActiveClipPath()) clipPen = CreatePen(PS_DOT, 0, kClipPathPenColor);

  const int rop = SetROP2(dc, xorDraw ? R2_NOTXORPEN : R2_COPYPEN);
  HGDIOBJ oldPen = SelectObject(dc, outlinePen);
  ResetCapturedPolygons();
  CPolyPolyCache* captured = CapturedPolygons();
  const bool output = IsRenderingForOutput();

  DeviceLoops loops;
  loops.Collect(*this);
  int offset = 0;
  for (std::size_t i = 0; i < loops.counts.size(); ++i) {
    const int n = loops.counts[i];
    const DWORD end = loops.endFlags[i];
    HPEN pen = outlinePen;
    if (contourPen)
      pen = contourPen;
    else if (clipPen)
      pen = clipPen;
    else if ((flags & DE_SHOWLOOPDIRS) && (end & VT_CW))
      pen = cwPen;
    else if ((flags & DE_SHOWLOOPDIRS) && (end & VT_CCW))
      pen = ccwPen;
    SelectObject(dc, pen);
    const POINT* p = loops.points.data() + offset;
    const BYTE* t = loops.types.data() + offset;
    if (captured && n >= 2 && p[0].x == p[n - 1].x && p[0].y == p[n - 1].y) {
      auto polygon = std::make_unique<CIntPolygon>();
      polygon->Points.assign(p, p + n);
      captured->Add(std::move(polygon));
    }
    if (output || !PolyDraw(dc, p, t, n)) EmulatePolyDraw(dc, p, t, n);
    offset += n;
  }
  if (loops.unterminated)
    TraceMsg("The data for part '%s' does not have any VT_END nodes!", GetNameSafe(this));

  SelectObject(dc, oldPen);
  SetROP2(dc, rop);
  for (HPEN pen : {outlinePen, cwPen, ccwPen, contourPen, clipPen})
    if (pen) DeleteObject(pen);
  return 1;
}
