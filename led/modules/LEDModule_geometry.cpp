// The body of a placed module: its placement, its outline (a circle for a
// round module, a rectangle for a rectangular one), its four sides and
// bounds, the overlap and containment tests that placement asks, and the
// marks it draws on the editor window.
#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/RectTests.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/circle.h"
#include "geometry/device/RealWnd.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/runs/LEDRun.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "render/partdraw.h"

namespace {

constexpr double kThirdTurn = 2.0943951026666667;
// The start element of a coloured outline, and of one fed by a power
// supply (which carries the supply's assignment value).
constexpr DWORD kColouredStart = VT_START | VT_NEWCOLOR;
constexpr DWORD kPoweredStart = 0x2080001;
constexpr DWORD kOpaque = 0xFF000000;
// The halo's colour.
constexpr DWORD kHaloColour = 0xC8C8C8;
// The side of the marks drawn for a module with a drawing, in pixels.
constexpr int kMarkSize = 8;
// The editor's view flag of drawing in colour, and the body's colour
// otherwise.
constexpr WORD kViewInColour = 0x2;
constexpr COLORREF kWhiteBody = 0xFFFFFF;
// The outline of a module fed by a power supply, when asked: pure red.
constexpr COLORREF kPoweredOutline = 255;

// The start element of a body outline at the point: the power supply's
// colour and assignment value when the module is fed, else the given
// colour.
VEC StartElement(const CLEDModule& m, const FPOINT& at, DWORD colour) {
  VEC start;
  start.end = at;
  if (m.PowerSupply.IsSet()) {
    start.flags = kPoweredStart;
    start.aux.x = static_cast<float>(m.PowerSupply.PlacementIndex);
    start.SetColor(m.PowerSupply.Color | kOpaque);
  } else {
    start.flags = kColouredStart;
    start.SetColor(colour);
  }
  return start;
}

// The closed loop C0, C1, C2, C3, C0 behind the start element.
void AppendBody(VECARRAY& outline, const VEC& start, const FPOINT corners[4]) {
  outline.Add(start);
  for (int i = 1; i <= 4; ++i) {
    const FPOINT& p = corners[i % 4];
    outline.Add(VEC(i == 4 ? VT_LINE | VT_END : VT_LINE, p.x, p.y));
  }
}

void SidesFromCorners(const FPOINT corners[4], LINESEG sides[4]) {
  for (int i = 0; i < 4; ++i) sides[i].InitPoints(corners[i], corners[(i + 1) % 4]);
}

bool AnySidesCross(const LINESEG a[4], const LINESEG b[4]) {
  FPOINT crossing;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (IntersectSegments(a[i].start, a[i].end, b[j].start, b[j].end, crossing)) return true;
  return false;
}

bool HasBody(const CLEDModule& m) { return m.Length > 0 && m.Width > 0; }

// The body's sides and bounds in the module's own coordinates. Drawing
// rewrites `Sides` and `DrawnBounds` where the module shows on the layout,
// but never the outline, so the last rectangle of the outline (the body, or
// the halo after it) is the placed body whatever was drawn last; without a
// rectangular outline the body is taken from the record's size.
void BodyInModuleUnits(const CLEDModule& m, LINESEG sides[4], FRECT& bounds) {
  FPOINT corners[4];
  const int n = m.Outline.GetCount();
  bool fromOutline =
      n >= 5 && (m.Outline[n - 5].flags & VT_START) && (m.Outline[n - 1].flags & VT_END);
  for (int i = n - 4; fromOutline && i < n; ++i) fromOutline = m.Outline[i].IsLine();
  if (fromOutline) {
    for (int i = 0; i < 4; ++i) corners[i] = m.Outline[n - 5 + i].end;
  } else {
    m.GetScaledCorners(1, 1, corners);
  }
  SidesFromCorners(corners, sides);
  bounds.InitLBRT(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
  for (const FPOINT& c : corners) bounds.AddPoint(c);
}

}  // namespace

void CLEDModule::BuildCorners(FPOINT centre, double angle, float length, float width,
                              FPOINT corners[4]) {
  const FPOINT back = centre.PlusPolar(FPOLAR(AddAngles(angle, kPi), length / 2));
  corners[0] = back.PlusPolar(FPOLAR(AddAngles(angle, -kHalfPi), width / 2));
  corners[1] = corners[0].PlusPolar(FPOLAR(AddAngles(angle, kHalfPi), width));
  corners[2] = corners[1].PlusPolar(FPOLAR(angle, length));
  corners[3] = corners[2].PlusPolar(FPOLAR(AddAngles(angle, -kHalfPi), width));
}

void CLEDModule::SetPlacement(FPOINT pos, float scale, double forwardAngle, float posOnRun,
                              const double* addAngle) {
  x = pos.x;
  y = pos.y;
  forward_angle = forwardAngle;
  if (addAngle) forward_angle = AddAngles(forward_angle, *addAngle);
  pos_on_run = posOnRun;
  if (flags & LED_MOD_CIR)
    BuildRoundOutline(pos, scale);
  else if (flags & LED_MOD_RECT)
    BuildRectOutline(pos, scale, GetAngle(), true);
  UpdateBounds();
}

void CLEDModule::UpdateGeometry(float scale) {
  Outline = VECARRAY();
  BuildRectOutline(GetCenter(), scale, GetAngle(), true);
  UpdateBounds();
  DrawnWindowPos.x = LEDMODULE_NOT_DRAWN;
  DrawnPoint.x = static_cast<float>(LEDMODULE_NOT_DRAWN);
  InvalidateCaches();
}

void CLEDModule::BuildRoundOutline(FPOINT centre, float scale) {
  Outline = VECARRAY();
  if (!HasBody(*this) || scale == 0) return;
  const float r = Length / 2 / scale;
  Outline.Add(VEC(VT_START, centre.x + r, centre.y));
  const CIRCLE circle(centre, r);
  for (int k = 0; k < 3; ++k) {
    ARC arc;
    arc.InitFromCircle(circle, k * kThirdTurn, (k + 1) * kThirdTurn, kThirdTurn);
    VEC element;
    element.SetFromArc(arc);
    if (k == 2) element.flags |= VT_END;
    Outline.Add(element);
  }
}

void CLEDModule::BuildRectOutline(FPOINT pos, float scale, double angle, bool withOutline) {
  Outline = VECARRAY();
  if (!HasBody(*this) || scale == 0) {
    for (LINESEG& side : Sides) side.InitPoints(pos, pos);
    return;
  }
  FPOINT corners[4];
  BuildCorners(pos, angle, Length / scale, Width / scale, corners);
  if (withOutline) AppendBody(Outline, StartElement(*this, corners[0], Color | kOpaque), corners);
  SidesFromCorners(corners, Sides);
}

void CLEDModule::GetScaledEdges(float scale, float fx, float fy, LINESEG out[4]) const {
  FPOINT corners[4];
  BuildCorners(GetCenter(), GetAngle(), Length * fx / scale, Width * fy / scale, corners);
  SidesFromCorners(corners, out);
}

bool CLEDModule::Overlaps(const CLEDModule& other, float fx, float fy) const {
  // A body of no size has no sides to cross.
  if (!HasBody(*this) || !HasBody(other)) return false;
  if (fx != 1 || fy != 1) {
    LINESEG mine[4], theirs[4];
    GetScaledEdges(1, fx, fy, mine);
    other.GetScaledEdges(1, fx, fy, theirs);
    return AnySidesCross(mine, theirs);
  }
  LINESEG mine[4], theirs[4];
  FRECT myBounds, theirBounds;
  BodyInModuleUnits(*this, mine, myBounds);
  BodyInModuleUnits(other, theirs, theirBounds);
  if (!FRECT_Overlaps(myBounds, theirBounds)) return false;
  return AnySidesCross(mine, theirs);
}

bool CLEDModule::GetScaledCorners(float fx, float fy, FPOINT corners[4]) const {
  if (!HasBody(*this)) return false;
  BuildCorners(GetCenter(), GetAngle(), Length * fx, Width * fy, corners);
  return true;
}

bool CLEDModule::QuadContainsPoint(const FPOINT corners[4], float px, float py) {
  bool inside = false;
  for (int i = 0, j = 3; i < 4; j = i++) {
    const FPOINT& a = corners[i];
    const FPOINT& b = corners[j];
    if (((a.y <= py && py < b.y) || (b.y <= py && py < a.y)) &&
        px < a.x + (b.x - a.x) * (py - a.y) / (b.y - a.y))
      inside = !inside;
  }
  return inside;
}

bool CLEDModule::ContainsPoint(float px, float py, float fx, float fy) const {
  FPOINT corners[4];
  return GetScaledCorners(fx, fy, corners) && QuadContainsPoint(corners, px, py);
}

FRECT CLEDModule::GetLayoutExtent(const CGraphic* graphic) const {
  const FPOINT c = CBaseGraphic::GetLayoutPoint(graphic, GetCenter());
  FRECT r;
  r.InitLBRT(c.x - DrawnMargins[0], c.y - DrawnMargins[3], c.x + DrawnMargins[2],
             c.y + DrawnMargins[1]);
  return r;
}

void CLEDModule::InvalidateCaches() {
  Wire[LEDMODULE_WIRE_VALID] = 0;
  DrawnForwardAngle = LEDMODULE_STALE_ANGLE;
}

bool CLEDModule::GetDrawing() const { return ModuleDrawing && ModuleDrawing->HasDistinctWirePoints(); }

namespace {

// Black squares at the back and front points of a module with a drawing.
void DrawEndSquares(const CLEDModule& m, const CGraphic& graphic) {
  const CRealWnd* shown = GetDrawingWindow(graphic);
  if (!shown) return;
  CRealWnd window = *shown;
  window.PatBltSquare(CBaseGraphic::GetLayoutPoint(&graphic, m.GetBackPoint()), kMarkSize,
                      BLACKNESS, false);
  window.PatBltSquare(CBaseGraphic::GetLayoutPoint(&graphic, m.GetFrontPoint()), kMarkSize,
                      BLACKNESS, false);
}

}  // namespace

void CLEDModule::DrawMarks(CGraphic* graphic) {
  if (!graphic) return;
  const float scale = graphic->scale;
  if (Outline.GetCount() == 0) UpdateGeometry(scale);
  if (GetDrawing()) {
    DrawEndSquares(*this, *graphic);
    return;
  }
  for (int i = 1; i < Outline.GetCount(); ++i)
    graphic->DrawVecXOR(&Outline[i], &Outline[i - 1], nullptr);
}

bool CLEDModule::HitTestOutline(const FPOINT& p, int* index, float tolerance, float* distance,
                                float limit) {
  if (Outline.GetCount() == 0) UpdateGeometry(1.0f);
  float best = 10000000.0f;
  int found = -1;
  for (int i = 1; i < Outline.GetCount(); ++i) {
    float d = 0;
    if (!Outline[i].DistanceWithin(p, tolerance, &Outline[i - 1], &d)) continue;
    if (d < best && d < limit) {
      best = d;
      found = i;
    }
  }
  if (index) *index = found;
  if (found >= 0 && distance) *distance = best;
  return found >= 0;
}

void CLEDModule::DrawOutlinePen(CGraphic* graphic, COLORREF colour, int penStyle, int penWidth,
                                int elementOption, bool markPowered) {
  if (!graphic) return;
  if (GetDrawing()) {
    DrawEndSquares(*this, *graphic);
    return;
  }
  if (markPowered && PowerSupply.IsSet()) colour = kPoweredOutline;
  if (Outline.GetCount() == 0) UpdateGeometry(graphic->scale);
  const CRealWnd* shown = GetDrawingWindow(*graphic);
  if (!shown || !shown->GetDeviceContext()) return;
  CRealWnd window = *shown;
  HDC dc = window.GetDeviceContext();
  HPEN pen = CreatePen(penStyle, penWidth, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  for (int i = 1; i < Outline.GetCount(); ++i) {
    // Each element with the one before it: the pen starts at its end.
    FPOINT start = Outline[i - 1].end;
    const VEC from(VT_START, start.x, start.y);
    from.Draw(&window, start, graphic, 0, nullptr, false);
    Outline[i].DrawWithROP(&window, start, graphic, elementOption, nullptr, R2_COPYPEN);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

bool CLEDModule::HasLayoutPosMoved(const CGraphic* graphic) const {
  return CBaseGraphic::GetLayoutPoint(graphic, GetCenter()) != DrawnPoint;
}

bool CLEDModule::GetWirePointsInLayout(const CGraphic* graphic, FPOINT out[2]) {
  if (Outline.GetCount() == 0) UpdateGeometry(graphic ? graphic->scale : 1.0f);
  if (Outline.GetCount() < 4) return false;
  out[0] = CBaseGraphic::GetLayoutPoint(graphic, GetWireExitPoint(true));
  out[1] = CBaseGraphic::GetLayoutPoint(graphic, GetWireEntryPoint(true));
  return true;
}

void CLEDModule::DrawOutline(CRealWnd* window, COLORREF colour, int penStyle) {
  if (!window || !window->GetDeviceContext()) return;
  if (Outline.GetCount() == 0) UpdateGeometry(1.0f);
  HDC dc = window->GetDeviceContext();
  HPEN pen = CreatePen(penStyle, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  for (int i = 1; i < Outline.GetCount(); ++i) window->DrawLine(Outline[i - 1].end, Outline[i].end);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void CLEDModule::FillBody(const CGraphic* graphic, float scale) {
  if (!graphic || scale == 0) return;
  const FPOINT centre = CBaseGraphic::GetLayoutPoint(graphic, GetCenter());
  FPOINT corners[4];
  BuildCorners(centre, GetAngle(), Length / scale, Width / scale, corners);
  SidesFromCorners(corners, Sides);
  const CRealWnd* shown = GetDrawingWindow(*graphic);
  if (!shown) return;
  CRealWnd window = *shown;
  window.FillPolygon(corners, 4, (window.m_ViewFlags & kViewInColour) ? Color : kWhiteBody);
}

void CLEDModule::DrawBody(const CGraphic* graphic, float factor) {
  if (!graphic || !(factor > 0)) return;
  FillBody(graphic, (graphic->scale != 0 ? graphic->scale : 1.0f) / factor);
}

void CLEDModule::DrawDirectionLine(const CGraphic* graphic, float factor) {
  const CRealWnd* shown = graphic ? GetDrawingWindow(*graphic) : nullptr;
  if (!shown) return;
  CRealWnd window = *shown;
  const FPOINT from = GetCenter();
  window.DrawLinePen(
      CBaseGraphic::GetLayoutPoint(graphic, from),
      CBaseGraphic::GetLayoutPoint(graphic, from.PlusPolar(FPOLAR(forward_angle, factor * Length))),
      Color, PS_SOLID, 1, R2_COPYPEN);
}

void CLEDModule::AppendOutlineTo(VECLIST& list) {
  SourceVecCount = list.GetCount();
  SourceLoopCount = list.CountParts();
  for (int i = 0; i < Outline.GetCount(); ++i) list.AddVec(Outline[i]);
}
