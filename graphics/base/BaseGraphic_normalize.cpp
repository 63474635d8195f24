// The conversion of a graphic's vector elements into layout units, element
// by element: the plain form (scale and origin), and the full form for a
// stretched, slanted or turned graphic, under which a circular arc becomes
// an elliptical one: it is sampled through the placement and the samples
// are refitted as circular arcs within an angle tolerance.
#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Arcs.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/bez.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/base/NormalizePass.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The bits a converted element hands on to the element that replaces it.
constexpr DWORD kCarriedBits = VT_END | VT_NEWPOLY | VT_SHARP_TURN;
// Nine tenths of a full turn: a single fitted arc beyond it starts and ends
// nearly at one point and is replaced by a line.
constexpr double kLongestFittedSweep = 5.6548667772;
// The plain form splits arcs of more than a half turn.
constexpr double kHalfTurn = 3.14159;

// Where the conversions append: a vector list or an array of elements.
struct ListSink {
  VECLIST& list;
  VEC* Add(const VEC& v) { return list.AddVec(v); }
  VEC* Last() { return list.GetLast(); }
};
struct ArraySink {
  VECARRAY& array;
  VEC* Add(const VEC& v) { return &array.PushBack(v); }
  VEC* Last() { return array.GetCount() > 0 ? &array[array.GetCount() - 1] : nullptr; }
};

double WrapToHalfTurns(double a) {
  while (a > kPi) a -= kTwoPi;
  while (a < -kPi) a += kTwoPi;
  return a;
}

// The arc from p0 through p1 to p2; the zero arc for points in one line,
// tested here first so that straight runs cost no failed construction.
ARC ArcThrough(const FPOINT& p0, const FPOINT& p1, const FPOINT& p2) {
  const double cross = (static_cast<double>(p1.x) - p0.x) * (static_cast<double>(p2.y) - p0.y) -
                       (static_cast<double>(p1.y) - p0.y) * (static_cast<double>(p2.x) - p0.x);
  if (cross == 0) return ARC();
  return pARCl(p0, p1, p2);
}

bool IsArc(const ARC& arc) { return arc.radius != 0 && arc.sweep != 0; }

// The direction in which the arc leaves its start: a quarter turn on from
// the direction of the start from the centre (ARC::GetStartTangent without
// rebuilding the start point, which the refit tests for every candidate).
double LeavingTangent(const ARC& arc) {
  return AddAngles(arc.start, arc.sweep > 0 ? kHalfPi : -kHalfPi);
}

// The direction in which the run of points leaves point s: the start
// tangent of the arc through it and the next two, else the chord.
double LeavingDirection(const FPOINT* p, int s) {
  const ARC local = ArcThrough(p[s], p[s + 1], p[s + 2]);
  return IsArc(local) ? LeavingTangent(local) : p[s].AngleTo(p[s + 1]);
}

// The element of an emitted piece: the arc ending on its last point, a
// line for no arc and for a single arc of nearly a full turn.
VEC PieceElement(const ARC& arc, const FPOINT& endPt) {
  VEC v(VT_LINE, endPt.x, endPt.y);
  if (IsArc(arc) && std::fabs(arc.sweep) <= kLongestFittedSweep)
    v.SetArc(endPt, arc.centre, arc.sweep, 0);
  return v;
}

// "Globals.ArcNormTolerance" in degrees; a value that is not above 0 (also
// the settings not loaded yet) would refuse every arc and is read as the
// default 2.
double ArcToleranceDegrees() {
  const float degrees = Globals.ArcNormTolerance;
  return degrees > 0 ? degrees : 2.0;
}

// Greedy refit: from each start s the arc through s, the middle and e grows
// point by point while it leaves s within the tolerance of the run's
// direction there; the last good arc is emitted and the next one starts at
// its end. Near the end of the run e jumps to the last point; an arc that
// fails there is split at its middle into two.
template <class Sink>
VEC* FitArcs(Sink& out, const FPOINT* p, int n, const FPOINT& endPt) {
  if (!p || n < 3) return nullptr;
  const double tolerance = ArcToleranceDegrees() / 57.29577950560105;
  double ref = p[0].AngleTo(p[1]);
  VEC* last = nullptr;
  int s = 0;
  while (s < n - 2) {
    ARC best, built;
    int bestEnd = -1, builtEnd = -1;
    bool stopped = false;  // a point too far off ended the growth
    for (int e = s + 2; e < n; ++e) {
      if (e >= n - 3) e = n - 1;
      const int m = s + (e - s) / 2;
      const ARC arc = ArcThrough(p[s], p[m], p[e]);
      built = arc;
      builtEnd = e;
      if (!IsArc(arc)) continue;
      if (std::fabs(WrapToHalfTurns(LeavingTangent(arc) - ref)) <= tolerance) {
        best = arc;
        bestEnd = e;
        continue;
      }
      if (e < n - 1) {
        stopped = true;
        break;
      }
      // The last point cannot be reached in one arc: two arcs, split at m.
      const int q = s + (m - s) / 2;
      const ARC first = ArcThrough(p[s], p[q], p[m]);
      const bool split = IsArc(first);
      if (split) last = out.Add(PieceElement(first, p[m]));
      const ARC second = ArcThrough(p[m], p[q + (e - q) / 2], p[e]);
      // Without a second arc a line covers the rest after a split; without
      // a split the arc through the three points stands as it is.
      best = IsArc(second) ? second : split ? ARC() : arc;
      bestEnd = e;
      break;
    }
    const ARC& emit = bestEnd >= 0 ? best : built;
    const int emitEnd = bestEnd >= 0 ? bestEnd : builtEnd;
    last = out.Add(PieceElement(emit, p[emitEnd]));
    // After a refused point the next arc starts where this one ends; a
    // growth that reached the last point has covered the run.
    s = stopped ? emitEnd : n - 1;
    if (s + 2 < n - 1)
      ref = LeavingDirection(p, s);
    else if (IsArc(emit))
      ref = emit.GetEndTangent();
  }
  if (last) last->end = endPt;
  return last;
}

// The element as read, multiplied by the scale and moved by the origin.
VEC ScaledAndPlaced(const CBaseGraphic& g, const VEC& element, VEC& scaled) {
  scaled = element;
  scaled.ScalePoints(g.scale);
  VEC placed = scaled;
  placed.OffsetPoints(g.Org);
  return placed;
}

FPOINT Placed(const CBaseGraphic& g, FPOINT p) {
  g.ApplyTransform(p);
  return p;
}

// The refit of a run of layout points into the sink's list or array, by
// the entry points every caller of the refit uses.
VEC* FitArcsInto(ListSink& out, const FPOINT* p, int n, const FPOINT& endPt) {
  return FitArcsToPoints(out.list, p, n, endPt, 0, 0);
}

VEC* FitArcsInto(ArraySink& out, const FPOINT* p, int n, const FPOINT& endPt) {
  return FitArcsToPointsArray(out.array, p, n, endPt, 0, 0);
}

// After a refit: the carried bits go to the last replacement; with none, to
// the last output element when it already ends at the end point, else to a
// line to it.
template <class Sink>
VEC* CarryBits(Sink& out, VEC* produced, DWORD carried, const FPOINT& endPt) {
  if (produced) {
    produced->flags |= carried;
    return produced;
  }
  VEC* tail = out.Last();
  if (tail && tail->end == endPt) {
    tail->flags |= carried;
    return tail;
  }
  return out.Add(VEC(VT_LINE | carried, endPt.x, endPt.y));
}

// The Bezier from the previous layout point, flattened and refitted.
template <class Sink>
VEC* RefitBezier(Sink& out, const BEZ& curve, DWORD carried) {
  FPOINT points[CNormalizePass::kBezierChords + 1];
  const int n = curve.Flatten(CNormalizePass::kBezierChords, points);
  VEC* produced = FitArcsInto(out, points, n, curve.p3);
  return CarryBits(out, produced, carried, curve.p3);
}

// A loop start: remembered, read and converted, for closing the loop.
void NoteStart(CNormalizePass& pass, const VEC& read, const FPOINT& placed) {
  pass.haveLoopStart = true;
  pass.loopStartRead = read.end;
  pass.loopStartPlaced = placed;
}

template <class Sink>
VEC* Full(const CBaseGraphic& g, const VEC& element, Sink& out, CNormalizePass& pass,
          bool beziersToArcs, bool keepMarkers) {
  if (element.IsNewPart()) {
    if (!keepMarkers) return nullptr;
    VEC marker = element;
    marker.end =
        Placed(g, FPOINT(element.end.x * g.scale + g.Org.x, element.end.y * g.scale + g.Org.y));
    return out.Add(marker);
  }
  VEC scaled;
  VEC v = ScaledAndPlaced(g, element, scaled);
  const FPOINT start(pass.previous.end.x + g.Org.x, pass.previous.end.y + g.Org.y);
  VEC* result = nullptr;
  if (element.IsEmpty()) {
    result = out.Add(element);
    pass.previous = scaled;
    return result;
  }
  if (v.flags & (VT_START | VT_LINE)) {
    v.end = Placed(g, v.end);
    result = out.Add(v);
    if (v.flags & VT_START) NoteStart(pass, element, v.end);
    pass.previousPoint = v.end;
  } else if (v.flags & VT_ARC) {
    ARC arc;
    arc.InitFromPoints(start, v.end, v.GetCentre(), v.GetSweep());
    arc.centre = Placed(g, arc.centre);
    FPOINT* samples = pass.SampleBuffer();
    const int n = arc.SamplePoints(pass.PlacementOf(g), CNormalizePass::kSampleStep, samples,
                                   CNormalizePass::kSampleCapacity);
    const FPOINT endPt = Placed(g, v.end);
    // The refit starts where the output stands.
    if (n > 0) samples[0] = Placed(g, start);
    const DWORD carried = v.flags & kCarriedBits;
    VEC* produced = FitArcsInto(out, samples, n, endPt);
    if (produced && (element.flags & VT_END) && pass.haveLoopStart &&
        element.end == pass.loopStartRead)
      produced->end = pass.loopStartPlaced;
    result = CarryBits(out, produced, carried, endPt);
    pass.previousPoint = result->end;
  } else if (v.flags & VT_BEZIER) {
    const FPOINT endPt = Placed(g, v.end);
    const FPOINT cp1 = Placed(g, v.GetCP1());
    const FPOINT cp2 = Placed(g, v.GetCP2());
    if (beziersToArcs) {
      result = RefitBezier(out, BEZ(pass.previousPoint, cp1, cp2, endPt), v.flags & kCarriedBits);
    } else {
      v.end = endPt;
      v.SetCP1(cp1);
      v.SetCP2(cp2);
      result = out.Add(v);
    }
    pass.previousPoint = endPt;
  }
  pass.previous = scaled;
  return result;
}

template <class Sink>
VEC* Plain(const CBaseGraphic& g, const VEC& element, Sink& out, CNormalizePass& pass,
           bool beziersToArcs, bool keepMarkers) {
  if (element.IsNewPart()) {
    if (!keepMarkers) return nullptr;
    VEC marker = element;
    marker.end = FPOINT(element.end.x * g.scale + g.Org.x, element.end.y * g.scale + g.Org.y);
    return out.Add(marker);
  }
  if (element.IsEmpty()) {
    pass.previous = element;
    return out.Add(element);
  }
  VEC scaled;
  VEC v = ScaledAndPlaced(g, element, scaled);
  const FPOINT start(pass.previous.end.x + g.Org.x, pass.previous.end.y + g.Org.y);
  VEC* result = nullptr;
  if ((v.flags & VT_ARC) && std::fabs(v.GetSweep()) > kHalfTurn) {
    VEC first, second;
    if (v.SplitArcInHalf(start, first, second)) {
      out.Add(first);
      result = out.Add(second);
    } else {
      result = out.Add(v);
    }
  } else if ((v.flags & VT_BEZIER) && beziersToArcs) {
    result = RefitBezier(out, BEZ(start, v.GetCP1(), v.GetCP2(), v.end), v.flags & kCarriedBits);
  } else {
    // Starts, lines, arcs, curves and the other kinds, placed as they are.
    result = out.Add(v);
  }
  if (v.flags & VT_START) NoteStart(pass, element, v.end);
  pass.previousPoint = v.end;
  pass.previous = scaled;
  return result;
}

}  // namespace

CNormalizePass::CNormalizePass() : previous(VT_LINE, 0, 0) {}

const GRAPHICTRANSFORM& CNormalizePass::PlacementOf(const CBaseGraphic& g) {
  const float fields[4] = {g.xScale, g.Italic, g.Shear, g.Rotation};
  bool same = true;
  for (int i = 0; i < 4; ++i) same = same && fields[i] == placedFrom_[i];
  if (!same) {
    placement_ = GRAPHICTRANSFORM::Of(&g);
    for (int i = 0; i < 4; ++i) placedFrom_[i] = fields[i];
  }
  return placement_;
}

FPOINT* CNormalizePass::SampleBuffer() {
  if (samples_.empty()) samples_.resize(kSampleCapacity);
  return samples_.data();
}

VEC* FitArcsToPoints(VECLIST& out, const FPOINT* points, int count, const FPOINT& end, double,
                     double) {
  ListSink sink{out};
  return FitArcs(sink, points, count, end);
}

VEC* FitArcsToPointsArray(VECARRAY& out, const FPOINT* points, int count, const FPOINT& end, double,
                          double) {
  ArraySink sink{out};
  return FitArcs(sink, points, count, end);
}

bool CBaseGraphic::NeedsFullNormalize() const {
  return xScale != 1 || Italic != 0 || Shear != 0 || Rotation != 0;
}

bool CBaseGraphic::IsDistorted() const { return xScale != 1 || Italic != 0 || Shear != 0; }

VEC* CBaseGraphic::NormalizeVec(const VEC& element, VECLIST& out, CNormalizePass& pass,
                                bool beziersToArcs, bool keepMarkers) const {
  ListSink sink{out};
  return Full(*this, element, sink, pass, beziersToArcs, keepMarkers);
}

VEC* CBaseGraphic::NormalizeVecPlain(const VEC& element, VECLIST& out, CNormalizePass& pass,
                                     bool beziersToArcs, bool keepMarkers) const {
  ListSink sink{out};
  return Plain(*this, element, sink, pass, beziersToArcs, keepMarkers);
}

VEC* CBaseGraphic::NormalizeVecToArray(const VEC& element, VECARRAY& out, CNormalizePass& pass,
                                       bool beziersToArcs, bool keepMarkers) const {
  ArraySink sink{out};
  return Full(*this, element, sink, pass, beziersToArcs, keepMarkers);
}

VEC* CBaseGraphic::NormalizeVecPlainToArray(const VEC& element, VECARRAY& out, CNormalizePass& pass,
                                            bool beziersToArcs, bool keepMarkers) const {
  ArraySink sink{out};
  return Plain(*this, element, sink, pass, beziersToArcs, keepMarkers);
}

void CBaseGraphic::AddNormalizedBounds(FRECT& bounds, const VEC& element,
                                       CNormalizePass& pass) const {
  if (element.IsNewPart()) return;
  VEC scaled;
  VEC v = ScaledAndPlaced(*this, element, scaled);
  const FPOINT start(pass.previous.end.x + Org.x, pass.previous.end.y + Org.y);
  pass.previous = scaled;
  if (element.IsEmpty()) return;
  const FPOINT endPt = Placed(*this, v.end);
  if (v.flags & (VT_START | VT_LINE)) {
    bounds.AddPoint(endPt);
  } else if (v.flags & VT_ARC) {
    ARC arc;
    arc.InitFromPoints(start, v.end, v.GetCentre(), v.GetSweep());
    arc.centre = Placed(*this, arc.centre);
    std::vector<FPOINT>& samples = pass.SampleArray();
    arc.SamplePointsToArray(pass.PlacementOf(*this), CNormalizePass::kSampleStep, samples);
    for (const FPOINT& p : samples) bounds.AddPoint(p);
    bounds.AddPoint(endPt);
  } else if (v.flags & VT_BEZIER) {
    bounds.AddPoint(pass.previousPoint);
    BEZ(pass.previousPoint, Placed(*this, v.GetCP1()), Placed(*this, v.GetCP2()), endPt)
        .AddToBounds(bounds, false);
  } else {
    return;
  }
  pass.previousPoint = endPt;
}
