// A placed module drawn as the drawing of its module type: anti-aliased on
// the editor's screen with the drawn points kept between draws, or through
// GDI paths for bitmaps, printers and metafiles; the stubs of a module
// alone on its run and the centre mark.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "led/modules/LEDDrawCounters.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusGraphicsPath.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusSolidBrush.h"
#include "render/TempGdiObjects.h"
#include "render/partdraw.h"
#include "led/modules/LEDModule_drawingInternals.h"

namespace led_module_drawing_internals {

// A full recomputation of the points counts as a rebuild, in the anti-aliased draw and the GDI
// draw alike; moving the kept points counts as a shift. A draw that reuses them where they stand
// counts as neither.
LEDDRAWCOUNTERS g_counters;

}  // namespace led_module_drawing_internals

using led_module_drawing_internals::g_counters;

namespace {

// Marks a figure that is outlined instead of filled. As the largest DWORD it also comes first in
// the descending colour sort of DrawDrawingAA, so outlines go down before fills.
constexpr DWORD kNoColour = 0xFFFFFFFF;
constexpr COLORREF kPen = 0x1E1E1E;
constexpr COLORREF kSelectedPen = 0x969696;
constexpr COLORREF kLightOutline = 0xB4B4B4;
constexpr float kMiterLimit = 3.0f;
constexpr UINT kMinDrawnPixels = 5;
constexpr int kTinySquare = 2;
constexpr DWORD kBlackSquareRop = 0x42;  // BLACKNESS
constexpr int kLight = 200;
// The pen width callers pass on the screen, which a selected module
// draws 2 pixels wide.
constexpr float kScreenPenWidth = 0.3f;


// Turns a point given relative to the module's centre, then moves it to the centre. With a quarter
// turn (c = 0, s = 1) and the centre at (10, 5), the point (2, 0) lands on (10, 7).
FPOINT Turned(const FPOINT& p, double c, double s, const FPOINT& centre) {
  return FPOINT(static_cast<float>(p.x * c - p.y * s + centre.x),
                static_cast<float>(p.x * s + p.y * c + centre.y));
}

// All three channels must exceed the limit: (201, 201, 201) is light, (200, 255, 255) is not.
// Light fills get an outline as well, which keeps their edge visible on a pale ground.
bool IsLight(DWORD c) {
  return GetRValue(c) > kLight && GetGValue(c) > kLight && GetBValue(c) > kLight;
}

Gdiplus::Color Opaque(COLORREF c) {
  return Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c));
}

// The figure colour a colour-carrying start gives.
DWORD FigureColour(const VEC& v, bool selected, DWORD moduleColour) {
  // Callers start from no colour and change it only through this function, so a selected module is
  // drawn wholly in outline.
  if (selected) return kNoColour;
  const DWORD c = v.GetColor();
  // The mark colour is matched on the low 24 bits only and gives way to the module's own colour.
  // No colour is ruled out first, so that its low bits are never taken for a mark.
  if (c != kNoColour && (c & 0xFFFFFF) == LEDDRAWING_MARK_COLOR) return moduleColour;
  return c;
}

FPOINT CentreOf(const FRECT& r) { return FPOINT((r.left + r.right) / 2, (r.bottom + r.top) / 2); }

// The comparisons are strict, so rectangles that merely share an edge do not meet.
bool Meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The window rectangle widened by a pixel where it has no width or height.
RECT Widened(RECT r) {
  // Without this, a flat rectangle on the left or top edge of the update area would be missed: for
  // 0 to 0 against 0 to 10, Meets fails on 0 < 0, while 0 to 1 passes.
  if (r.right == r.left) ++r.right;
  if (r.bottom == r.top) ++r.bottom;
  return r;
}

// Needs at least one point, as the first is read unconditionally. The y axis points up here:
// bottom is the smallest y and top the largest.
FRECT BoundsOf(const FPOINT* p, int n) {
  FRECT r;
  r.InitLBRT(p[0].x, p[0].y, p[0].x, p[0].y);
  for (int i = 1; i < n; ++i) {
    r.left = std::min(r.left, p[i].x);
    r.right = std::max(r.right, p[i].x);
    r.bottom = std::min(r.bottom, p[i].y);
    r.top = std::max(r.top, p[i].y);
  }
  return r;
}

// The box from lo to hi of a module drawing, turned by the angle (cosine
// c, sine s) about the centre: its four sides into sides, and the turned
// box's bounds answered.
FRECT TurnedBox(const FPOINT& lo, const FPOINT& hi, double c, double s, const FPOINT& centre,
                LINESEG sides[4]) {
  // The corners go round the box, so side i joins corner i to the next and the fourth closes the
  // loop. A box 4 wide and 2 high turned by a quarter has bounds 2 wide and 4 high.
  const FPOINT corners[4] = {
      Turned(FPOINT(lo.x, lo.y), c, s, centre), Turned(FPOINT(lo.x, hi.y), c, s, centre),
      Turned(FPOINT(hi.x, hi.y), c, s, centre), Turned(FPOINT(hi.x, lo.y), c, s, centre)};
  for (int i = 0; i < 4; ++i) sides[i].InitPoints(corners[i], corners[(i + 1) % 4]);
  return BoundsOf(corners, 4);
}

// Widens the box from lo to hi by a point of a module drawing.
void Extend(FPOINT& lo, FPOINT& hi, const FPOINT& p) {
  lo = FPOINT(std::min(lo.x, p.x), std::min(lo.y, p.y));
  hi = FPOINT(std::max(hi.x, p.x), std::max(hi.y, p.y));
}

// The window used to draw on dc: the graphic's editor window, drawing on
// the given device context.
bool DrawingWindowOn(const CGraphic& graphic, HDC dc, CRealWnd& out) {
  // The window is copied, so putting another device context into it leaves the editor's own window
  // as it was. A null dc keeps the window's context; with neither, the answer is false.
  const CRealWnd* shown = GetDrawingWindow(graphic);
  if (!shown) return false;
  out = *shown;
  if (dc) out.m_hDC = dc;
  return out.m_hDC != nullptr;
}

}  // namespace

// A loop that ends away from its start stays open, and the start point counts only once a start
// element has been seen.
bool CLEDModule::IsFigureClosed(bool haveStart, const FPOINT& current, const FPOINT& start,
                                bool endOfLoop) {
  return haveStart && endOfLoop && current == start;
}

// Rebuilds the points, shifts them or reuses them, records where the module now stands, then
// paints. The answer is true when something was painted, the tiny square included, and false
// without a drawing or window or when the module lies outside the update area.
bool CLEDModule::DrawDrawingAA(HDC dc, CGraphic* graphic, bool selected, const COLORREF* penColour,
                               float penWidth, bool drawRegardless, Gdiplus::Graphics* graphics) {
  const CLEDModuleDrawing* drawing = ModuleDrawing;
  CRealWnd window;
  if (!drawing || !graphic || !DrawingWindowOn(*graphic, dc, window)) return false;
  const BYTE mode = selected ? 1 : 0;
  // These comparisons must come before the drawn state is overwritten further down, as they tell
  // whether the kept points still fit.
  const bool selectionChanged = DrawnMode != mode;
  const bool anglesChanged = AnglesChanged();
  const bool onlyMoved = !anglesChanged && HasLayoutPosMoved(graphic) && !selectionChanged;
  // The margins of the last draw laid about the present centre. They hold as long as the module
  // has only moved, not turned.
  FRECT predicted = GetLayoutExtent(graphic);

  // Both sides must be under the limit, so a module 40 by 3 pixels is still drawn in full. This
  // leaves before any drawn state changes, and a later full draw compares with the last full one.
  if (window.RealToWindowLength(Length) < kMinDrawnPixels &&
      window.RealToWindowLength(Width) < kMinDrawnPixels) {
    window.PatBltSquare(CentreOf(predicted), kTinySquare, kBlackSquareRop, false);
    return true;
  }

  const bool clipTest = CRealWnd::RenderToBitmapMode == 0;
  // Margins that are all zero would shrink the predicted extent to a point, which says nothing
  // about where the module shows, so they cannot rule out a draw.
  const bool cacheBuilt =
      DrawnMargins[0] != 0 || DrawnMargins[1] != 0 || DrawnMargins[2] != 0 || DrawnMargins[3] != 0;
  // Leaving here keeps both the points and DrawnPoint at the old place, so the next draw shifts by
  // the whole distance moved since.
  if (clipTest && onlyMoved && cacheBuilt &&
      !Meets(Widened(window.RealToWindowRect(predicted)), CRealWnd::UpdateRect))
    return false;

  const FPOINT centre = CBaseGraphic::GetLayoutPoint(graphic, GetCenter());
  const VECARRAY& list = drawing->Outline;
  // Edges rebuilt by the model leave no drawn place to shift the points from.
  const bool neverDrawn = DrawnPoint.x == static_cast<float>(LEDMODULE_NOT_DRAWN);
  if (Points.empty() || selected || anglesChanged || selectionChanged || neverDrawn) {
    ++g_counters.rebuilds;
    const double angle = GetAngle();
    const double c = std::cos(angle), s = std::sin(angle);
    Points.clear();
    DrawFigures.clear();
    Points.reserve(static_cast<std::size_t>(list.GetCount()));
    DWORD colour = kNoColour;
    // The box starts at the drawing's origin, so it takes in the module's centre even when the
    // points lie to one side: x values from 3 to 5 give a box from 0 to 5.
    FPOINT lo(0, 0), hi(0, 0);
    DRAWFIGURE figure;
    for (int i = 0; i < list.GetCount(); ++i) {
      const VEC& v = list[i];
      Extend(lo, hi, v.end);
      if (v.IsStart()) {
        // A figure is stored when the next one starts, and the last one after the loop. Starts at
        // elements 0 and 5 of 9 give figures of 5 and 4 points, with First 0 and 5.
        if (figure.Count > 0) DrawFigures.push_back(figure);
        // A start without a new colour inherits the colour of the figure before it.
        if (v.HasNewColor()) colour = FigureColour(v, selected, Color);
        figure = DRAWFIGURE{static_cast<LONG>(Points.size()), 0, colour};
      }
      Points.push_back(Turned(v.end, c, s, centre));
      ++figure.Count;
    }
    if (figure.Count > 0) DrawFigures.push_back(figure);
    predicted = TurnedBox(lo, hi, c, s, centre, Sides);
  } else if (onlyMoved) {
    // The kept points follow the centre. The sides and the bounds are
    // taken anew: placing the module (a move, or a copy of a drawn module
    // set down elsewhere) rewrites them where it now stands, so those of
    // the last draw cannot be shifted along with the points.
    ++g_counters.shifts;
    // DrawnPoint still holds the centre the kept points were made for; it may be replaced only
    // after this shift.
    const float dx = centre.x - DrawnPoint.x, dy = centre.y - DrawnPoint.y;
    for (FPOINT& p : Points) p = FPOINT(p.x + dx, p.y + dy);
    const double angle = GetAngle();
    FPOINT lo(0, 0), hi(0, 0);
    for (int i = 0; i < list.GetCount(); ++i) Extend(lo, hi, list[i].end);
    predicted = TurnedBox(lo, hi, std::cos(angle), std::sin(angle), centre, Sides);
  }
  // Unmoved, the bounds stay the drawn margins about the centre (predicted
  // above), not `DrawnBounds`: placing the module sets that from its
  // outline.
  DrawnMargins[0] = centre.x - predicted.left;
  // The order is left, top, right, bottom, as GetLayoutExtent reads it. For a centre of (10, 5)
  // and bounds of 8 to 13 across and 4 to 7 up, the margins are 2, 2, 3 and 1.
  DrawnMargins[1] = predicted.top - centre.y;
  DrawnMargins[2] = predicted.right - centre.x;
  DrawnMargins[3] = centre.y - predicted.bottom;
  DrawnBounds = predicted;
  DrawnForwardAngle = forward_angle;
  DrawnRotationAngle = rotation_angle;
  DrawnWindowPos = window.RealToWindow(centre);
  // Stored even if the clip test below then skips the painting, because the points have already
  // been moved; otherwise the next draw would shift them a second time.
  DrawnPoint = centre;
  DrawnRect = window.RealToWindowRect(predicted);
  DrawnMode = mode;

  if (!drawRegardless && clipTest && !Meets(Widened(DrawnRect), CRealWnd::UpdateRect)) return false;

  const COLORREF pen = penColour ? *penColour : (selected ? kSelectedPen : kPen);
  float width = penWidth;
  // This flag is separate from the selected argument and affects only the width: a pen of 0.5
  // becomes 1, but the screen's 0.3 becomes 2 instead of 0.6.
  if (HasFlags(LED_MOD_SELECTED))
    width = std::fabs(penWidth - kScreenPenWidth) < 0.001f ? 2.0f : penWidth * 2;

  // The window points of the drawn points, for the mapping as it is now.
  std::vector<Gdiplus::PointF> device(Points.size());
  DrawPoints.resize(Points.size());
  for (std::size_t i = 0; i < Points.size(); ++i) {
    // The anti-aliased points are taken from the whole-pixel ones, and both arrays share the
    // indices of Points, so a figure's First fits all three.
    DrawPoints[i] = window.RealToWindow(Points[i]);
    device[i] =
        Gdiplus::PointF(static_cast<float>(DrawPoints[i].x), static_cast<float>(DrawPoints[i].y));
  }
  Gdiplus::Pen outlinePen(Opaque(pen), width);
  outlinePen.SetLineJoin(Gdiplus::LineJoinRound);
  outlinePen.SetMiterLimit(kMiterLimit);

  // When rendering to a bitmap, a Graphics passed in is ignored and one is made on the window's
  // device context. Figures are painted here in the drawing's own order.
  if (!graphics || CRealWnd::RenderToBitmapMode != 0) {
    Gdiplus::Graphics own(window.m_hDC);
    own.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    for (const DRAWFIGURE& f : DrawFigures) {
      const Gdiplus::PointF* p = device.data() + f.First;
      if (f.Colour == kNoColour) {
        own.DrawPolygon(&outlinePen, p, f.Count);
        continue;
      }
      Gdiplus::SolidBrush brush(Opaque(f.Colour));
      own.FillPolygon(&brush, p, f.Count);
      if (IsLight(f.Colour)) own.DrawPolygon(&outlinePen, p, f.Count);
    }
    return true;
  }

  // A copy is sorted, so DrawFigures keeps the drawing's order for later draws that reuse it.
  std::vector<DRAWFIGURE> order(DrawFigures);
  // Where fills overlap, the lower colour value ends up on top, whatever the drawing's order;
  // figures of equal colour keep their order.
  std::stable_sort(order.begin(), order.end(),
                   [](const DRAWFIGURE& a, const DRAWFIGURE& b) { return a.Colour > b.Colour; });
  Gdiplus::Pen lightPen(Opaque(kLightOutline), width);
  lightPen.SetLineJoin(Gdiplus::LineJoinRound);
  lightPen.SetMiterLimit(kMiterLimit);
  for (const DRAWFIGURE& f : order) {
    const Gdiplus::PointF* p = device.data() + f.First;
    if (f.Colour == kNoColour) {
      Gdiplus::GraphicsPath path;
      path.AddPolygon(p, f.Count);
      graphics->DrawPath(&outlinePen, &path);
      continue;
    }
    Gdiplus::SolidBrush brush(Opaque(f.Colour));
    graphics->FillPolygon(&brush, p, f.Count);
    if (IsLight(f.Colour)) graphics->DrawPolygon(&lightPen, p, f.Count);
  }
  return true;
}

// Recomputes everything on each call and keeps Bezier curves as curves, with a point type for
// every point. Each figure becomes a GDI path of its own, stroked when it has no colour and filled
// otherwise.
void CLEDModule::DrawDrawingGDI(HDC dc, CGraphic* graphic, bool selected, const COLORREF* penColour,
                                bool emulatePolyDraw, float penWidth) {
  const CLEDModuleDrawing* drawing = ModuleDrawing;
  CRealWnd window;
  if (!drawing || !graphic || !DrawingWindowOn(*graphic, dc, window)) return;
  HDC target = window.m_hDC;
  const VECARRAY* list = &drawing->DisplayOutline;
  if (emulatePolyDraw)
    for (int i = 0; i < list->GetCount(); ++i)
      if ((*list)[i].flags & VT_ARC) {
        // One arc switches the whole drawing to the other list, since the loop below adds no point
        // for an arc. The two lists are never mixed.
        list = &drawing->Outline;
        break;
      }

  ++g_counters.rebuilds;
  const FPOINT centre = CBaseGraphic::GetLayoutPoint(graphic, GetCenter());
  const double angle = GetAngle();
  const double c = std::cos(angle), s = std::sin(angle);
  const COLORREF defaultColour = penColour ? *penColour : (selected ? kSelectedPen : kPen);
  Points.clear();
  DrawPoints.clear();
  DrawFigures.clear();
  std::vector<BYTE> types;
  DWORD colour = kNoColour;
  FPOINT lo(0, 0), hi(0, 0);
  DRAWFIGURE figure;
  bool haveStart = false;
  FPOINT figureStart;
  // Points, DrawPoints and types grow together, so First and Count of a figure select the same
  // stretch in each.
  const auto add = [&](const FPOINT& local, BYTE type) {
    const FPOINT p = Turned(local, c, s, centre);
    Points.push_back(p);
    DrawPoints.push_back(window.RealToWindow(p));
    types.push_back(type);
    ++figure.Count;
  };
  for (int i = 0; i < list->GetCount(); ++i) {
    const VEC& v = (*list)[i];
    // Only end points widen the box, not control points. Elements that the loop goes on to skip
    // still count.
    lo = FPOINT(std::min(lo.x, v.end.x), std::min(lo.y, v.end.y));
    hi = FPOINT(std::max(hi.x, v.end.x), std::max(hi.y, v.end.y));
    if (v.IsStart()) {
      if (figure.Count > 0) DrawFigures.push_back(figure);
      if (v.HasNewColor()) colour = FigureColour(v, selected, Color);
      figure = DRAWFIGURE{static_cast<LONG>(Points.size()), 0, colour};
      haveStart = true;
      figureStart = v.end;
      add(v.end, PT_MOVETO);
    } else if (v.flags & VT_BEZIER) {
      // PolyDraw takes Bezier points in threes, two control points and then the end, so one curve
      // adds 3 to the figure's count.
      add(v.GetCP1(), PT_BEZIERTO);
      add(v.GetCP2(), PT_BEZIERTO);
      add(v.end, PT_BEZIERTO);
    } else if (v.flags & VT_LINE) {
      add(v.end, PT_LINETO);
    } else {
      // Skipping the closing test too matters: the last type belongs to an earlier element here
      // and must not be marked.
      continue;  // arcs and marks add no point
    }
    // The test uses unturned coordinates, free of rounding from the turn. A square of a start and
    // four lines has 5 points, and the last becomes PT_LINETO with PT_CLOSEFIGURE.
    if (IsFigureClosed(haveStart, v.end, figureStart, v.IsEnd())) types.back() |= PT_CLOSEFIGURE;
  }
  if (figure.Count > 0) DrawFigures.push_back(figure);

  const FPOINT corners[4] = {
      Turned(FPOINT(lo.x, lo.y), c, s, centre), Turned(FPOINT(lo.x, hi.y), c, s, centre),
      Turned(FPOINT(hi.x, hi.y), c, s, centre), Turned(FPOINT(hi.x, lo.y), c, s, centre)};
  for (int i = 0; i < 4; ++i) Sides[i].InitPoints(corners[i], corners[(i + 1) % 4]);
  const FRECT bounds = BoundsOf(corners, 4);
  DrawnForwardAngle = forward_angle;
  DrawnRotationAngle = rotation_angle;
  DrawnWindowPos = window.RealToWindow(centre);
  DrawnPoint = centre;
  DrawnRect = window.RealToWindowRect(bounds);
  DrawnMode = selected ? 1 : 0;

  // GDI pens take whole pixels: 2.7 is cut to 2, and 0.3 is raised to 1.
  const int pixels = std::max(1, static_cast<int>(penWidth));
  for (const DRAWFIGURE& f : DrawFigures) {
    const POINT* p = DrawPoints.data() + f.First;
    const BYTE* t = types.data() + f.First;
    if (f.Colour == kNoColour) {
      CTempPen pen(target, defaultColour, PS_SOLID, pixels);
      BeginPath(target);
      if (emulatePolyDraw)
        EmulatePolyDraw(target, p, t, f.Count);
      else
        PolyDraw(target, p, t, f.Count);
      EndPath(target);
      StrokePath(target);
      continue;
    }
    // The top byte of a COLORREF selects how GDI reads the colour, so it is cleared to leave plain
    // red, green and blue.
    CTempBrush brush(target, f.Colour & 0xFFFFFF);
    HGDIOBJ oldPen = SelectObject(target, GetStockObject(NULL_PEN));
    // With one path per figure, a later figure paints over an earlier one instead of cutting a
    // hole in it. FillPath also closes a figure left open.
    BeginPath(target);
    if (emulatePolyDraw)
      EmulatePolyDraw(target, p, t, f.Count);
    else
      PolyDraw(target, p, t, f.Count);
    EndPath(target);
    FillPath(target);
    SelectObject(target, oldPen);
  }
}

void CLEDModule::DrawSingleRunStubs(HDC dc, CGraphic* graphic, float width, COLORREF colour,
                                    bool device) {
  CRealWnd window;
  if (!graphic || !DrawingWindowOn(*graphic, dc, window)) return;
  const double a = GetAngle();
  // A negative radius points backwards along the module. At angle 0 and Width 10, the entry stubs
  // run 10 units towards smaller x and the exit stubs 10 towards larger x.
  const FPOLAR back(a, -Width), ahead(a, Width);
  const FPOINT ends[4][2] = {{GetWireEntryPoint(true), GetWireEntryPoint(true) + back},
                             {GetWireExitPoint(true), GetWireExitPoint(true) + ahead},
                             {GetWireEntryPoint2(), GetWireEntryPoint2() + back},
                             {GetWireExitPoint2(), GetWireExitPoint2() + ahead}};
  // Device output uses a GDI pen of at least one whole pixel. The other branch keeps fractional
  // widths and positions and smooths the lines.
  if (device) {
    CTempPen pen(window.m_hDC, colour & 0xFFFFFF, PS_SOLID, std::max(1, static_cast<int>(width)));
    for (const auto& e : ends)
      window.DrawLine(CBaseGraphic::GetLayoutPoint(graphic, e[0]),
                      CBaseGraphic::GetLayoutPoint(graphic, e[1]));
    return;
  }
  Gdiplus::Graphics graphics(window.m_hDC);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  Gdiplus::Pen pen(Opaque(colour), width);
  for (const auto& e : ends) {
    const FPOINT p = window.RealToWindowF(CBaseGraphic::GetLayoutPoint(graphic, e[0]));
    const FPOINT q = window.RealToWindowF(CBaseGraphic::GetLayoutPoint(graphic, e[1]));
    graphics.DrawLine(&pen, p.x, p.y, q.x, q.y);
  }
}
