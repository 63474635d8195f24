// Stroke pens and stroke widths: the one pen factory through which every
// outline of the GDI drawing is stroked, the pen-style word it builds on,
// the order of a graphic's strokes and the stroking of its outline.
#include <algorithm>
#include <cmath>

#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusSolidBrush.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Dotted (PS_DOT) and dash-dot (PS_DASHDOT) strokes are drawn as a 1-pixel
// dotted pen whatever their width.
bool IsDottedStyle(DWORD style) { return (style & PS_STYLE_MASK) != PS_NULL && (style & 0x2); }

}  // namespace

// Index 0 is the main Stroke and 1 to 4 are Strokes[0] to Strokes[3]. The result is a reference,
// so a change made through it reaches the graphic.
STROKE& CGraphic::GetCurrentStrokeRecord() {
  if (CurrentStroke >= 1 && CurrentStroke <= 4) return Strokes[CurrentStroke - 1];
  return Stroke;
}

// An index outside 0 to 4 selects the main stroke: 5 becomes 0.
void CGraphic::SetCurrentStroke(int index) { CurrentStroke = index >= 0 && index <= 4 ? index : 0; }

// Builds the GDI style word from the current stroke. widthHint matters only for the pen type: 0
// and 1 leave it cosmetic, while 3, or the -1 passed by callers who want just the dash bits, makes
// it geometric. A stroke without colour gives PS_NULL, except in PF3_CVEDITMODE, where the answer
// is 0 before the colour is looked at.
DWORD CGraphic::GetPenStyle(int widthHint) {
  if (Flags3 & PF3_CVEDITMODE) return 0;
  const STROKE& stroke = GetCurrentStrokeRecord();
  if (!stroke.Color.IsSet()) return PS_NULL;
  DWORD style = (static_cast<DWORD>(stroke.Style) & PS_STYLE_MASK) |
                (static_cast<DWORD>(stroke.EndCap) & PS_ENDCAP_MASK) |
                (static_cast<DWORD>(stroke.Join) & PS_JOIN_MASK);
  if (widthHint != 0 && widthHint != 1) style |= PS_GEOMETRIC;
  return style;
}

// A width of 2 at scale 1.5 gives 3, or stays 2 when PF3_ABSSTROKEWIDTH is set.
float CGraphic::GetCurrentStrokeWidth() {
  const float width = GetCurrentStrokeRecord().Width;
  return (Flags3 & PF3_ABSSTROKEWIDTH) ? width : width * scale;
}

// 0 stands both for a zero width and for a graphic without a drawing window, where no conversion
// is possible.
float CGraphic::GetStrokeWidthDevice() {
  const CRealWnd* window = GetDrawingWindow(*this);
  if (!window || GetCurrentStrokeRecord().Width == 0) return 0;
  return window->RealToWindowLengthF(GetCurrentStrokeWidth());
}

int CGraphic::GetStrokeWidthPixels() {
  const CRealWnd* window = GetDrawingWindow(*this);
  if (!window || GetCurrentStrokeRecord().Width == 0) return 0;
  return static_cast<int>(window->RealToWindowLength(GetCurrentStrokeWidth()));
}

// Returns the pixels it was given, even when there is no window and nothing was stored.
int CGraphic::SetStrokeWidthPixels(int pixels) {
  const CRealWnd* window = GetDrawingWindow(*this);
  if (!window) return pixels;
  const float width = window->WindowToRealLength(static_cast<float>(pixels));
  // Only the record changes: the graphic is not updated on the screen.
  SetStrokeWidth(width, (Flags3 & PF3_ABSSTROKEWIDTH) != 0, false);
  return pixels;
}

// The main stroke is listed even without colour, so the list is never empty and callers must skip
// it themselves. The index kept with each entry is the one SetCurrentStroke takes.
int CGraphic::BuildStrokeList(std::vector<STROKELISTENTRY>& list) {
  list.clear();
  list.push_back(STROKELISTENTRY{Stroke, 0});
  for (int i = 0; i < 4; ++i)
    if (Strokes[i].Color.IsSet()) list.push_back(STROKELISTENTRY{Strokes[i], i + 1});
  // Widest first, so narrower strokes are painted on top and stay visible. Equal widths keep their
  // order: widths 2, 6 and 2 at indices 0, 1 and 2 come out as 1, 0, 2.
  std::stable_sort(list.begin(), list.end(),
                   [](const STROKELISTENTRY& a, const STROKELISTENTRY& b) {
                     return a.stroke.Width > b.stroke.Width;
                   });
  return static_cast<int>(list.size());
}

bool CGraphic::HasExtraStrokes() const {
  return std::any_of(std::begin(Strokes), std::end(Strokes),
                     [](const STROKE& s) { return s.Color.IsSet(); });
}

// Start with index -1 and pass the same variable again. With colour in Stroke and Strokes[2] only,
// the calls give 0, then 3, then false with index still 3.
bool CGraphic::NextStroke(int& index) const {
  for (int i = std::max(index + 1, 0); i <= 4; ++i) {
    const STROKE& s = i == 0 ? Stroke : Strokes[i - 1];
    if (s.Color.IsSet()) {
      index = i;
      return true;
    }
  }
  return false;
}

// Reads the main stroke whichever one is current. Joins other than bevel and miter count as round,
// 1.
int CGraphic::GetPSLineJoin() const {
  if (Stroke.Join == STROKE_JOIN_BEVEL) return 2;
  if (Stroke.Join == STROKE_JOIN_MITER) return 0;
  return 1;
}

int CGraphic::GetPSLineCap() const {
  if (Stroke.EndCap == STROKE_CAP_SQUARE) return 2;
  if (Stroke.EndCap == STROKE_CAP_FLAT) return 0;
  return 1;
}

// Codes other than 0 and 2 are stored as round, so 7 reads back as 1. The result is the stored
// join constant, not the code.
LONG CGraphic::SetPSLineJoin(int code) {
  Stroke.Join = code == 0 ? STROKE_JOIN_MITER : code == 2 ? STROKE_JOIN_BEVEL : STROKE_JOIN_ROUND;
  return Stroke.Join;
}

// The caller owns the pen and must delete it. Contour, clip path and dotted strokes are settled in
// that order by early returns, before the style argument is looked at. A style of -1 keeps the
// stroke's own dash style.
HPEN CreateStrokePen(CGraphic* graphic, int style, bool noContourPen) {
  if (!graphic) return nullptr;
  const DWORD s = graphic->GetPenStyle(-1);
  if (graphic->IsVisibleContourCutPath() && !noContourPen) return CreatePen(PS_DOT, 0, 0);
  if (graphic->HasActiveClipPath()) return CreatePen(PS_DOT, 1, kClipPathPenColor);
  const COLORREF colour = graphic->GetCurrentStrokeRecord().Color.ToCOLORREF() & 0x00FFFFFF;
  if (IsDottedStyle(s)) return CreatePen(PS_DOT, 1, colour);
  const int width = graphic->GetStrokePenWidth();
  // Asked again with the real width, because the -1 above always yields a geometric type, while a
  // width of 0 or 1 needs a cosmetic pen.
  DWORD p = graphic->GetPenStyle(width);
  // Only the dash bits are replaced. A dashed geometric pen with round caps asked for with style 0
  // becomes solid but keeps its type and caps.
  if (style >= 0) p = static_cast<DWORD>(style) | (p & ~PS_STYLE_MASK);
  TraceMsg("CreateStrokePen: width %d  color 0x%X", width, static_cast<unsigned>(colour));
  LOGBRUSH brush{BS_SOLID, colour, 0};
  // A cosmetic pen is one pixel wide: a zero stroke width draws a hairline.
  const DWORD penWidth = (p & PS_TYPE_MASK) == PS_GEOMETRIC ? static_cast<DWORD>(width) : 1u;
  return ExtCreatePen(p, penWidth, &brush, 0, nullptr);
}

Gdiplus::Pen* CreateGdiPlusPen(DWORD dashCode, float width, COLORREF colour) {
  const Gdiplus::SolidBrush brush(
      Gdiplus::Color(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  auto* pen = new Gdiplus::Pen(&brush, width);
  // GDI's PS_SOLID to PS_DASHDOTDOT and the GDI+ dash styles share the numbers 0 to 4, so the cast
  // is direct. A larger code leaves the pen's dash style unset.
  if (dashCode <= 4) pen->SetDashStyle(static_cast<Gdiplus::DashStyle>(dashCode));
  return pen;
}

// Works like CreateStrokePen but has no contour or clip path pens. The caller owns the result.
Gdiplus::Pen* CGraphic::CreateStrokePenGdiPlus(int style) {
  const DWORD s = GetPenStyle(-1);
  const COLORREF colour = GetCurrentStrokeRecord().Color.ToCOLORREF() & 0x00FFFFFF;
  if (IsDottedStyle(s)) return CreateGdiPlusPen(2, 1.0f, colour);
  const float width = GetStrokePenWidthF();
  // The cast drops the fraction for the type test only: 1.9 is tested as 1, yet the pen gets the
  // full 1.9.
  DWORD p = GetPenStyle(static_cast<int>(width));
  if (style >= 0) p = static_cast<DWORD>(style) | (p & ~PS_STYLE_MASK);
  return CreateGdiPlusPen(p, width, colour);
}

int CGraphic::StrokeGraphic(HDC dc, bool regenerate, DWORD, bool, bool strokeOpenLoops) {
  // The raster engines stroke their own device data; until they exist
  // every engine strokes through GDI.
  const DWORD s = GetPenStyle(-1);
  // A coloured stroke draws open and closed loops. Without colour only open loops are drawn, and
  // only if strokeOpenLoops asks for them; otherwise the method returns 0 and draws nothing.
  const bool closed = s != PS_NULL;
  if (!closed && !strokeOpenLoops) return 0;
  HPEN pen = CreateStrokePen(this, 0, true);
  HGDIOBJ old = SelectObject(dc, pen);
  BeginPath(dc);
  BuildDevicePath(dc, regenerate, nullptr, closed || strokeOpenLoops, closed);
  EndPath(dc);
  StrokePath(dc);
  // The old pen goes back first, since GDI does not delete a pen that is still selected.
  SelectObject(dc, old);
  DeleteObject(pen);
  if (IsVisibleContourCutPath()) {
    HPEN contour = CreateStrokePen(this, -1, false);
    const int rop = SetROP2(dc, R2_XORPEN);
    old = SelectObject(dc, contour);
    BeginPath(dc);
    // StrokePath has used up the first path, so it is built again, closed loops only. The nodes
    // were brought up to date by the first build and need no regeneration.
    BuildDevicePath(dc, false, nullptr, false, true);
    EndPath(dc);
    StrokePath(dc);
    SelectObject(dc, old);
    DeleteObject(contour);
    SetROP2(dc, rop);
  }
  return 1;
}

// StrokeGraphic returns 1 or 0, so the sum is the number of graphics stroked. Empty slots and
// items that are not graphics are passed over.
int CGraphic::StrokeGraphics(HDC dc, CGraphics& graphics) {
  int sum = 0;
  for (int i = 0; i < graphics.GetSize(); ++i)
    if (CBaseGraphic* item = graphics.GetAt(i))
      if (CGraphic* g = item->GetAsGraphic()) sum += g->StrokeGraphic(dc, false, 0, false, false);
  return sum;
}
