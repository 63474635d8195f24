// The wire between two modules drawn on a device context: anti-aliased on
// the screen, with GDI pens of whole pixels on printers and metafiles, and
// as interactive feedback.
#include <algorithm>

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDWire.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusGraphicsPath.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr COLORREF kFailedWire = RGB(220, 0, 0);
constexpr COLORREF kNoColourGiven = RGB(160, 160, 160);
constexpr COLORREF kEndOfMax = RGB(50, 50, 50);
constexpr COLORREF kFeedbackEndOfMax = RGB(0, 0, 200);
constexpr COLORREF kFeedbackFailed = RGB(200, 0, 0);
constexpr COLORREF kFeedbackCopyFailed = RGB(250, 0, 0);
// Stands in for width 0 on the anti-aliased path only; the GDI path turns 0 into whole pixels
// through WholePixels.
constexpr float kThinnest = 0.3f;
constexpr int kEndOfMaxWidth = 3;
constexpr DWORD kEndOfMaxDashes[2] = {6, 8};
constexpr int kHandleSize = 8;

// Works on a copy of the graphic's window, so putting the caller's context into it leaves the
// shown window's own one alone. A null dc keeps the context the window already has; the answer is
// false without a window or without a context, and callers then draw nothing.
bool WindowOn(const CGraphic& graphic, HDC dc, CRealWnd& out) {
  const CRealWnd* shown = GetDrawingWindow(graphic);
  if (!shown) return false;
  out = *shown;
  if (dc) out.m_hDC = dc;
  return out.m_hDC != nullptr;
}

// The curve in layout units, through the graphic's whole mapping.
BEZ ToLayout(const CGraphic* graphic, const BEZ& b) {
  BEZ out = b;
  out.p0 = CBaseGraphic::GetLayoutPoint(graphic, b.p0);
  out.p1 = CBaseGraphic::GetLayoutPoint(graphic, b.p1);
  out.p2 = CBaseGraphic::GetLayoutPoint(graphic, b.p2);
  out.p3 = CBaseGraphic::GetLayoutPoint(graphic, b.p3);
  return out;
}

// The fraction is cut off, not rounded: 2.9 gives 2, and 0.4 would give 0 but is raised to 1. Only
// a width of exactly 0 takes whenZero.
int WholePixels(float width, int whenZero) {
  return width == 0 ? whenZero : std::max(1, static_cast<int>(width));
}

// A straight line in a geometric pen of width 3, dashes 6 on and 8 off.
void DashedLine(CRealWnd& window, const CGraphic* graphic, const FPOINT& a, const FPOINT& b) {
  LOGBRUSH brush{BS_SOLID, kEndOfMax, 0};
  // CreatePen draws dashes only at width 1, so this width needs an extended pen with its own dash
  // lengths. Flat caps keep the gaps at 8; round or square ones would add 1.5 at each dash end and
  // leave 5.
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, kEndOfMaxWidth, &brush, 2,
                          kEndOfMaxDashes);
  HGDIOBJ old = SelectObject(window.m_hDC, pen);
  window.DrawLine(CBaseGraphic::GetLayoutPoint(graphic, a),
                  CBaseGraphic::GetLayoutPoint(graphic, b));
  // The old pen goes back first, because GDI does not delete a pen that is still selected into a
  // context.
  SelectObject(window.m_hDC, old);
  DeleteObject(pen);
}

// The wire's end: the end of its second half when it has one.
FPOINT WireEnd(const BEZ& first, const BEZ& second, bool twoPart) {
  return twoPart ? second.p3 : first.p3;
}

bool SamePoints(const BEZ& a, const BEZ& b) {
  return a.p0 == b.p0 && a.p1 == b.p1 && a.p2 == b.p2 && a.p3 == b.p3;
}

// The second wire lies on the first: the same curves, halves and state.
bool SameCurves(const BEZ& a, const BEZ& b, const BEZ& a2, const BEZ& b2, bool halvesDiffer,
                bool stateDiffers) {
  return !halvesDiffer && !stateDiffers && SamePoints(a, b) && SamePoints(a2, b2);
}

// The ends must differ, and p2 and p3 must not both have x 0. A record that was never calculated
// has every point at (0, 0) and already falls at the first test.
bool NonDegenerate(const BEZ& b) { return b.p0 != b.p3 && (b.p2.x != 0 || b.p3.x != 0); }

// One wire (curves a and b, the second half when twoPart) as Draw and
// Draw2 draw it; second marks the second wire's differences.
void DrawOneWire(HDC dc, CGraphic* graphic, const BEZ& a, const BEZ& b, bool twoPart, bool failed,
                 bool endOfMax, float width, const COLORREF* colour, bool device, bool second) {
  CRealWnd window;
  if (!graphic || !WindowOn(*graphic, dc, window)) return;
  // Tested before failed, so a wire with both marks gets the dashed line. It also comes before the
  // device test, so this line reaches printers and metafiles even while
  // Globals.IncludeWiresInMetaFiles is off.
  if (endOfMax) {
    DashedLine(window, graphic, a.p0, WireEnd(a, b, twoPart));
    return;
  }
  const float screenWidth = width == 0 ? kThinnest : width;
  // Only curve a is drawn here, even when twoPart is set, and the caller's colour gives way to the
  // red.
  if (failed) {
    if (!device) {
      LEDWIRE::DrawCurveAA(window.m_hDC, graphic, a, screenWidth, kFailedWire);
    } else if (Globals.IncludeWiresInMetaFiles) {
      // On a device the second wire is 2 pixels wide whatever the width; the first follows the
      // width, with 1 pixel for 0.
      ToLayout(graphic, a)
          .Draw(&window, false, second ? 2 : WholePixels(width, 1), kFailedWire, PS_SOLID, true,
                false);
    }
    return;
  }
  // The mask clears the top byte of the COLORREF, which holds no colour channel, and leaves plain
  // red, green and blue.
  const COLORREF c = (colour ? *colour : kNoColourGiven) & 0xFFFFFF;
  if (!device) {
    LEDWIRE::DrawCurveAA(window.m_hDC, graphic, a, screenWidth, c);
    if (twoPart) LEDWIRE::DrawCurveAA(window.m_hDC, graphic, b, screenWidth, c);
    return;
  }
  if (!Globals.IncludeWiresInMetaFiles) return;
  // The first wire is stroked as a path, the second drawn as plain curves.
  const int pixels = WholePixels(width, 1);
  ToLayout(graphic, a).Draw(&window, false, pixels, c, PS_SOLID, true, !second);
  if (twoPart) ToLayout(graphic, b).Draw(&window, false, pixels, c, PS_SOLID, true, !second);
}

}  // namespace

// Whether a second wire exists is judged from the stored curves alone, as no module is at hand
// here. Equal points are not enough to drop it: with TwoPart1 0 and TwoPart2 1 it is still drawn.
void LEDWIRE::Draw(HDC dc, CGraphic* graphic, float width, const COLORREF* colour,
                   bool device) const {
  DrawOneWire(dc, graphic, Bez[0], Bez[1], TwoPart1 != 0, Failed1 != 0, IsEndOfMax(), width, colour,
              device, false);
  // A second wire on the first one's points (a drawing without a second
  // conductor of its own) would only draw the same curves again.
  if (NonDegenerate(Bez[2]) &&
      !SameCurves(Bez[2], Bez[0], Bez[3], Bez[1], TwoPart2 != TwoPart1, Failed2 != Failed1))
    Draw2(dc, graphic, width, colour, device);
}

// Makes none of the tests by which Draw leaves the second wire out, so a direct caller gets
// whatever Bez[2] and Bez[3] hold.
void LEDWIRE::Draw2(HDC dc, CGraphic* graphic, float width, const COLORREF* colour,
                    bool device) const {
  DrawOneWire(dc, graphic, Bez[2], Bez[3], TwoPart2 != 0, Failed2 != 0, IsEndOfMax(), width, colour,
              device, true);
}

void LEDWIRE::DrawCurveAA(HDC dc, CGraphic* graphic, const BEZ& curve, float width,
                          COLORREF colour) {
  CRealWnd window;
  if (!graphic || !WindowOn(*graphic, dc, window)) return;
  // Two mappings follow each other, graphic units to layout units and then layout units to window
  // pixels. The pixels stay fractional for the anti-aliasing, while the pen width is passed on
  // unmapped and so does not grow with the curve.
  const BEZ mapped = ToLayout(graphic, curve);
  const FPOINT p[4] = {window.RealToWindowF(mapped.p0), window.RealToWindowF(mapped.p1),
                       window.RealToWindowF(mapped.p2), window.RealToWindowF(mapped.p3)};
  Gdiplus::Graphics graphics(window.m_hDC);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  Gdiplus::Pen pen(Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)),
                   width);
  pen.SetMiterLimit(3.0f);
  pen.SetLineJoin(Gdiplus::LineJoinRound);
  Gdiplus::GraphicsPath path;
  path.AddBezier(Gdiplus::PointF(p[0].x, p[0].y), Gdiplus::PointF(p[1].x, p[1].y),
                 Gdiplus::PointF(p[2].x, p[2].y), Gdiplus::PointF(p[3].x, p[3].y));
  graphics.DrawPath(&pen, &path);
}

void LEDWIRE::DrawFeedback(HDC dc, CGraphic* graphic, bool handles) const {
  CRealWnd window;
  if (!graphic || !WindowOn(*graphic, dc, window)) return;
  HDC target = window.m_hDC;
  // This branch and the failed one set no raster operation; they draw with the one the context
  // already has. Only the fitted curves below switch to not-XOR themselves.
  if (IsEndOfMax()) {
    HPEN pen = CreatePen(PS_DOT, 1, kFeedbackEndOfMax);
    HGDIOBJ old = SelectObject(target, pen);
    window.DrawLine(CBaseGraphic::GetLayoutPoint(graphic, Bez[0].p0),
                    CBaseGraphic::GetLayoutPoint(graphic, Bez[0].p3));
    SelectObject(target, old);
    DeleteObject(pen);
    return;
  }
  if (!Failed1) {
    // Not-XOR with a black pen inverts what is there, so a second identical call takes the curves
    // off again: a byte 0xF0 becomes 0x0F and then 0xF0. The record, the mapping and handles must
    // therefore stay the same between the two calls.
    const int old = SetROP2(target, R2_NOTXORPEN);
    for (int i = 0; i < (TwoPart1 ? 2 : 1); ++i) {
      const BEZ mapped = ToLayout(graphic, Bez[i]);
      mapped.Draw(&window, false, 1, RGB(0, 0, 0), PS_SOLID, true, false);
      if (handles) {
        // DSTINVERT inverts the square as well, so the marks vanish with the curve on the second
        // call. Only the inner control points are marked, not the ends.
        window.PatBltSquare(mapped.p1, kHandleSize, DSTINVERT, false);
        window.PatBltSquare(mapped.p2, kHandleSize, DSTINVERT, false);
      }
    }
    // The caller's raster operation is put back, or its later drawing on this context would go on
    // in not-XOR.
    SetROP2(target, old);
    return;
  }
  ToLayout(graphic, Bez[0]).Draw(&window, false, 1, kFeedbackFailed, PS_SOLID, true, false);
}

// The raster operation is left to the caller, who must set it beforehand; DrawFeedback picks its
// own for the fitted curves.
void LEDWIRE::DrawFeedbackCopy(HDC dc, CGraphic* graphic) const {
  CRealWnd window;
  if (!graphic || !WindowOn(*graphic, dc, window)) return;
  HDC target = window.m_hDC;
  if (IsEndOfMax() || Failed1) {
    // The end of a maximum stretch wins over a failed wire when both are set. The width stays 1
    // because CreatePen gives solid lines for dotted or dashed styles when they are wider.
    HPEN pen = IsEndOfMax() ? CreatePen(PS_DOT, 1, kFeedbackEndOfMax)
                            : CreatePen(PS_DASH, 1, kFeedbackCopyFailed);
    HGDIOBJ old = SelectObject(target, pen);
    window.DrawLine(CBaseGraphic::GetLayoutPoint(graphic, Bez[0].p0),
                    CBaseGraphic::GetLayoutPoint(graphic, Bez[0].p3));
    SelectObject(target, old);
    DeleteObject(pen);
    return;
  }
  for (int i = 0; i < (TwoPart1 ? 2 : 1); ++i)
    ToLayout(graphic, Bez[i]).Draw(&window, false, 1, RGB(0, 0, 0), PS_SOLID, true, false);
}
