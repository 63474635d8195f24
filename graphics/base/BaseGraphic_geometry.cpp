// Where a graphic is on the page: the mapping between its own units and
// layout units, its bounds of every kind, its named points, the moves and
// setters built on them, scaling to a size, rotation about a point and the
// pick tests.
#include <algorithm>
#include <cmath>

#include "geometry/curves/Angles.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/RectOps.h"

namespace {

FRECT EmptyRect() { return FRECT(); }

// The box around the four corners of a rectangle after the graphic's slant
// and rotation.
FRECT RotatedBox(const CBaseGraphic& g, const FRECT& b) {
  // The corners have to be turned one by one, because after a rotation any of them can be the
  // outermost. Taking the minimum and maximum of all four also puts the edges in order when the
  // incoming rectangle has left and right swapped.
  const FPOINT c[4] = {g.RotatePoint(FPOINT(b.left, b.bottom)),
                       g.RotatePoint(FPOINT(b.left, b.top)), g.RotatePoint(FPOINT(b.right, b.top)),
                       g.RotatePoint(FPOINT(b.right, b.bottom))};
  FRECT r;
  r.left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
  r.right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  r.bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
  r.top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return r;
}

// The base-bounds steps over any own rectangle: scale, origin, stretch.
FRECT PlaceRect(const CBaseGraphic& g, const FRECT& own) {
  // Height takes only `scale`, while width takes `scale` and `xScale`. With Org.x 10, scale 2 and
  // xScale 0.5, an own left of 3 goes to 16 and then to 13. A negative xScale leaves left greater
  // than right, so the result is not always ordered.
  FRECT r;
  r.left = own.left * g.scale + g.Org.x;
  r.right = own.right * g.scale + g.Org.x;
  r.top = own.top * g.scale + g.Org.y;
  r.bottom = own.bottom * g.scale + g.Org.y;
  r.left = g.Org.x + (r.left - g.Org.x) * g.xScale;
  r.right = g.Org.x + (r.right - g.Org.x) * g.xScale;
  return r;
}

float MidX(const FRECT& r) { return (r.left + r.right) / 2; }
float MidY(const FRECT& r) { return (r.top + r.bottom) / 2; }

}  // namespace

// Expects a point that already has `scale` and Org applied, since neither is added here. The
// stretch has to come first, while the graphic's width still lies along the x axis; after a
// rotation it would stretch the wrong direction.
void CBaseGraphic::ApplyTransform(FPOINT& p) const {
  if (xScale != 1) p.x = Org.x + (p.x - Org.x) * xScale;
  if (Italic != 0) p.ShearX(Org, Italic);
  if (Shear != 0) p.ShearY(Org, Shear);
  if (Rotation != 0) p.RotateAround(Org, Rotation);
}

void CBaseGraphic::MapLayoutToLocal(FPOINT& p) const {
  // A zero factor has no inverse; the point stays rather than becoming
  // infinite.
  if (scale == 0 || xScale == 0) return;
  // Rotation went on last in ApplyTransform, so it comes off first.
  if (Rotation != 0) p.RotateAround(Org, -Rotation);
  if (Italic != 0) p.ShearX(Org, -Italic);
  if (Shear != 0) p.ShearY(Org, -Shear);
  // Takes the stretch off around Org, then removes Org and `scale`. Without slant or rotation,
  // Org.x 10, scale 2 and xScale 0.5 bring 13 back to 16 and then to 3, the reverse of PlaceRect.
  p.x = Org.x + (p.x - Org.x) / xScale;
  p.x = (p.x - Org.x) / scale;
  p.y = (p.y - Org.y) / scale;
}

FPOINT CBaseGraphic::LayoutToLocal(const FPOINT& point) const {
  FPOINT p = point;
  MapLayoutToLocal(p);
  return p;
}

// The sides come from Actual, but the height runs from 0 to Size.cy, so the frame does not depend
// on the top and bottom stored in Actual.
FRECT CBaseGraphic::GetTextBaseBounds() const {
  FRECT own;
  own.left = Actual.left;
  own.top = Size.cy;
  own.right = Actual.right;
  own.bottom = 0;
  return PlaceRect(*this, own);
}

const FRECT& CBaseGraphic::GetTextRotatedBounds() const {
  // One result per thread serves every graphic, so the next call on the same thread overwrites
  // what an earlier reference shows. Copy the value to keep it or to compare two graphics.
  thread_local FRECT result;
  result = RotatedBox(*this, GetTextBaseBounds());
  return result;
}

// For callers that need left <= right and bottom <= top: a mirrored graphic with left 5 and right
// 2 comes back as 2 to 5. Null gives a default FRECT.
FRECT CBaseGraphic::GetBaseBoundsNormalized(const CBaseGraphic* graphic) {
  if (!graphic) return EmptyRect();
  const FRECT b = graphic->GetBaseBounds();
  FRECT r;
  r.InitLBRT(std::min(b.left, b.right), std::min(b.bottom, b.top), std::max(b.left, b.right),
             std::max(b.bottom, b.top));
  return r;
}

// Height over width, so 4 wide by 2 high gives 0.5. Zero width gives 0 instead of a division by
// zero.
float CBaseGraphic::GetAspect() const {
  const float w = GetWidth();
  return w == 0 ? 0.0f : GetHeight() / w;
}

// The `px` and `py` arguments are expressions on the local `b`, so that name must stay. Each
// generated method has its own thread-local result: two different anchors can be held together,
// but the same anchor of a second graphic overwrites the first.
#define LUMAFORM_ANCHOR(name, bounds, px, py) \
  const FPOINT& CBaseGraphic::name() const {  \
    thread_local FPOINT result;               \
    const FRECT b = bounds;                   \
    result = RotatePoint(FPOINT((px), (py))); \
    return result;                            \
  }

LUMAFORM_ANCHOR(GetAnchorLL, GetBaseBounds(), b.left, b.bottom)
LUMAFORM_ANCHOR(GetAnchorUL, GetBaseBounds(), b.left, b.top)
LUMAFORM_ANCHOR(GetAnchorUR, GetBaseBounds(), b.right, b.top)
LUMAFORM_ANCHOR(GetAnchorLR, GetBaseBounds(), b.right, b.bottom)
LUMAFORM_ANCHOR(GetAnchorML, GetBaseBounds(), b.left, MidY(b))
LUMAFORM_ANCHOR(GetAnchorMR, GetBaseBounds(), b.right, MidY(b))
LUMAFORM_ANCHOR(GetAnchorUM, GetBaseBounds(), MidX(b), b.top)
LUMAFORM_ANCHOR(GetAnchorLM, GetBaseBounds(), MidX(b), b.bottom)
LUMAFORM_ANCHOR(GetAnchorMM, GetBaseBounds(), MidX(b), MidY(b))
LUMAFORM_ANCHOR(GetTextAnchorLL, GetTextBaseBounds(), b.left, b.bottom)
LUMAFORM_ANCHOR(GetTextAnchorLR, GetTextBaseBounds(), b.right, b.bottom)
LUMAFORM_ANCHOR(GetTextAnchorLM, GetTextBaseBounds(), MidX(b), b.bottom)

#undef LUMAFORM_ANCHOR

FPOINT CBaseGraphic::GetCenter(bool refresh) {
  // Only a part is recalculated; for anything else `refresh` has no effect.
  if (refresh)
    if (CGraphic* part = GetAsPart()) part->RecalcBoundsAndOrigin(0, 1, nullptr);
  return GetCenterPoint();
}

FPOINT CBaseGraphic::GetTrueCenter() {
  FRECT r;
  CalcTrueBounds(r, 0, 0, 0, 0);
  return FPOINT(MidX(r), MidY(r));
}

// This is the corner of the upright box around the rotated graphic, which can lie off the graphic
// itself, unlike GetAnchorLL, which turns with it.
FPOINT CBaseGraphic::GetBoundsLowerLeft() const {
  const FRECT r = GetRotatedBounds();
  return FPOINT(r.left, r.bottom);
}

// Clockwise from the lower left, in the same numbering GetAnchorPoint uses for 0 to 7. The caller
// supplies room for eight points.
void CBaseGraphic::GetFramePoints(FPOINT out[8]) const {
  out[0] = GetAnchorLL();
  out[1] = GetAnchorML();
  out[2] = GetAnchorUL();
  out[3] = GetAnchorUM();
  out[4] = GetAnchorUR();
  out[5] = GetAnchorMR();
  out[6] = GetAnchorLR();
  out[7] = GetAnchorLM();
}

// Text parts differ only along the bottom edge, where the text bounds replace the base bounds.
// Index 0 and any value outside 1 to 8 fall to the lower left.
FPOINT CBaseGraphic::GetAnchorPoint() const {
  const bool text = IsTextPart(this, true);
  switch (GetAnchorIndex()) {
    case 1:
      return GetAnchorML();
    case 2:
      return GetAnchorUL();
    case 3:
      return GetAnchorUM();
    case 4:
      return GetAnchorUR();
    case 5:
      return GetAnchorMR();
    case 6:
      return text ? GetTextAnchorLR() : GetAnchorLR();
    case 7:
      return text ? GetTextAnchorLM() : GetAnchorLM();
    case 8:
      return GetAnchorMM();
    default:
      return text ? GetTextAnchorLL() : GetAnchorLL();
  }
}

// Returns the offset applied, not the new position: from a bottom left of (2, 3), a move to (5, 3)
// returns (3, 0).
FPOINT CBaseGraphic::MoveTo(float x, float y) {
  const FPOINT from = GetBottomLeft();
  const FPOINT d(x - from.x, y - from.y);
  Translate(d.x, d.y, 0);
  NotifyOwnerEditor(1);
  return d;
}

void CBaseGraphic::MoveTopLeftTo(float x, float y) {
  const FPOINT from = GetTopLeft();
  Translate(x - from.x, y - from.y, 0);
  NotifyOwnerEditor(1);
}

void CBaseGraphic::MoveBottomRightTo(float x, float y) {
  const FPOINT from = GetBottomRight();
  Translate(x - from.x, y - from.y, 0);
  NotifyOwnerEditor(1);
}

void CBaseGraphic::MoveBoundsLLTo(float x, float y) {
  const FPOINT from = GetBoundsLowerLeft();
  Translate(x - from.x, y - from.y, 0);
  NotifyOwnerEditor(1);
}

void CBaseGraphic::MoveCenterTo(const FPOINT& point, bool refresh) {
  const FPOINT from = GetCenter(refresh);
  Translate(point.x - from.x, point.y - from.y, 0);
  NotifyOwnerEditor(1);
}

void CBaseGraphic::MoveTrueCenterTo(const FPOINT& point) {
  const FPOINT from = GetTrueCenter();
  Translate(point.x - from.x, point.y - from.y, 0);
  NotifyOwnerEditor(1);
}

// Adds the missing distance instead of assigning x, because Org need not lie on the left edge.
void CBaseGraphic::SetLeft(float x) {
  Org.x += x - GetBottomLeft().x;
  NotifyOwnerEditor(1);
}

void CBaseGraphic::SetRight(float x, bool stretch) {
  if (stretch) {
    const FRECT r = GetRotatedBounds();
    const float width = r.right - r.left;
    // A graphic without width cannot be stretched to one.
    if (width == 0) return;
    // Multiplying keeps the stretch already present. With left 2 and right 6, an x of 10 gives a
    // factor of 2; an x below left gives a negative factor and mirrors the graphic.
    xScale *= (x - r.left) / width;
  } else {
    Org.x += x - GetTopRight().x;
  }
  NotifyOwnerEditor(1);
}

void CBaseGraphic::SetTop(float y) {
  Org.y += y - GetTopRight().y;
  NotifyOwnerEditor(1);
}

void CBaseGraphic::SetBottom(float y, bool stretch) {
  float k = 1;
  if (stretch) {
    const FRECT r = GetRotatedBounds();
    const float height = r.top - r.bottom;
    // A horizontal line has no height to stretch.
    if (height == 0) return;
    // Measured before Org.y moves, because the old top is the reference. With top 10, bottom 2 and
    // y 6, k is 0.5.
    k = (r.top - y) / height;
    // A zero factor would leave `xScale` divided by zero.
    if (k == 0) return;
  }
  Org.y += y - GetBottomLeft().y;
  if (stretch) {
    // Width depends on `scale` times `xScale`, so dividing `xScale` by the same k changes the
    // height alone.
    scale *= k;
    xScale /= k;
  }
  NotifyOwnerEditor(1);
}

void CBaseGraphic::SetCenterX(float x) {
  Org.x += x - GetCenterPoint().x;
  NotifyOwnerEditor(1);
}

void CBaseGraphic::SetCenterY(float y) {
  Translate(0, y - GetCenterPoint().y, 0);
  NotifyOwnerEditor(1);
}

// Zero means "keep the current width": Actual.right is then copied to TextRight and returned.
float CBaseGraphic::SetTextWidth(float width) {
  if (width != 0)
    Actual.right = width;
  else
    width = Actual.right;
  TextRight = width;
  return width;
}

void CBaseGraphic::SetPosition(float x, float y) {
  // A negative anchor index places Org itself and returns without any move or editor notification.
  if (GetAnchorIndex() < 0) {
    Org = FPOINT(x, y);
    return;
  }
  const FPOINT anchor = GetAnchorPoint();
  const FPOINT d(x - anchor.x, y - anchor.y);
  Translate(d.x, d.y, 0);
  // OnMoveGraphic runs only for a real displacement, whereas the owner's editor is told even when
  // the offset is zero.
  if (d.x != 0 || d.y != 0) OnMoveGraphic(0, 0);
  NotifyOwnerEditor(1);
}

bool CBaseGraphic::ScaleToWidth(float width) {
  const float current = GetWidth();
  if (current == 0) return false;
  return MultiplyScaleFactor(width / current);
}

bool CBaseGraphic::ScaleToHeight(float height) {
  const float current = GetHeight();
  if (current == 0) return false;
  return MultiplyScaleFactor(height / current);
}

void CBaseGraphic::SetSize(float width, float height) {
  if (GetWidth() == 0 || GetHeight() == 0) return;
  // Height goes first because it changes the common scale and with it the width, which is
  // therefore measured again. If the width is then 8 and 10 is wanted, xScale grows by 1.25.
  ScaleToHeight(height);
  const float measured = GetWidth();
  if (measured == 0) return;
  xScale *= width / measured;
}

// Org is left alone, so the graphic keeps its origin on the page.
void CBaseGraphic::ResetTransform() {
  scale = xScale = 1.0f;
  Rotation = Italic = Shear = 0;
}

void CBaseGraphic::RotateAbout(const FPOINT& point, float angle) {
  if (angle == 0) return;
  // Both steps are needed: moving Org alone would carry the graphic around the point without
  // turning it, and changing Rotation alone would spin it in place.
  Org.RotateAround(point, angle);
  Rotation = static_cast<float>(AddAngles(Rotation, angle));
}

// Bringing the point into local units lets a rotated graphic be tested against its plain Actual
// box. Points on the edge count as hits.
bool CBaseGraphic::HitTestPoint(const FPOINT& point) const {
  const FPOINT p = LayoutToLocal(point);
  return Actual.left <= p.x && p.x <= Actual.right && Actual.bottom <= p.y && p.y <= Actual.top;
}

float CBaseGraphic::GetSelectScore(const CBaseGraphic* graphic, float distance) {
  if (!graphic || distance == 0) return 0;
  // Nearer graphics score higher, and each selection bit adds 10: distance 0.5 with two bits set
  // gives 2 + 20 = 22.
  float score = 1 / distance;
  for (DWORD bit : {EO2_SEL_BBOX, EO2_SEL_PIP, EO2_SEL_VIP, EO2_SEL_VIP_OPEN})
    if (graphic->Type2 & bit) score += 10;
  return score;
}

int CBaseGraphic::GetPropBarId(CBaseGraphic* g) {
  if (!g) return 0;
  // The order decides: the text test precedes the group test, so a graphic with both kinds of bit
  // gets the text bar. The tests after the EO_PART check are reached by parts only.
  if (g->Type & (EO_TEXTLINE | EO_CHAR | EO_TEXTGROUP)) return 33007;
  if (g->Type & EO_GROUP) return 33028;
  if (!(g->Type & EO_PART)) return 0;
  if (g->HasLinkedObject()) return 33072;
  if (g->IsArrow()) return 33132;
  // A sign blank shows its own bar, as a text shows the text bar.
  if (g->TestFlag(3, PF3_SIGNBLANK, 0, 0)) return 33023;
  if (IsShapeGraphic(g)) return 33021;
  if (g->NeedsTransparency(0)) return 33022;
  if (g->IsLED()) return 33063;
  return 33008;
}

int CBaseGraphic::GetAlignment(const CBaseGraphic* g) {
  if (!g) return 0;
  // Right wins if both alignment bits are set.
  if (g->Type & EO_RIGHT) return 2;
  if (g->Type & EO_CENTERED) return 1;
  return 0;
}

RECT& CBaseGraphic::GetDeviceBounds(RECT& out, const CRealWnd* mapping, DWORD partFlags,
                                    bool extra) {
  out = RECT{0, 0, 0, 0};
  if (!mapping) return out;
  out = mapping->RealToWindowRect(GetRWBounds(partFlags));
  InflateRect(&out, 7, 7);
  RECT effects{0, 0, 0, 0};
  // The bits are added, not or-ed, so `partFlags` must arrive without 0x10 and 0x20; a second 0x20
  // would carry into 0x40.
  GetEffectDeviceRectAll(effects, partFlags + (extra ? 0x30 : 0x20));
  if (!IsRectEmpty(&effects)) UnionRect(&out, &out, &effects);
  return out;
}

void CBaseGraphic::InvalidateBounds(CRealWnd* mapping, const FRECT* rect) const {
  if (!mapping) return;
  RECT r = mapping->RealToWindowRect(rect ? *rect : GetRotatedBounds());
  InflateRect(&r, 4, 4);
  mapping->InvalidateDeviceRect(r);
}

void CBaseGraphic::DrawXorFrame(CRealWnd& mapping, HPEN pen) const {
  HDC dc = mapping.GetDeviceContext();
  if (!dc) return;
  const FRECT b = (Type & (EO_TEXTLINE | EO_CHAR)) ? GetTextBaseBounds() : GetBaseBounds();
  // Polyline does not close a figure, so the first corner is repeated as the fifth point.
  const FPOINT corners[5] = {FPOINT(b.left, b.bottom), FPOINT(b.left, b.top),
                             FPOINT(b.right, b.top), FPOINT(b.right, b.bottom),
                             FPOINT(b.left, b.bottom)};
  POINT points[5];
  for (int i = 0; i < 5; ++i) points[i] = mapping.RealToWindow(RotatePoint(corners[i]));
  HGDIOBJ old = pen ? SelectObject(dc, pen) : nullptr;
  // With this mode, drawing the same frame a second time restores the pixels, so the same call
  // both shows and removes it. The graphic and mapping must not change in between.
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  Polyline(dc, points, 5);
  SetROP2(dc, oldRop);
  if (pen) SelectObject(dc, old);
}
