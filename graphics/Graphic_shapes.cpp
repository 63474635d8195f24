// Shape outlines: closed clockwise loops appended to a graphic's vectors.
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

namespace {

constexpr DWORD kStart = VT_START | VT_CW;
constexpr DWORD kLine = VT_LINE | VT_CW;
constexpr DWORD kArc = VT_ARC | VT_CW;

VEC Arc(float x, float y, float cx, float cy, double sweep, DWORD extra = 0) {
  VEC v;
  v.SetArc(FPOINT(x, y), FPOINT(cx, cy), sweep, VT_CW | extra);
  return v;
}

// A negative distance goes backwards along the angle; StitchInArcs uses that to step back from a
// corner.
FPOINT Polar(const FPOINT& from, double angle, double distance) {
  return FPOINT(static_cast<float>(from.x + distance * std::cos(angle)),
                static_cast<float>(from.y + distance * std::sin(angle)));
}

double Direction(const FPOINT& a, const FPOINT& b) { return std::atan2(b.y - a.y, b.x - a.x); }

double Distance(const FPOINT& a, const FPOINT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

// Goes up the left side and back along the bottom, which is clockwise with y pointing up, so `t`
// has to be above `b`. The last line returns to the start point and carries VT_END.
VEC* CGraphic::AddRectLoop(float l, float t, float r, float b) {
  VEC* start = AddVector(VEC(kStart, l, b), true, true, true);
  AddVector(VEC(kLine, l, t), true, true, true);
  AddVector(VEC(kLine, r, t), true, true, true);
  AddVector(VEC(kLine, r, b), true, true, true);
  AddVector(VEC(kLine | VT_END, l, b), true, true, true);
  return start;
}

// Starts at the leftmost point. Centre (5, 5) and radius 2 give (3, 5), (5, 7), (7, 5), (5, 3) and
// (3, 5) again.
VEC* CGraphic::AddCircleLoop(float cx, float cy, float radius) {
  const FPOINT startPoint(cx - radius, cy);
  VEC* start = AddVector(VEC(kStart, startPoint.x, startPoint.y), true, true, true);
  // Quarter arcs from the angles pi, pi/2, 0 and 3 pi/2, clockwise.
  const double ends[4] = {kHalfPi, 0, kThreeHalfPi, kPiExact};
  for (int i = 0; i < 4; ++i) {
    // The last arc ends on the start point itself, not on a computed one, so rounding in cos and
    // sin cannot leave the loop open.
    FPOINT end = i == 3 ? startPoint : Polar(FPOINT(cx, cy), ends[i], radius);
    AddVector(Arc(end.x, end.y, cx, cy, -kHalfPi, i == 3 ? VT_END : 0), true, true, true);
  }
  return start;
}

// The sign of the radius picks the corner: positive rounds it, negative cuts a notch, zero gives a
// plain rectangle. The size has to stay within half the shorter side, the limit of
// ClampCornerRadius, or the straight pieces run backwards.
VEC* CGraphic::AddRoundedRect(float l, float t, float r, float b, float radius) {
  TraceMsg("[@RR] AddRoundedRect: radius %f", radius);
  if (radius == 0) return AddRectLoop(l, t, r, b);
  const bool notched = radius < 0;
  const float p = std::fabs(radius);
  // Both corner kinds share their end points and differ in centre and turn. For a top left corner
  // at (0, 4) and size 1 the arc goes from (0, 3) to (1, 4): clockwise around (1, 3) when rounded,
  // counterclockwise around (0, 4) when notched.
  const double sweep = notched ? kHalfPi : -kHalfPi;
  // Centres of the corner arcs: inside the corner, or the corner itself.
  const FPOINT tl = notched ? FPOINT(l, t) : FPOINT(l + p, t - p);
  const FPOINT tr = notched ? FPOINT(r, t) : FPOINT(r - p, t - p);
  const FPOINT br = notched ? FPOINT(r, b) : FPOINT(r - p, b + p);
  const FPOINT bl = notched ? FPOINT(l, b) : FPOINT(l + p, b + p);
  VEC* start = AddVector(VEC(kStart, l, b + p), true, true, true);
  AddVector(VEC(kLine, l, t - p), true, true, true);
  AddVector(Arc(l + p, t, tl.x, tl.y, sweep), true, true, true);
  AddVector(VEC(kLine, r - p, t), true, true, true);
  AddVector(Arc(r, t - p, tr.x, tr.y, sweep), true, true, true);
  AddVector(VEC(kLine, r, b + p), true, true, true);
  AddVector(Arc(r - p, b, br.x, br.y, sweep), true, true, true);
  AddVector(VEC(kLine, l + p, b), true, true, true);
  AddVector(Arc(l, b + p, bl.x, bl.y, sweep, VT_END), true, true, true);
  return start;
}

// Walks the sides from the origin, first to the left, turning clockwise by a full turn divided by
// `sides`. Three sides of size 1 give (-1, 0), (-0.5, 0.866) and (0, 0).
void CGraphic::BuildPolygon(float size, int sides) {
  if (sides < 1) return;
  const double step = -2 * kPiExact / sides;
  double angle = kPiExact;
  VEC* start = AddVector(VEC(VT_START, 0, 0), false, true, true);
  FPOINT previous(0, 0);
  VEC* last = start;
  for (int i = 0; i < sides; ++i) {
    const FPOINT vertex = Polar(previous, angle, size);
    const double direction = Direction(previous, vertex);
    const double length = Distance(previous, vertex);
    const FPOINT mid = Polar(previous, direction + SideMidAngle, length * SideMidRatio);
    // Each side is stored as two elements, a mid point and then a vertex. StitchInArcs counts on
    // this pairing.
    AddVector(VEC(VT_POLYMIDPT | VT_LINE, mid.x, mid.y), false, true, true);
    last = AddVector(VEC(VT_LINE, vertex.x, vertex.y), false, true, true);
    previous = vertex;
    angle += step;
  }
  last->flags |= VT_END;
  // The start takes over the computed last vertex, so the loop closes exactly despite the rounding
  // added up along the sides.
  start->end = last->end;
}

// Expects one loop as BuildPolygon makes it, a start followed by pairs of mid point and vertex.
// Each vertex is pulled back along its side and an arc is inserted to reach the next side. The
// radius is the distance cut from the corner along both sides; it equals the radius of the fillet
// only at a right angle.
void CGraphic::StitchInArcs(float radius) {
  if (radius == 0 || !Vecs) return;
  TraceMsg("[@RR] StitchInArcs(%f, scale %f)", radius, scale);
  const double p = std::fabs(radius);
  VEC* start = Vecs->GetFirst();
  if (!start) return;
  VEC* firstSide = Vecs->GetNext(start);
  if (!firstSide) return;
  // Taken before the start moves and kept, because the last corner needs the direction of the
  // first side. The start then moves forward to the point where the last arc will end.
  const double d1 = firstSide->GetEndTangent(start);
  start->end = Polar(start->end, d1, p);

  // Vertex elements follow their mid points: every second element.
  VEC* mid = firstSide;
  while (mid) {
    VEC* vertex = Vecs->GetNext(mid);
    if (!vertex) break;
    VEC* next = Vecs->GetNext(vertex);
    const bool lastVertex = !next || (next->flags & VT_START);
    const double incoming = vertex->GetEndTangent(mid);
    const double outgoing = lastVertex ? d1 : vertex->GetStartTangentOfNext(next);
    // Tangents and corner are read before the vertex is moved, since the next side is measured
    // from the vertex's present end.
    const FPOINT corner = vertex->end;
    const FPOINT a = Polar(corner, incoming, -p);
    const FPOINT b = Polar(corner, outgoing, p);
    vertex->end = a;
    // The loop no longer ends at the vertex; on the last corner the inserted arc takes the end
    // mark.
    vertex->flags &= ~VT_END;
    VEC arc;
    if (radius > 0) {
      // The fillet: tangent to both sides.
      arc.MakeTangentArc(incoming, a, b, false);
    } else {
      // The inverted arc: a notch centred on the corner it replaces.
      double sweep = Direction(corner, b) - Direction(corner, a);
      while (sweep > kPiExact) sweep -= 2 * kPiExact;
      while (sweep <= -kPiExact) sweep += 2 * kPiExact;
      // The sweep was brought into the range from -pi to pi, so the arc takes the short way round.
      // At a square corner with `a` below and `b` to the right, it goes from -pi/2 to 0, a sweep
      // of pi/2.
      arc.SetArc(b, corner, sweep, 0);
    }
    arc.flags |= VT_CW;
    if (lastVertex) arc.flags |= VT_END;
    VEC* inserted = Vecs->InsertVecAfter(vertex, arc);
    if (lastVertex) {
      if (inserted) inserted->flags |= VT_END;
      break;
    }
    // Continues behind the new arc, which brings the walk to the next mid point again.
    mid = inserted ? Vecs->GetNext(inserted) : nullptr;
  }
  FlagRegen(0, 0, 0, 0);
}

// Four sides fill the rectangle directly and append to the present vectors, so the caller clears
// them first; the result is the shorter side. Other counts build a polygon of side 1 and fit it to
// the height or the width, and the result is the fitted side length before the corners are cut.
float CGraphic::BuildShapeOutline(const FRECT& rect, float radius, int sides, bool fitHeight) {
  Type &= ~EO_VECEDIT;
  const float width = rect.right - rect.left;
  const float height = rect.top - rect.bottom;
  if (sides == 4) {
    AddRoundedRect(rect.left, rect.top, rect.right, rect.bottom, radius);
    return std::fmin(width, height);
  }
  ClearVectors();
  BuildPolygon(1.0f, sides);
  if (!Vecs) return 0;
  FRECT bounds = Vecs->GetBounds();
  Vecs->Offset(-bounds.left, -bounds.bottom);
  const float boundsW = bounds.right - bounds.left;
  const float boundsH = bounds.top - bounds.bottom;
  // A flat extent gives the factor 1 instead of a division by zero. A hexagon of side 1 is 2 wide,
  // so fitting a width of 10 gives 5.
  const float factor = fitHeight ? (boundsH != 0 ? height / boundsH : 1.0f)
                                 : (boundsW != 0 ? width / boundsW : 1.0f);
  const float result = 1.0f * factor;
  Vecs->Scale(scale);
  // Converts the radius to the size the polygon has at this moment. With factor 5 and scale 2, a
  // radius of 1 becomes 0.4; the final fit by about 2.5 brings it back to about 1.
  if (factor != 0) StitchInArcs(radius / factor * scale);
  // Cutting the corners may have shrunk the outline, so it is measured again and fitted once more.
  bounds = Vecs->GetBounds();
  const float newW = bounds.right - bounds.left;
  const float newH = bounds.top - bounds.bottom;
  const float rescale =
      fitHeight ? (newH != 0 ? height / newH : 1.0f) : (newW != 0 ? width / newW : 1.0f);
  Vecs->Scale(rescale);
  RecalcBoundsDefault();
  Size.cx = Actual.right - Actual.left;
  Size.cy = Actual.top - Actual.bottom;
  return result;
}

// Rebuilds the path from the stored values: CharSpacing is the number of sides, WordSpacing the
// corner radius, LineSpacing and SecondInline the depths of the inner outlines. A nonzero `shape`
// fits a polygon to the height instead of the width.
float CGraphic::RebuildShape(int shape, bool redraw, bool reorder) {
  if (redraw) Refresh(0);
  ClearVectors();
  const FPOINT center = GetCenterPoint();
  FRECT rect = Actual;
  const int sides = static_cast<int>(CharSpacing);
  const float result = BuildShapeOutline(rect, WordSpacing, sides, shape != 0);
  if (sides == 4) {
    SetName("Rounded Rectangle");
    Flags2 |= PF2_ROUNDEDRECT;
  } else {
    char name[64];
    std::snprintf(name, sizeof name, "%d-sided polygon", sides);
    SetName(name);
    Flags2 |= PF2_POLYGON;
  }
  if (Vecs) {
    // Marks the end of the outer outline and has to come before AppendInlines, or the mark would
    // land on an inner outline.
    if (VEC* last = Vecs->GetLast()) last->flags |= VT_SHARP_TURN;
  }
  AppendInlines(false);
  RecalcBoundsKeepPlace(this);
  if (reorder) ReorderLoops(0, 0);
  // Fitting shifts the polygon, so the shape is put back on the centre noted above.
  MoveCenterTo(center);
  UpdateEffects(0, 0);
  if (redraw) Refresh(0);
  return result;
}

void CGraphic::AppendInlines(bool firstByScale) {
  if (!Vecs || LineSpacing == 0) return;
  // The lists are freed through VECLIST::Destroy, which the plain deleter of unique_ptr would not
  // call.
  const auto destroy = [](VECLIST* list) { VECLIST::Destroy(list); };
  // The sign of the depth is ignored. On request it is divided by the scale: 0.5 at scale 2
  // becomes 0.25.
  const double firstDepth = std::fabs(LineSpacing) / (firstByScale && scale != 0 ? scale : 1.0f);
  // The inner outlines, each inside the one before it.
  std::unique_ptr<VECLIST, decltype(destroy)> first(
      Vecs->OutlineVectors(-firstDepth, 0x200, nullptr, 0, nullptr, 0, 0, nullptr, 0), destroy);
  if (!first) return;
  std::unique_ptr<VECLIST, decltype(destroy)> second(nullptr, destroy);
  // The second depth counts from the first inner outline, not from the outer one: depths 0.5 and
  // 0.25 put it 0.75 inside the shape.
  if (SecondInline != 0)
    second.reset(first->OutlineVectors(-std::fabs(SecondInline), 0x200, nullptr, 0, nullptr, 0, 0,
                                       nullptr, 0));
  // Appended only after both outlines exist, so neither is derived from a path that already
  // contains the other.
  Vecs->AppendList(first.get());
  if (second) Vecs->AppendList(second.get());
}
