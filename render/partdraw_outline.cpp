// The outline drawing of a graphic's generated loops with a thin pen: in
// the layer's colour and line style, by loop direction in blue and red
// when asked, dotted for contour-cut paths and clip paths, wide for the
// neon layers on paper; and its anti-aliased form. The outline width and
// the print-pass value are program-wide values of the drawing.
#include <memory>
#include <vector>

#include "services/settings/GlobalSettings.h"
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
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "render/DrawFlags.h"
#include "render/OutputRendering.h"
#include "render/partdraw.h"

int partdraw_outline_internals::g_printPassValue = 0;

namespace {

constexpr COLORREF kClockwiseColor = 0x00FF0000;
constexpr COLORREF kCounterClockwiseColor = 0x000000FF;

int g_outlineWidth = 0;

// The drawable loops of the generated list as absolute device points, with
// their PolyDraw types and the point count of each loop; a colour node
// ends a loop as a loop end does without being a point of it. A loop that
// no VT_END node closes counts as a loop of its own.
struct DeviceLoops {
  std::vector<POINT> points;
  std::vector<BYTE> types;
  std::vector<int> counts;
  std::vector<const GENNODE*> ends;  // the node that ended each loop
  bool unterminated = false;

  void Collect(const CGraphic& g) {
    if (!g.PLNodes) return;
    int inLoop = 0;
    for (void* item = g.PLNodes->GetFirst(); item; item = g.PLNodes->GetNext(item)) {
      const auto& node = *static_cast<const GENNODE*>(item);
      const bool colourNode = node.flags == 0;
      if (!colourNode && !IsDrawableNode(node)) continue;
      if (!colourNode) {
        points.push_back(POINT{node.dx + g.DeviceRect.left, node.dy + g.DeviceRect.top});
        types.push_back(NodeDrawType(node.flags, false));
        ++inLoop;
      }
      if ((colourNode || (node.flags & VT_END)) && inLoop > 0) {
        counts.push_back(inLoop);
        ends.push_back(&node);
        inLoop = 0;
      }
    }
    if (inLoop > 0) {
      TraceMsg("p%u", static_cast<unsigned>(inLoop));
      counts.push_back(inLoop);
      ends.push_back(nullptr);
      unterminated = true;
    }
  }
};

// The stroke record's dash style, solid for a stroke without colour.
int StrokeStyle(CGraphic& g) {
  const int style = static_cast<int>(g.GetPenStyle(-1) & PS_STYLE_MASK);
  return style == PS_NULL ? PS_SOLID : style;
}

COLORREF OutlineColour(const CLayer* layer) {
  return layer && layer->HasFlag(LF_COLOR) ? (layer->Color.ToCOLORREF() & 0x00FFFFFF) : 0;
}

int OutlineStyle(CGraphic& g, const CLayer* layer) {
  const bool xorDraw = (g.Flags2 & PF2_FORCEXORDRAW) != 0;
  return xorDraw || !layer ? StrokeStyle(g) : static_cast<int>(layer->PenStyle & 0xF);
}

}  // namespace

int CGraphic::DrawOutlinedEx(HDC dc, DWORD flags, int outlineOnly) {
  if (outlineOnly && Globals.StandardPlusMode != 0 && !g_bPrinting && !IsRenderingForOutput())
    return DrawOutlined(dc, flags);
  if (Flags2 & PF2_NOOUTLINEDRAW) return 1;
  // A text note has no drawing of its own yet: it shows nothing.
  if (TextNote && !(Flags2 & PF2_USESPECIALPEN) && !(Flags2 & PF2_FORCEXORDRAW)) return 1;
  Flags6 &= ~PF6_LAST_DRAW_FILLED;
  if (IsContourCutPath() && (Flags4 & PF4_HIDECONTOUR)) return 0;

  const CLayer* layer = GetLayerById(this);
  COLORREF outline = OutlineColour(layer);
  int width = g_outlineWidth;
  const bool printing = g_bPrinting || IsRenderingForOutput();
  const int printWidth = layer && layer->IsWideLineLayer() ? Globals.WideLineWidth : 0;
  if (printing && printWidth > 1) {
    width = partdraw_outline_internals::g_printPassValue == 0 ? 1 : printWidth;
    outline = 0;
  }
  if (width < 1) width = 1;
  const bool xorDraw = (Flags2 & PF2_FORCEXORDRAW) != 0;
  const int strokeStyle = StrokeStyle(*this);
  HPEN outlinePen;
  HPEN cwPen;
  HPEN ccwPen;
  if (Flags2 & PF2_USESPECIALPEN) {
    outlinePen = CreatePen(strokeStyle, g_outlineWidth, GetStrokeColor().ToCOLORREF() & 0x00FFFFFF);
    cwPen = outlinePen;
    ccwPen = outlinePen;
  } else {
    outlinePen = CreatePen(OutlineStyle(*this, layer), width, outline);
    cwPen = CreatePen(strokeStyle, width, kClockwiseColor);
    ccwPen = CreatePen(strokeStyle, width, kCounterClockwiseColor);
  }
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
  HPEN colourPen = nullptr;
  int offset = 0;
  for (std::size_t i = 0; i < loops.counts.size(); ++i) {
    const int n = loops.counts[i];
    const GENNODE* endNode = loops.ends[i];
    const DWORD end = endNode ? endNode->flags : 0;
    HPEN pen = outlinePen;
    if ((Flags3 & PF3_COLORVEC) && endNode) {
      // A colour node keeps its colour in the device x.
      const COLORREF c = endNode->flags == 0 ? static_cast<COLORREF>(endNode->dx) : endNode->color;
      if (colourPen) {
        SelectObject(dc, outlinePen);
        DeleteObject(colourPen);
      }
      colourPen = CreatePen(PS_SOLID, width, c & 0x00FFFFFF);
      pen = colourPen;
    } else if (contourPen) {
      pen = contourPen;
    } else if (clipPen) {
      pen = clipPen;
    } else if ((flags & DE_SHOWLOOPDIRS) && (end & VT_CW)) {
      pen = cwPen;
    } else if ((flags & DE_SHOWLOOPDIRS) && (end & VT_CCW)) {
      pen = ccwPen;
    }
    SelectObject(dc, pen);
    const POINT* p = loops.points.data() + offset;
    const BYTE* t = loops.types.data() + offset;
    if (captured && n >= 2 && p[0].x == p[n - 1].x && p[0].y == p[n - 1].y) {
      captured->AddPolygon().Points.assign(p, p + n);
    }
    if (output || !PolyDraw(dc, p, t, n)) EmulatePolyDraw(dc, p, t, n);
    offset += n;
  }
  if (loops.unterminated)
    TraceMsg("The data for part '%s' does not have any VT_END nodes!", GetNameSafe(this));

  SelectObject(dc, oldPen);
  SetROP2(dc, rop);
  if (colourPen) DeleteObject(colourPen);
  DeleteObject(outlinePen);
  if (cwPen != outlinePen) DeleteObject(cwPen);
  if (ccwPen != outlinePen) DeleteObject(ccwPen);
  for (HPEN pen : {contourPen, clipPen})
    if (pen) DeleteObject(pen);
  return 1;
}

int CGraphic::DrawOutlined(HDC dc, DWORD flags) {
  Flags6 &= ~PF6_LAST_DRAW_FILLED;
  if (IsContourCutPath() && (Flags4 & PF4_HIDECONTOUR)) return 0;
  if (Flags2 & PF2_NOOUTLINEDRAW) return 1;
  const CLayer* layer = GetLayerById(this);
  const COLORREF outline = OutlineColour(layer);
  const int style = OutlineStyle(*this, layer);
  std::unique_ptr<Gdiplus::Pen> outlinePen(
      CreateGdiPlusPen(static_cast<DWORD>(style), 0.0f, outline));
  std::unique_ptr<Gdiplus::Pen> cwPen(
      CreateGdiPlusPen(static_cast<DWORD>(style), 0.0f, kClockwiseColor));
  std::unique_ptr<Gdiplus::Pen> ccwPen(
      CreateGdiPlusPen(static_cast<DWORD>(style), 0.0f, kCounterClockwiseColor));
  const bool output = IsRenderingForOutput();
  ResetCapturedPolygons();

  DeviceLoops loops;
  loops.Collect(*this);
  std::vector<Gdiplus::PointF> points;
  int offset = 0;
  for (std::size_t i = 0; i < loops.counts.size(); ++i) {
    const int n = loops.counts[i];
    const DWORD end = loops.ends[i] ? loops.ends[i]->flags : 0;
    const POINT* p = loops.points.data() + offset;
    const BYTE* t = loops.types.data() + offset;
    offset += n;
    if (output) {
      EmulatePolyDraw(dc, p, t, n);
      continue;
    }
    const Gdiplus::Pen* pen = outlinePen.get();
    if ((flags & DE_SHOWLOOPDIRS) && (end & VT_CW))
      pen = cwPen.get();
    else if ((flags & DE_SHOWLOOPDIRS) && (end & VT_CCW))
      pen = ccwPen.get();
    points.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
      points[static_cast<std::size_t>(k)] =
          Gdiplus::PointF(static_cast<float>(p[k].x), static_cast<float>(p[k].y));
    PolyDrawStrokeAA(dc, points.data(), t, pen, n);
  }
  return 1;
}
