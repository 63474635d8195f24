// Housing shapes by kind, the step-path drawer and the tube supports.
#include "neon/NeonHousingShapes.h"

#include <cmath>
#include <string>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "neon/Housings.h"
#include "neon/NeonOutputLists.h"
#include "neon/NeonTubeOutline.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Angles here are in radians, counted from the x axis towards positive y, so a turn of -90 * kDeg
// goes to the right.
constexpr double kDeg = kPiExact / 180.0;
constexpr double kThird = 2.0943951;
// The housing word's bit that draws the housing on the other side.
constexpr WORD kOtherSide = 0x2000;
// Diameters of the circular housings (inches).
constexpr double kPKDiameter = 1.3125;
constexpr double k100Diameter = 1.75;
constexpr double k200Diameter = 1.3125;
constexpr double k300Diameter = 1.5;
// A housing stands this far over the tube end, less the tube's half width.
constexpr double kHousingSetBack = 1.5;

FPOINT Along(const FPOINT& p, double angle, double length) {
  return FPOINT(static_cast<float>(p.x + std::cos(angle) * length),
                static_cast<float>(p.y + std::sin(angle) * length));
}

// Where built elements go: after the element given (each after the one
// before) or at the end of the list.
struct Sink {
  VECLIST& list;
  // Null appends for the sink's whole life; otherwise this moves on to each element added, which
  // keeps inserted elements in drawing order.
  VEC* after;
  VEC* last = nullptr;

  VEC* Add(const VEC& v) {
    last = after ? list.InsertVecAfter(after, v) : list.AddVec(v);
    if (after) after = last;
    return last;
  }
  // Ends the loop before it, so a caller drawing several loops has to end only the last one
  // itself.
  VEC* Start(const FPOINT& p, DWORD flags = VT_NEONTUBE) {
    if (last && !last->IsStart()) last->flags |= VT_END;
    return Add(VEC(VT_START | flags, p.x, p.y));
  }
  VEC* Line(const FPOINT& p, DWORD flags = VT_NEONTUBE) { return Add(VEC(VT_LINE | flags, p.x, p.y)); }
  VEC* Arc(const FPOINT& end, const FPOINT& centre, double sweep, DWORD flags = VT_NEONTUBE) {
    VEC v;
    v.SetArc(end, centre, sweep, VT_ARC | flags);
    return Add(v);
  }
  void EndLoop() {
    if (last) last->flags |= VT_END;
  }
  // A circle of three 120-degree arcs from angle 0.
  void Circle(const FPOINT& c, double r, DWORD flags) {
    const FPOINT s = Along(c, 0, r);
    Start(s, flags);
    for (int i = 1; i <= 3; ++i) Arc(i == 3 ? s : Along(c, kThird * i, r), c, kThird, flags);
    EndLoop();
  }
  // A polyline loop through the points, the first a start.
  void Poly(std::initializer_list<FPOINT> points) {
    // No line back to the first point is added: four points give three sides, and a closing side
    // must already be drawn or be asked for by repeating the point.
    bool first = true;
    for (const FPOINT& p : points) {
      if (first)
        Start(p);
      else
        Line(p);
      first = false;
    }
    EndLoop();
  }
};

// Real-world inches per local unit of the graphic.
double ScaleFactor(const CGraphic& graphic) {
  // With 72 local units to the inch this gives 1/72, and dividing 1.5 inches by that gives 108
  // units. Zero or a non-finite value counts as scale 1, because callers divide by the result.
  const float local = graphic.ScaleToLocal(1.0f);
  return local != 0 && std::isfinite(local) ? 1.0 / local : 1.0;
}

const CHousing* FindHousing(int id) {
  CHousingList& library = CHousingList::Get();
  for (int i = 0; i < library.GetCount(); ++i)
    if (CHousing* h = library.GetAt(i); h && h->GetId() == id) return h;
  return nullptr;
}

// The library shape prepared for placement: its vectors without a trailing
// lone start at (0, 0), and its attachment marker taken out.
struct CustomHousingShape {
  VECLIST vecs;
  FPOINT attach{0, 0};
  double direction = 0;

  void Load(const CHousing& housing) {
    vecs.CopyFrom(&housing.GetVectors());
    VEC* last = vecs.GetLast();
    if (last && last->IsStart() && last->end.x == 0 && last->end.y == 0) vecs.DeleteLoop(last, true);
  }
  // Among the open loops, a two-element one whose end lies less than 0.1
  // from its start is a marker; the first (the second with `second`) gives
  // the attachment point and direction and is deleted.
  void FindAttachMarker(bool second) {
    // Counts the markers met so far; with second, the first is passed over and stays in the shape.
    // If the wanted marker is missing, attach and direction stay 0 and the shape is placed by its
    // own origin.
    int seen = 0;
    for (VEC* s = vecs.GetFirst(); s; s = vecs.NextLoopStart(s)) {
      // A closed loop (a circle of one arc) is part of the shape.
      if (!s->IsStart() || vecs.IsLoopClosed(s)) continue;
      VEC* e = vecs.GetNext(s);
      if (!e || !(e->flags & VT_END) || s->end.DistanceTo(e->end) >= 0.1) continue;
      if (seen++ != (second ? 1 : 0)) continue;
      attach = s->end;
      direction = s->end.AngleTo(e->end);
      vecs.DeleteLoop(s, true);
      return;
    }
  }
  void Place(const FPOINT& p, double theta, double scale) {
    // The order matters: the attachment point goes to the origin, the shape is turned and brought
    // from inches to local units there, and only then moves to the tube end.
    vecs.Offset(-attach.x, -attach.y);
    vecs.Rotate(AngleDifference(AddAngles(theta, 0), AddAngles(direction, 0)));
    if (scale != 0) vecs.Scale(1.0 / scale);
    vecs.Offset(p.x, p.y);
  }
};

}  // namespace

// From (0, 0) at scale 1 the first line runs from (0.71, 0.71) to (-0.71, -0.71). Op 5 then turns
// about and returns the pen to the middle, facing 45 degrees again, so the turn of -90 starts the
// second line at (0.71, -0.71).
const PATHSTEP kTubeSupportSteps[] = {{1, 45 * kDeg, 1}, {2, 180 * kDeg, 2}, {5, 180 * kDeg, 1},
                                      {1, -90 * kDeg, 1}, {2, 180 * kDeg, 2}, {0, 0, 0}};
// The turns add up to -180 degrees, so the second long side runs back parallel to the first, about
// 1.19 inches to its right.
const PATHSTEP kBootDoublebackSteps[] = {
    {1, 0, 0},          {2, 0, 2},           {3, -80 * kDeg, 0.25f}, {2, 0, 0.3f},
    {2, 10 * kDeg, 0.1f}, {2, -40 * kDeg, 0.1f}, {2, 10 * kDeg, 0.3f},  {3, -80 * kDeg, 0.25f},
    {2, 0, 2},          {4, 0, 0},           {0, 0, 0}};
// Two shoulders on either side widen the boot from 0.5 inch at the tip to about 0.77 at the start.
// Half of that is the 0.385 by which BuildNeonHousing moves the start aside, which centres the
// boot on the tube; change the two together.
const PATHSTEP kBootStraightSteps[] = {
    {1, 0, 0},           {2, 0, 1},          {2, -20 * kDeg, 0.2f}, {2, 20 * kDeg, 1},
    {2, -20 * kDeg, 0.2f}, {2, 20 * kDeg, 1},  {2, -90 * kDeg, 0.5f}, {2, -90 * kDeg, 1},
    {2, 20 * kDeg, 0.2f},  {2, -20 * kDeg, 1}, {2, 20 * kDeg, 0.2f},  {2, -20 * kDeg, 1},
    {4, 0, 0},           {0, 0, 0}};

VEC* DrawStepPath(VECLIST& list, const FPOINT& start, double direction, VEC* after,
                  const PATHSTEP* steps, int count, double scale) {
  if (!steps || scale == 0) return nullptr;
  Sink sink{list, after};
  FPOINT at = start;
  FPOINT pathStart = start;
  double dir = direction;
  // A negative count relies on the table's closing op 0 (or on op 4 for -1) to stop the loop.
  for (int i = 0; count < 0 || i < count; ++i) {
    const PATHSTEP& step = steps[i];
    if (step.op == 0) break;
    const double length = step.length / scale;
    switch (step.op) {
      case 1:
        dir += step.turn;
        at = Along(at, dir, length);
        sink.Start(at);
        pathStart = at;
        break;
      case 2:
        dir += step.turn;
        at = Along(at, dir, length);
        sink.Line(at);
        break;
      case 3: {
        // Unlike the other steps, the arc is drawn before the heading turns. From (0, 0) heading 0
        // with radius 0.25 and turn -80 degrees, the centre is (0, -0.25), from is 90 degrees and
        // the arc ends at 10 degrees on the circle, near (0.246, -0.207). Only a negative turn
        // leads forward.
        const FPOINT centre = Along(at, dir - kHalfPiExact, length);
        const double from = centre.AngleTo(at);
        at = Along(centre, from + step.turn, length);
        sink.Arc(at, centre, step.turn);
        dir += step.turn;
        break;
      }
      case 4:
        at = pathStart;
        sink.Line(at, VT_NEONTUBE | VT_END);
        break;
      case 5:
        dir += step.turn;
        at = Along(at, dir, length);
        break;
      default:
        break;
    }
    if (step.op == 4 && count == -1) break;
  }
  // Earlier loops got their VT_END from the start that followed them; the last has none after it.
  if (count == -2) sink.EndLoop();
  return sink.last;
}

VEC* BuildNeonHousing(CGraphic& graphic, VEC* handle, const FPOINT& p, double theta,
                      const NeonOutputLists& lists) {
  if (!handle || !graphic.Vecs) return handle;
  const WORD word = handle->GetHousingWord();
  const WORD kind = word & NH_KIND_MASK;
  if (kind == 0) return handle;
  const double s = ScaleFactor(graphic);
  const double q = NeonTubeHalfWidth(graphic);
  const bool other = (word & kOtherSide) != 0;
  const auto in = [s](double inches) { return inches / s; };

  // The shape's first element: a copy of the handle in the Housings list,
  // or the handle itself.
  VECLIST& list = lists.Housings ? *lists.Housings : *graphic.Vecs;
  VEC* first = lists.Housings ? lists.Housings->AddVec(*handle) : handle;
  Sink sink{list, lists.Housings ? nullptr : handle};
  // The first element does not come through Add, so it is entered here by hand; the sink then
  // knows what the shape begins with.
  sink.last = first;
  const auto moveFirst = [&](const FPOINT& to) {
    first->end = to;
    // A VT_END left on the first element would end the loop before its first line.
    first->flags = (first->flags & ~VT_END) | VT_NEONTUBE;
  };
  // Since theta points out of the tube, b lies back along it. At scale 1 with a half width of 0.25
  // it is 1.25 behind p, so a cup 2.375 long reaches 1.125 past the tube end.
  const FPOINT b = Along(p, theta + kPiExact, in(kHousingSetBack) - q);
  const auto answer = [&]() { return lists.Housings ? handle : sink.last; };

  // The kinds are tested in a fixed order and the first set bit that matches decides the shape, so
  // moving a test changes what a word with several bits draws.
  double diameter = 0;
  if (kind & NH_PK)
    diameter = kPKDiameter;
  else if (kind & NH_100)
    diameter = k100Diameter;
  else if (kind & NH_200)
    diameter = k200Diameter;
  else if (kind & NH_300)
    diameter = k300Diameter;
  if (diameter > 0) {
    const double r = in(diameter / 2);
    // Circular housings are centred on the tube end itself, not on b, and ignore theta: two
    // crossed lines and a circle around them.
    moveFirst(FPOINT(p.x, static_cast<float>(p.y - r)));
    sink.Line(FPOINT(p.x, static_cast<float>(p.y + r)), VT_NEONTUBE | VT_END);
    sink.Start(FPOINT(static_cast<float>(p.x - r), p.y));
    sink.Line(FPOINT(static_cast<float>(p.x + r), p.y), VT_NEONTUBE | VT_END);
    sink.Circle(p, r, VT_NEONTUBE);
    // The hole's elements carry no VT_NEONTUBE, unlike the drawing's. Only the circular kinds make
    // holes.
    if (lists.HousingHoles) Sink{*lists.HousingHoles, nullptr}.Circle(p, r, 0);
    return answer();
  }

  // Offsets along the tube (t) and across it (u) from a base point.
  const auto at = [](const FPOINT& base, double t, double tAngle, double u, double uAngle) {
    return Along(Along(base, tAngle, t), uAngle, u);
  };
  if (kind & (NH_GCUP | NH_GGCUP)) {
    const bool cup = (kind & NH_GCUP) != 0;
    // The side bit works in two ways. For NH_GCUP it flips sigma, so the 0.4375 inch part of the
    // 1.375 width changes sides. For NH_GGCUP sigma stays and the start moves from 0.5 to 1.4375
    // instead.
    const double sigma = cup ? theta + (other ? 90 : -90) * kDeg : theta + 90 * kDeg;
    const double lipSide = cup ? sigma : theta + (other ? -90 : 90) * kDeg;
    const double length = in(cup ? 2.375 : 2.875);
    const double width = in(cup ? 1.375 : 1.875);
    const double inner = in(cup ? 0.875 : 1.0);
    const FPOINT s0 = Along(b, sigma, in(cup ? 0.4375 : (other ? 1.4375 : 0.5)));
    const FPOINT s1 = Along(s0, theta, length);
    const FPOINT s2 = Along(s1, sigma, -width);
    const FPOINT s3 = Along(s2, theta, -length);
    moveFirst(s0);
    sink.Line(s1);
    sink.Line(s2);
    sink.Line(s3);
    sink.Line(s0, VT_NEONTUBE | VT_END);
    // The lip.
    const double t = in(0.125);
    const FPOINT l1 = Along(s0, lipSide, t / 2);
    const FPOINT l2 = Along(l1, theta, t);
    const FPOINT l3 = at(s3, t, theta, -t / 2, lipSide);
    const FPOINT l4 = Along(s3, lipSide, -t / 2);
    sink.Poly({s0, l1, l2, l3, l4, s3});
    const FPOINT m0 = at(s0, in(0.2), theta, -inner, sigma);
    sink.Poly({m0, Along(m0, theta, length - in(0.3))});
    return answer();
  }
  if (kind & NH_QUAD) {
    const double sigma = theta + 90 * kDeg;
    const double w = in(2.25);
    const double len = in(4.375);
    // The body is 2.25 wide, so a start at 0.5625 leaves 1.6875 on the other side of the tube, and
    // the side bit swaps the two.
    const FPOINT s0 = Along(b, sigma, in(other ? 1.6875 : 0.5625));
    const FPOINT s1 = Along(s0, theta, len);
    const FPOINT mid = Along(s1, sigma, -w / 2);
    const FPOINT s2 = Along(s1, sigma, -w);
    moveFirst(s0);
    sink.Line(s1);
    sink.Arc(s2, mid, -kPiExact);
    sink.Line(Along(s2, theta, -len));
    sink.Line(s0, VT_NEONTUBE | VT_END);
    const double markLen = in(2.375);
    const double markW = in(0.875);
    // Both marks begin on the base edge, 0.125 in from the sides, so that edge serves as their
    // fourth side. Each is 0.875 wide, which leaves 0.25 between them.
    const FPOINT a1 = Along(s0, sigma, -in(0.125));
    const FPOINT a2 = Along(Along(s0, sigma, -w), sigma, in(0.125));
    sink.Poly({a1, Along(a1, theta, markLen), at(a1, markLen, theta, -markW, sigma),
               Along(a1, sigma, -markW)});
    sink.Poly({a2, Along(a2, theta, markLen), at(a2, markLen, theta, markW, sigma),
               Along(a2, sigma, markW)});
    const double r = in(0.875);
    for (int side = 0; side < 2; ++side) {
      const double u = side == 0 ? -1 : 1;  // towards the middle
      const FPOINT a = side == 0 ? a1 : a2;
      const FPOINT h = Along(a, theta, in(3));
      const FPOINT h1 = Along(h, theta, in(1.375));
      // The centre has to lie level with h1 for the quarter arc to begin there: 3 plus 1.375 is
      // len, 4.375. Change these lengths together.
      const FPOINT centre = at(a, len, theta, u * r, sigma);
      sink.Start(h);
      sink.Line(h1);
      const FPOINT arcEnd = Along(centre, theta, r);
      sink.Arc(arcEnd, centre, side == 0 ? -kHalfPiExact : kHalfPiExact);
      sink.Line(Along(h, sigma, u * r));
      sink.Line(h, VT_NEONTUBE | VT_END);
    }
    return answer();
  }
  if (kind & (NH_BOOT_ST | NH_BOOT_DB)) {
    const bool doubleback = (kind & NH_BOOT_ST) == 0;
    double e = in(0.385);
    // The outline extends about 1.19 inches to the right of its start. A small offset puts the
    // first long side beside the tube and the body to the right; the large one puts the second
    // long side beside the tube and the body to the left.
    if (doubleback) e = other ? in(1.2) - q - 0.02 : q + 0.02;
    const FPOINT s0 = Along(b, theta + 90 * kDeg, e);
    // The table's first step has no turn and no length, so skipping it loses nothing, and op 4
    // still closes on s0 because DrawStepPath takes its start point as the path start.
    moveFirst(s0);
    // The handle is the loop start that the table's first step makes.
    VEC* last = DrawStepPath(list, s0, theta, sink.after,
                             (doubleback ? kBootDoublebackSteps : kBootStraightSteps) + 1, -1, s);
    if (last) {
      last->flags |= VT_END;
      sink.last = last;
    }
    return answer();
  }
  if (kind & NH_CUSTOM) {
    const CHousing* housing = FindHousing(static_cast<int>(handle->GetHousingValue()));
    if (!housing) {
      // Not in the library: no shape, and no lone copy of the handle left
      // in the housings to stretch their bounds to it.
      if (lists.Housings) lists.Housings->DeleteLoop(first, true);
      return handle;
    }
    CustomHousingShape shape;
    shape.Load(*housing);
    shape.FindAttachMarker(other);
    shape.Place(p, theta, s);
    if (VEC* last = shape.vecs.GetLast()) last->flags |= VT_END;
    if (lists.Housings) {
      lists.Housings->DeleteLoop(first, true);
      lists.Housings->AppendList(&shape.vecs);
      return handle;
    }
    // The handle marks the place for the insertion, so it can be deleted only afterwards.
    VEC* result = graphic.Vecs->InsertListAfter(handle, &shape.vecs);
    graphic.Vecs->DeleteLoop(handle, true);
    return result;
  }
  return handle;
}

VEC* BuildNeonHousingAtHandle(CGraphic& graphic, VEC* handle, const NeonOutputLists& lists) {
  if (!handle || !graphic.Vecs) return nullptr;
  VECLIST& list = *graphic.Vecs;
  if (handle->IsAttachedPrev()) {
    // Housings built earlier into the same list may stand between the handle and its centre line;
    // they are recognised by VT_NEONTUBE and stepped over.
    VEC* end = list.GetPrev(handle);
    while (end && (end->flags & VT_NEONTUBE)) end = list.GetPrev(end);
    VEC* before = end ? list.GetPrev(end) : nullptr;
    // The end tangent needs the element before, so a lone start gets no housing.
    if (end && before && !end->IsStart()) {
      end->flags |= VT_END;
      return BuildNeonHousing(graphic, handle, end->end, end->GetEndTangent(before), lists);
    }
  } else if (handle->IsAttachedNext()) {
    // The start tangent points into the tube and is turned by half a circle, so that theta points
    // outwards as it does at a tube's end.
    VEC* start = list.GetNext(handle);
    VEC* first = start ? list.GetNext(start) : nullptr;
    if (start && first && start->IsStart() && !first->IsStart())
      return BuildNeonHousing(graphic, handle, start->end,
                              AddAngles(start->GetStartTangentOfNext(first), kPiExact), lists);
  }
  return handle;
}

void AddNeonTubeSupport(CGraphic& graphic, const FPOINT& point, const NeonOutputLists& lists) {
  if (lists.TubeSupports)
    DrawStepPath(*lists.TubeSupports, point, 0, nullptr, kTubeSupportSteps, -2,
                 ScaleFactor(graphic));
  // The setting governs both the hole and the tiny mark; the cross above is drawn regardless of
  // it.
  if (Globals.CreateTubeSupportHoles == 0) return;
  const FPOINT hole(point.x, point.y + Globals.TubeSupportVertShift);
  if (lists.TubeSupportHoles)
    Sink{*lists.TubeSupportHoles, nullptr}.Circle(hole, Globals.TubeStandoffHoleSize / 2, 0);
  if (lists.TinyLines) {
    Sink tiny{*lists.TinyLines, nullptr};
    tiny.Poly({hole, Along(hole, 30 * kDeg, 0.001)});
  }
}
