// Neon tube outlines from centre lines: the side walk, the bend joins, the
// end caps and the blackout shapes.
#include "neon/NeonTubeOutline.h"

#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/savec/SavecList.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/NeonHousingShapes.h"
#include "neon/NeonOutputLists.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Gaps up to this get no joining arc.
constexpr double kJoinGap = 0.05;
constexpr double kIntersectTolerance = 0.001;
// How far a moved end may lie off an arc's circle and still keep the arc's
// centre: the end of a previous segment, the start of a new one.
constexpr double kEndMoveTolerance = 0.1;
constexpr double kStartMoveTolerance = 0.02;
// Arcs turning more than three quarter turns are split.
constexpr double kWideSweep = 4.712388981;
// What is left of a segment at the stock length below this (inches) is
// left out.
constexpr double kStockLengthTolerance = 1e-4;
// Sharp turns without a stored threshold: 150 degrees.
constexpr double kDefaultSharpTurn = 2.6179938;
// The most elements one tube outline may bring into a vector list: the
// element count of a vector list is stored as a 32-bit signed number.
constexpr double kMaxOutlineElements = 2147483647.0;
// The centre line's bits that its tube segments keep.
constexpr DWORD kDroppedBits = VT_START | VT_END | VT_NEWPART | VT_NEONHOUSING | VT_NEONTUBE |
                               VT_CW | VT_CCW | VT_ARCEND;

double Sign(double v) { return v < 0 ? -1.0 : 1.0; }

FPOINT Midpoint(const FPOINT& a, const FPOINT& b) { return FPOINT((a.x + b.x) / 2, (a.y + b.y) / 2); }

FPOINT PointFrom(const FPOINT& c, double radius, double angle) {
  return FPOINT(static_cast<float>(c.x + std::cos(angle) * radius),
                static_cast<float>(c.y + std::sin(angle) * radius));
}

// The arc about c from one point to another, turning by the signed
// difference of their directions, made to turn in the given direction.
SAVEC ArcSegment(const FPOINT& c, const FPOINT& from, const FPOINT& to, double direction) {
  SAVEC s;
  ARC a;
  a.centre = c;
  a.radius = c.DistanceTo(from);
  a.start = c.AngleTo(from);
  a.end = c.AngleTo(to);
  double sweep = AngleDifference(a.end, a.start);
  if (direction > 0 && sweep < 0) sweep += kTwoPiExact;
  if (direction < 0 && sweep > 0) sweep -= kTwoPiExact;
  a.sweep = sweep;
  s.SetArc(a);
  return s;
}

// Moves one end of a segment. An arc whose circle passes within the
// tolerance of the point keeps its centre and radius and only turns less or
// more; otherwise it is re-fitted through its middle, keeping its turn.
void MoveEnd(SAVEC& s, const FPOINT& p, double tolerance, bool atStart) {
  if (s.IsArc() && std::fabs(s.arc.centre.DistanceTo(p) - s.arc.radius) <= tolerance) {
    const double a = s.arc.centre.AngleTo(p);
    const double sweep = atStart ? s.arc.sweep - AngleDifference(a, s.arc.start)
                                 : s.arc.sweep + AngleDifference(a, s.arc.end);
    if (sweep * s.arc.sweep > 0) {
      if (atStart)
        s.arc.start = a;
      else
        s.arc.end = a;
      s.arc.sweep = sweep;
      return;
    }
  }
  if (atStart)
    s.SetStartPointKeepTurn(p);
  else
    s.SetEndPointKeepTurn(p);
}

void MoveEndOfPrev(SAVEC& s, const FPOINT& p) { MoveEnd(s, p, kEndMoveTolerance, false); }
void MoveStartOfNew(SAVEC& s, const FPOINT& p) { MoveEnd(s, p, kStartMoveTolerance, true); }

double SharpTurnLimit() {
  const double limit = Globals.ElevationChangeThreshold;
  return limit != 0 ? limit : kDefaultSharpTurn;
}

// The settings that the tube builder reads again from the store at every
// tube; without a store the loaded values stay.
void RefreshTubeSettings() {
  CSettingsStore2* store = CurrentSettingsStore;
  if (!store) return;
  Globals.AlwaysDrawBlackouts = store->GetInt(nullptr, "Globals.AlwaysDrawBlackouts", "1");
  Globals.AlwaysCreateDoublebacks = store->GetInt(nullptr, "Globals.AlwaysCreateDoublebacks", "0");
  Globals.AlwaysBlackoutDBs = store->GetInt(nullptr, "Globals.AlwaysBlackoutDBs", "1");
  Globals.DBEnd = store->GetInt(nullptr, "Globals.DBEnd", "1");
  Globals.GapBetweenTubes = store->GetFloat(nullptr, "Globals.GapBetweenTubes", ".125");
}

// Closes the tube held in the two side lists and appends it to the output
// as one loop.
void EmitTube(CSavecList& left, CSavecList& right, double q, VECLIST& out) {
  ReverseSegmentList(right);
  AddTubeEndCap(left, right, q, false);
  AddTubeEndCap(right, left, q, false);
  for (SAVEC* s = right.GetFirst(); s; s = right.GetNext(s)) left.AddSavec(*s);
  SplitWideArcs(left);
  VEC* before = out.GetLast();
  out.AppendSavecs(&left, 0, 0, false);
  for (VEC* v = before ? out.GetNext(before) : out.GetFirst(); v; v = out.GetNext(v))
    v->flags = (v->flags | VT_NEONTUBE) & ~VT_NEWPART;
}

// A segment of zero length adds nothing to either side.
bool IsDegenerate(const SAVEC& s) { return !s.HasKind() || !(s.GetLength() > 1e-9); }

}  // namespace

double NeonTubeHalfWidth(const CGraphic& graphic) {
  if (graphic.scale == 0 || graphic.xScale == 0) return 0;
  const double q = graphic.ScaleToLocal(graphic.NeonParams.nNeonTubeDiameter / 2 / 25.4f);
  return std::isfinite(q) && q > 0 ? q : 0;
}

double SegmentNormalAngle(const FPOINT& point, const SAVEC& segment) {
  if (segment.IsArc()) {
    const double toCentre = point.AngleTo(segment.arc.centre);
    return segment.arc.sweep > 0 ? AddAngles(toCentre, kPiExact) : toCentre;
  }
  if (segment.IsLine()) return AddAngles(segment.line.start.AngleTo(segment.line.end), -kHalfPi);
  return 0;
}

SAVEC* ChooseInnerSide(SAVEC* prevLeft, SAVEC* newLeft, SAVEC* prevRight, SAVEC* newRight) {
  (void)prevRight;
  const double turn =
      AngleDifference(prevLeft->StartTangentAngle(), newLeft->EndTangentAngle());
  return turn < 0 ? newLeft : newRight;
}

void AddTubeEndCap(CSavecList& a, CSavecList& b, double radius, bool straight) {
  SAVEC* last = a.GetLast();
  SAVEC* first = b.GetFirst();
  if (!last || !first) return;
  last->type &= ~VT_END;
  FPOINT e, s;
  last->EndPoint(e);
  first->StartPoint(s);
  SAVEC cap;
  if (straight) {
    LINESEG l;
    l.InitPoints(e, s);
    cap.SetLine(l);
  } else {
    const FPOINT centre = PointFrom(e, radius, AddAngles(last->EndTangentAngle(), -kHalfPi));
    ARC arc;
    arc.InitFromPoints(e, s, centre, -kPiExact);
    cap.SetArc(arc);
  }
  a.AddSavec(cap);
}

void ReverseSegmentList(CSavecList& list) {
  SAVEC* last = list.GetLast();
  if (!last) return;
  last->type = (last->type | VT_START) & ~VT_END;
  std::vector<SAVEC> items;
  items.reserve(static_cast<std::size_t>(list.GetCount()));
  for (SAVEC* s = list.GetFirst(); s; s = list.GetNext(s)) items.push_back(*s);
  list.RemoveAll();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    SAVEC s = *it;
    s.SwapEnds();
    list.AddSavec(s);
  }
  SAVEC* tail = list.GetLast();
  tail->type = (tail->type | VT_END) & ~VT_START;
}

void SplitWideArcs(CSavecList& list) {
  for (SAVEC* s = list.GetFirst(); s; s = list.GetNext(s)) {
    if (!s->IsArc() || std::fabs(s->arc.sweep) <= kWideSweep) continue;
    SAVEC half = *s;
    half.arc.SetSweep(s->arc.sweep / 2);
    half.type &= ~VT_END;
    list.InsertBefore(s, &half);
    s->arc.start = half.arc.end;
    s->arc.sweep = s->arc.sweep / 2;
    s->type &= ~VT_START;
  }
}

void JoinNeonTubeSides(const SAVEC& centre, const FPOINT& vertex, SAVEC* prev1, SAVEC* new1,
                       SAVEC* prev2, SAVEC* new2, CSavecList& side1, CSavecList& side2,
                       double f) {
  if (centre.IsArc() && centre.arc.radius < std::fabs(f)) return;
  const double direction = Sign(f);
  const bool sharp = std::fabs(prev1->JoinAngle(*new1)) > SharpTurnLimit();
  const bool special = (prev1->type & VT_SPECIALBEND) != 0;
  const bool blackout = ((prev1->type | new1->type) & VT_BLACKOUT) != 0;

  if (!blackout && sharp == special) {
    SAVEC a = *prev1;
    SAVEC b = *new1;
    a.Offset(f);
    b.Offset(f);
    FPOINT c;
    if (a.Intersect(c, b, kIntersectTolerance)) {
      // c is the centre of the bend: q from side 1, 3q from side 2.
      const FPOINT t1 = PointFrom(c, f, SegmentNormalAngle(c, *prev1));
      const FPOINT t2 = PointFrom(c, f, SegmentNormalAngle(c, *new1));
      if (t1.DistanceTo(t2) > kJoinGap) {
        MoveEndOfPrev(*prev1, t1);
        MoveStartOfNew(*new1, t2);
        const SAVEC fillet = ArcSegment(c, t1, t2, direction);
        side1.InsertBefore(new1, &fillet);
      } else {
        MoveEndOfPrev(*prev1, t1);
        MoveStartOfNew(*new1, t1);
        FPOINT prevEnd, newEnd;
        prev1->EndPoint(prevEnd);
        new1->EndPoint(newEnd);
        if (new1->IsArc() && new1->arc.radius > 10 * prevEnd.DistanceTo(newEnd)) {
          LINESEG l;
          l.InitPoints(prevEnd, newEnd);
          new1->SetLine(l);
          new1->type = VT_LINE;
        }
      }
      const FPOINT u1 = PointFrom(c, 3 * f, SegmentNormalAngle(c, *prev2));
      const FPOINT u2 = PointFrom(c, 3 * f, SegmentNormalAngle(c, *new2));
      MoveEndOfPrev(*prev2, u1);
      if (u1.DistanceTo(u2) > kJoinGap) {
        MoveStartOfNew(*new2, u2);
        const SAVEC outer = ArcSegment(c, u1, u2, direction);
        side2.InsertBefore(new2, &outer);
      } else {
        MoveStartOfNew(*new2, u1);
      }
      return;
    }
  }

  // Centred at the vertex.
  FPOINT e1, s1;
  prev1->EndPoint(e1);
  new1->StartPoint(s1);
  if (e1.DistanceTo(s1) <= kJoinGap) return;
  const SAVEC inner = ArcSegment(vertex, e1, s1, direction);
  const FPOINT p1 = PointFrom(vertex, f, AddAngles(prev1->EndTangentAngle(), -kHalfPi));
  const FPOINT p2 = PointFrom(vertex, f, AddAngles(new1->StartTangentAngle(), -kHalfPi));
  side1.InsertBefore(new1, &inner);
  MoveEndOfPrev(*prev2, p1);
  MoveStartOfNew(*new2, p2);
  const SAVEC outer = ArcSegment(vertex, p1, p2, direction);
  side2.InsertBefore(new2, &outer);
}

VEC* AddMarkerCircle(VECLIST* list, VEC* before, const FPOINT& centre, double radius,
                     DWORD extraFlags) {
  if (!list || !(radius > 0)) return nullptr;
  constexpr double kThird = 2.0943951;
  const DWORD flags = VT_NEONTUBE | extraFlags;
  const FPOINT start = PointFrom(centre, radius, 0);
  auto add = [&](const VEC& v) {
    return before ? list->InsertVecBefore(before, v) : list->AddVec(v);
  };
  VEC* last = add(VEC(VT_START | flags, start.x, start.y));
  for (int i = 1; i <= 3; ++i) {
    VEC arc;
    const FPOINT end = i == 3 ? start : PointFrom(centre, radius, kThird * i);
    arc.SetArc(end, centre, kThird, VT_ARC | flags | (i == 3 ? VT_END : 0));
    last = add(arc);
  }
  return last;
}

void AddBlackoutShape(const SAVEC& newLeft, const SAVEC& newRight, CSavecList& band,
                      VECLIST* markers, double q) {
  if (Globals.AlwaysDrawBlackouts != 0) {
    SAVEC l = newLeft;
    SAVEC r = newRight;
    l.Offset(-q / 2);
    r.Offset(q / 2);
    const DWORD kind = VT_LINE | VT_ARC | VT_BEZIER;
    l.type = (l.type & kind) | VT_START | VT_NEONTUBE;
    r.type = (r.type & kind) | VT_NEONTUBE;
    l.SwapEnds();
    FPOINT le, rs, re, ls;
    l.EndPoint(le);
    r.StartPoint(rs);
    r.EndPoint(re);
    l.StartPoint(ls);
    SAVEC back = ArcSegment(Midpoint(le, rs), le, rs, 1);
    back.arc.sweep = kPiExact;
    back.arc.end = AddAngles(back.arc.start, kPiExact);
    back.type |= VT_NEONTUBE;
    SAVEC front = ArcSegment(Midpoint(re, ls), re, ls, 1);
    front.arc.sweep = kPiExact;
    front.arc.end = AddAngles(front.arc.start, kPiExact);
    front.type |= VT_NEONTUBE | VT_END;
    band.AddSavec(l);
    band.AddSavec(back);
    band.AddSavec(r);
    band.AddSavec(front);
    return;
  }
  FPOINT s, e;
  newLeft.StartPoint(s);
  newLeft.EndPoint(e);
  AddMarkerCircle(markers, nullptr, PointFrom(s, q, AddAngles(newLeft.StartTangentAngle(), -kHalfPi)),
                  q / 2, VT_BLACKOUT);
  AddMarkerCircle(markers, nullptr, PointFrom(e, q, AddAngles(newLeft.EndTangentAngle(), -kHalfPi)),
                  q / 2, VT_BLACKOUT);
}

int BuildNeonTubeOutline(CGraphic& graphic, VEC* start, VECLIST* out,
                         const NeonOutputLists& lists) {
  if (!graphic.Vecs || !out) return 0;
  const double q = NeonTubeHalfWidth(graphic);
  if (q == 0) {
    TraceMsg("BuildTubeOutline(%s): no tube width (scale %g)", CBaseGraphic::GetNameSafe(&graphic),
             static_cast<double>(graphic.scale));
    return 0;
  }
  VECLIST& list = *graphic.Vecs;
  RefreshTubeSettings();
  // Real-world inches per local unit.
  const double toReal = 1.0 / graphic.ScaleToLocal(1.0f);
  const bool limitLength = Globals.LimitTubesToMaxLength != 0;
  const double maxLength = Globals.MaxTubeLength;
  const bool preview = (graphic.Flags3 & PF3_BLACKOUTPREVIEW) != 0;

  CSavecList left;
  CSavecList right;
  // Lit stretches already closed and emitted in blackout preview mode.
  int emitted = 0;
  double running = 0;
  VEC* p = start ? start : list.GetFirst();
  while (p && !(p->flags & VT_END)) {
    VEC* n = list.GetNext(p);
    if (!n || n->IsStart() || n->IsNeonHousing() || !(n->flags & (VT_LINE | VT_ARC | VT_BEZIER)))
      break;
    VEC copy = *n;
    if (copy.flags & VT_ARC) {
      const ARC arc = copy.ToArc(p->end);
      if (arc.radius < q || arc.GetLength() < q) copy.flags = (copy.flags | VT_LINE) & ~VT_ARC;
    }
    SAVEC* lastLeft = left.GetLast();
    SAVEC* lastRight = right.GetLast();
    SAVEC centre;
    centre.SetFromVecs(p, copy);
    centre.type = copy.flags & ~kDroppedBits;
    if (IsDegenerate(centre)) {
      if (n->flags & VT_NEONTUBESUPPORT) AddNeonTubeSupport(graphic, n->end, lists);
      p = n;
      continue;
    }
    SAVEC l = centre;
    SAVEC r = centre;

    bool cut = false;
    running += centre.GetLength();
    if (limitLength && running * toReal > maxLength) {
      const double excess = (running * toReal - maxLength) / toReal;
      // The stock length used up where this segment starts: the tube ends
      // with the segment before, and a segment of no length would get a
      // bend and a cap of its own.
      const double kept = centre.GetLength() - excess;
      if (!(kept * toReal > kStockLengthTolerance)) break;
      const auto keep = static_cast<float>(kept);
      l.Extend(keep, 0);
      r.Extend(keep, 0);
      centre.Extend(keep, 0);
      cut = true;
    }

    l.Offset(q);
    r.Offset(-q);

    if ((l.type & VT_BLACKOUT) && preview) {
      if (right.GetCount() > 0) {
        EmitTube(left, right, q, *out);
        ++emitted;
      }
      left.RemoveAll();
      right.RemoveAll();
      VEC* e = n;
      if (!(e->flags & VT_END)) {
        while (e && !(e->flags & VT_END) && (e->flags & VT_BLACKOUT)) e = list.GetNext(e);
        e = e ? list.GetPrev(e) : list.GetLast();
      }
      if (e->flags & VT_NEONTUBESUPPORT) AddNeonTubeSupport(graphic, e->end, lists);
      if (cut) break;
      p = e;
      continue;
    }

    if (!lastLeft || !lastRight) {
      l.type |= VT_START;
      r.type |= VT_START;
    }
    SAVEC* newRight = right.AddSavec(r);
    SAVEC* newLeft = left.AddSavec(l);
    if (lastLeft && lastRight) {
      if (ChooseInnerSide(lastLeft, newLeft, lastRight, newRight) == newRight)
        JoinNeonTubeSides(centre, p->end, lastRight, newRight, lastLeft, newLeft, right, left, -q);
      else
        JoinNeonTubeSides(centre, p->end, lastLeft, newLeft, lastRight, newRight, left, right, q);
    }
    if (cut) break;

    if (newLeft->type & VT_BLACKOUT) {
      CSavecList band;
      AddBlackoutShape(*newLeft, *newRight, band, lists.Blackouts, q);
      if (lists.Blackouts && band.GetCount() > 0) lists.Blackouts->AppendSavecs(&band, 5, 0, false);
    }
    if (n->flags & VT_NEONTUBESUPPORT) AddNeonTubeSupport(graphic, n->end, lists);
    p = n;
  }

  // A centre line blacked out to its end in preview mode has its lit
  // stretches emitted already: they count as its outline.
  if (right.GetCount() == 0) return emitted > 0 ? 1 : 0;
  // Two sides, two caps and an arc per joint at most, each split once.
  const double expected = 2.0 * (left.GetCount() + right.GetCount() + 2) + out->GetCount();
  if (expected > kMaxOutlineElements) {
    TraceMsg("BuildTubeOutline(%s): the outline exceeds the element limit of a vector list",
             CBaseGraphic::GetNameSafe(&graphic));
    return 0;
  }
  EmitTube(left, right, q, *out);
  return 1;
}
