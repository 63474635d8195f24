// ARROW: the arrow's shares, its drags and its outline.
#include "graphics/records/Arrow.h"

#include <cmath>
#include <cstdlib>

#include "core/GeomConstants.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "services/settings/SettingsStore2.h"

namespace {

FPOINT Moved(const FPOINT& from, double angle, double distance) {
  return FPOINT(static_cast<float>(from.x + distance * std::cos(angle)),
                static_cast<float>(from.y + distance * std::sin(angle)));
}

// A stored share, else the default. A missing key is not written: the
// defaults of new arrows and those the bar compares with differ, and only
// "Default Shape" stores shares.
float Share(const char* key, const char* defaultText) {
  if (!CurrentSettingsStore || !CurrentSettingsStore->Contains(key))
    return static_cast<float>(std::atof(defaultText));
  return CurrentSettingsStore->GetFloat(nullptr, key, defaultText);
}

// The n-th vector point (from 0, clamped to the last) in layout units.
bool PointAt(const CGraphic& graphic, int index, FPOINT& out) {
  VECLIST* vecs = graphic.Vecs;
  if (!vecs || vecs->GetCount() == 0) return false;
  VEC* v = vecs->GetFirst();
  for (int i = 0; i < index; ++i) {
    VEC* next = vecs->GetNext(v);
    if (!next) break;
    v = next;
  }
  out = graphic.LocalToLayoutPoint(v->end.x, v->end.y);
  return true;
}

}  // namespace

void ARROW::InitFromDefaults(float length) {
  InnerLength = length;
  Width = Share("DefArrow.WidthPct", ".5");
  TipLength = Share("DefArrow.TipLengthPct", ".5");
  StrokeWidth = Share("DefArrow.StrokeWidthPct", ".2");
  TrunkAdjust = Share("DefArrow.TrunkAdjustPct", "0");
}

ARROW ARROW::ComparisonDefaults() {
  ARROW a;
  a.Width = Share("DefArrow.WidthPct", ".4");
  a.TipLength = Share("DefArrow.TipLengthPct", ".4");
  a.StrokeWidth = Share("DefArrow.StrokeWidthPct", ".1");
  a.TrunkAdjust = Share("DefArrow.TrunkAdjustPct", "0");
  return a;
}

void ARROW::SaveAsDefaults() const {
  if (!CurrentSettingsStore) return;
  CurrentSettingsStore->SetFloat("DefArrow.StrokeWidthPct", StrokeWidth);
  CurrentSettingsStore->SetFloat("DefArrow.TipLengthPct", TipLength);
  CurrentSettingsStore->SetFloat("DefArrow.WidthPct", Width);
  CurrentSettingsStore->SetFloat("DefArrow.TrunkAdjustPct", TrunkAdjust);
}

void ARROW::ScaleShares(float numerator, float denominator) {
  if (denominator == 0) return;
  const float f = numerator / denominator;
  Width *= f;
  TipLength *= f;
  StrokeWidth *= f;
  TrunkAdjust *= f;
}

namespace {

struct Axis {
  FPOINT tail;
  FPOINT tip;
};

Axis AxisOf(const ARROW& a, const CGraphic& g, const FPOINT& tail) {
  return Axis{tail, Moved(tail, a.Angle, a.GetLength(g))};
}

double DistanceToAxis(const Axis& axis, const FPOINT& p) {
  return p.DistanceTo(p.ProjectedOntoLine(axis.tail, axis.tip));
}

double TipToFoot(const Axis& axis, const FPOINT& p) {
  return axis.tip.DistanceTo(p.ProjectedOntoLine(axis.tail, axis.tip));
}

}  // namespace

void ARROW::DragHeadWidth(CGraphic& graphic, const FPOINT& point, const FPOINT& tail) {
  if (InnerLength == 0 || graphic.scale == 0) return;
  Width = static_cast<float>(2 * DistanceToAxis(AxisOf(*this, graphic, tail), point) /
                             graphic.scale / InnerLength);
  Build(graphic);
}

void ARROW::DragTrunkWidth(CGraphic& graphic, const FPOINT& point, const FPOINT& tail) {
  if (InnerLength == 0 || graphic.scale == 0) return;
  StrokeWidth = static_cast<float>(2 * DistanceToAxis(AxisOf(*this, graphic, tail), point) /
                                   graphic.scale / InnerLength);
  Build(graphic);
}

void ARROW::DragTipLength(CGraphic& graphic, const FPOINT& point, const FPOINT& tail) {
  if (InnerLength == 0 || graphic.scale == 0) return;
  TipLength = static_cast<float>(TipToFoot(AxisOf(*this, graphic, tail), point) / graphic.scale /
                                 InnerLength);
  Build(graphic);
}

void ARROW::DragTrunkJoint(CGraphic& graphic, const FPOINT& point, const FPOINT& tail) {
  if (InnerLength == 0 || graphic.scale == 0) return;
  const double foot = TipToFoot(AxisOf(*this, graphic, tail), point);
  TrunkAdjust =
      static_cast<float>((GetTipLength(graphic) - foot) / graphic.scale / InnerLength);
  Build(graphic);
}

float ARROW::GetLength(const CGraphic& graphic) const { return InnerLength * graphic.scale; }

float ARROW::GetTipLength(const CGraphic& graphic) const {
  return TipLength * InnerLength * graphic.scale;
}

void ARROW::RecalcAngle(const CGraphic& graphic) {
  FPOINT tail;
  FPOINT tip;
  if (!PointAt(graphic, 0, tail) || !PointAt(graphic, 4, tip)) return;
  Angle = std::atan2(static_cast<double>(tip.y) - tail.y, static_cast<double>(tip.x) - tail.x);
}

FPOINT ARROW::GetTipPoint(const CGraphic& graphic) const {
  FPOINT p;
  PointAt(graphic, 4, p);
  return p;
}

FPOINT ARROW::GetTailPoint(const CGraphic& graphic) const {
  FPOINT p;
  PointAt(graphic, 0, p);
  return p;
}

FPOINT ARROW::GetHeadBasePoint(const CGraphic& graphic) const {
  return Moved(GetTipPoint(graphic), Angle + kPi, GetTipLength(graphic));
}

FPOINT ARROW::GetMiddle(const CGraphic& graphic) const {
  const FPOINT tip = GetTipPoint(graphic);
  FPOINT first;
  if (!PointAt(graphic, 0, first))
    first = graphic.LocalToLayoutPoint(graphic.Actual.left, graphic.Actual.bottom);
  return FPOINT((tip.x + first.x) / 2, (tip.y + first.y) / 2);
}

FPOINT ARROW::GetShaftMiddle(const CGraphic& graphic) const {
  FPOINT first;
  if (!PointAt(graphic, 0, first)) return first;
  FPOINT upper;
  FPOINT lower;
  PointAt(graphic, 3, upper);
  PointAt(graphic, 5, lower);
  const FPOINT barbs((upper.x + lower.x) / 2, (upper.y + lower.y) / 2);
  return FPOINT((first.x + barbs.x) / 2, (first.y + barbs.y) / 2);
}

bool ARROW::SameShape(const ARROW& other) const {
  return Width == other.Width && TipLength == other.TipLength &&
         StrokeWidth == other.StrokeWidth && TrunkAdjust == other.TrunkAdjust;
}

void ARROW::Build(CGraphic& graphic) const {
  const double L = InnerLength;
  const double hw = L * Width;
  const double tl = L * TipLength;
  const double tw = L * StrokeWidth;
  const double ta = L * TrunkAdjust;
  const double a = Angle;
  graphic.ClearVectorsAndCaches();
  const FPOINT tail(0, 0);
  const FPOINT upperTail = Moved(tail, a + kHalfPi, tw / 2);
  const FPOINT upperShaft = Moved(upperTail, a, L - tl + ta);
  const FPOINT upperBarb =
      Moved(Moved(upperShaft, a + kHalfPi, hw / 2 - tw / 2), a - kPi, ta);
  const FPOINT tip = Moved(tail, a, L);
  const FPOINT lowerBarb = Moved(upperBarb, a - kHalfPi, hw);
  const FPOINT lowerShaft = Moved(upperShaft, a - kHalfPi, tw);
  const FPOINT lowerTail = Moved(lowerShaft, a - kPi, L - tl + ta);
  graphic.AddVector(VEC(VT_START, tail.x, tail.y), true, true, true);
  for (const FPOINT& p : {upperTail, upperShaft, upperBarb, tip, lowerBarb, lowerShaft, lowerTail})
    graphic.AddVector(VEC(VT_LINE, p.x, p.y), true, true, true);
  graphic.AddVector(VEC(VT_LINE | VT_END, tail.x, tail.y), true, true, true);
}

bool ARROW::FromOutline(const CGraphic& graphic) {
  VECLIST* vecs = graphic.Vecs;
  if (!vecs || vecs->GetCount() < 9) return false;
  FPOINT p[8];
  VEC* v = vecs->GetFirst();
  for (int i = 0; i < 8 && v; ++i, v = vecs->GetNext(v)) p[i] = v->end;
  const double length = p[0].DistanceTo(p[4]);
  if (length == 0) return false;
  // Distances along the axis from the tail: the shaft's end lies at
  // L - tip + adjust, the barb at L - tip.
  const double ux = (p[4].x - p[0].x) / length;
  const double uy = (p[4].y - p[0].y) / length;
  auto along = [&](const FPOINT& q) { return (q.x - p[0].x) * ux + (q.y - p[0].y) * uy; };
  const double barb = along(p[3]);
  const double shaft = along(p[2]);
  InnerLength = static_cast<float>(length);
  Width = static_cast<float>(p[3].DistanceTo(p[5]) / length);
  StrokeWidth = static_cast<float>(p[1].DistanceTo(p[7]) / length);
  TipLength = static_cast<float>((length - barb) / length);
  TrunkAdjust = static_cast<float>((shaft - barb) / length);
  RecalcAngle(graphic);
  return true;
}
