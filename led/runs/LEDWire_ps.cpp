// A module wire written into the graphic's output driver, and flattened
// into a vector list for the exports that take vectors.
#include "exchange/PSOut.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDWire.h"

namespace {

// Red is the lowest byte of a COLORREF, so the bare number leaves green and blue at 0.
constexpr COLORREF kTooLongColor = 220;  // RGB(220, 0, 0)

CColor6 ColorOf(COLORREF colorref) {
  CColor6 color;
  color.InitFromCOLORREF(colorref);
  return color;
}

void WireCurve(CGraphic* graphic, const BEZ& bez, bool moveFirst) {
  const FPOINT points[4] = {bez.p0, bez.p1, bez.p2, bez.p3};
  graphic->PSDrawWireCurve(points, moveFirst);
}

// One curve in 20 segments: 21 points, the first a start and the last the
// end of its loop, in layout units.
void AppendFlattenedBezier(const BEZ& bez, VECLIST& list, const CGraphic* graphic) {
  constexpr int kSegments = 20;
  VEC* last = nullptr;
  for (int i = 0; i <= kSegments; ++i) {
    const double t = static_cast<double>(i) / kSegments;
    const double u = 1 - t;
    // The four cubic Bernstein weights, which add up to 1: at i = 10, t is 0.5 and they are 0.125,
    // 0.375, 0.375 and 0.125. At i = 0 and i = 20 only one weight is left, so the ends are exactly
    // p0 and p3.
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    const FPOINT local(
        static_cast<float>(a * bez.p0.x + b * bez.p1.x + c * bez.p2.x + d * bez.p3.x),
        static_cast<float>(a * bez.p0.y + b * bez.p1.y + c * bez.p2.y + d * bez.p3.y));
    const FPOINT p = CBaseGraphic::GetLayoutPoint(graphic, local);
    last = list.AddVec(VEC(i == 0 ? VT_START : VT_LINE, p.x, p.y));
  }
  // Closing the loop here makes each curve a loop of its own, so a wire of two halves gives two
  // loops of 21 points.
  if (last) last->flags |= VT_END;
}

}  // namespace

// Opens no path element, unlike PSDrawSecond. The colour is chosen while the path is written and
// set just before the stroke.
void LEDWIRE::PSDraw(CGraphic* graphic) const {
  CPSOut* driver = graphic ? graphic->GetOutputDriver() : nullptr;
  if (!driver) return;
  driver->Comment("Wire");
  driver->BeginPath();
  COLORREF colour = 0;
  WireCurve(graphic, Bez[0], true);
  if (Failed1) {
    colour = kTooLongColor;
  } else if (TwoPart1) {
    WireCurve(graphic, Bez[1], false);
  }
  driver->SetStrokeColor(ColorOf(colour));
  driver->Stroke(0);
}

// Does not check that there is a second conductor; the caller decides that. The early return comes
// before BeginPathElement, so each opened element is also closed.
void LEDWIRE::PSDrawSecond(CGraphic* graphic) const {
  CPSOut* driver = graphic ? graphic->GetOutputDriver() : nullptr;
  if (!driver) return;
  driver->BeginPathElement();
  driver->Comment("Wire 2");
  driver->BeginPath();
  if (Failed2) {
    driver->SetStrokeColor(ColorOf(kTooLongColor));
    WireCurve(graphic, Bez[2], true);
  } else {
    driver->SetStrokeColor(ColorOf(0));
    WireCurve(graphic, Bez[2], true);
    if (TwoPart2) WireCurve(graphic, Bez[3], true);
  }
  driver->Stroke(1);
  driver->EndPathElement();
}

// A failed part gives its first curve only. With secondPart set and both wires fitted in two
// halves, 84 points are added.
void LEDWIRE::AppendToVectors(VECLIST& list, const CGraphic* graphic, bool secondPart) const {
  AppendFlattenedBezier(Bez[0], list, graphic);
  if (TwoPart1 && !Failed1) AppendFlattenedBezier(Bez[1], list, graphic);
  if (secondPart) {
    AppendFlattenedBezier(Bez[2], list, graphic);
    if (TwoPart2 && !Failed2) AppendFlattenedBezier(Bez[3], list, graphic);
  }
}
