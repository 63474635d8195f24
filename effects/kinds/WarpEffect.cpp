#include "effects/kinds/WarpEffect.h"

#include <cmath>
#include <cstring>

#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/files/Archive.h"

namespace {

// Where the control points of a straight default edge lie, as a fraction
// of its length from either end.
constexpr float kStraightEdgeFraction = 0.4f;

BEZ StraightEdge(const FPOINT& a, const FPOINT& b) {
  BEZ edge;
  edge.kind = BEZ::kFromLine;
  edge.p0 = a;
  edge.p3 = b;
  edge.p1 =
      FPOINT(a.x + (b.x - a.x) * kStraightEdgeFraction, a.y + (b.y - a.y) * kStraightEdgeFraction);
  edge.p2 =
      FPOINT(b.x + (a.x - b.x) * kStraightEdgeFraction, b.y + (a.y - b.y) * kStraightEdgeFraction);
  return edge;
}

bool WriteEdge(CBinFile& out, const BEZ& e) {
  bool ok = out.WriteI32(e.kind);
  for (const FPOINT* p : {&e.p0, &e.p1, &e.p2, &e.p3}) {
    ok &= out.WriteF32(p->x);
    ok &= out.WriteF32(p->y);
  }
  return ok;
}

void ReadEdge(CBinFile& in, BEZ& e) {
  e.kind = in.ReadI32();
  for (FPOINT* p : {&e.p0, &e.p1, &e.p2, &e.p3}) {
    p->x = in.ReadF32();
    p->y = in.ReadF32();
  }
}

void SerializeEdge(CArchive& ar, BEZ& e) {
  if (ar.IsStoring()) {
    ar << static_cast<LONG>(e.kind);
    for (const FPOINT* p : {&e.p0, &e.p1, &e.p2, &e.p3}) ar << p->x << p->y;
  } else {
    LONG kind = 0;
    ar >> kind;
    e.kind = kind;
    for (FPOINT* p : {&e.p0, &e.p1, &e.p2, &e.p3}) ar >> p->x >> p->y;
  }
}

// Each edge is flattened into this many chords; the last flattened point
// is not used, so a curve has kCurvePoints points.
constexpr int kChords = 32;
constexpr int kCurvePoints = 32;
// How far the curves' ends are stretched, and the reach of the lines cast
// through a point.
constexpr double kExtension = 100000.0;
constexpr double kLineReach = 1000000.0;

// One flattened edge, its two ends stretched outwards so that points
// beyond the edge's span still find it.
struct WarpCurve {
  FPOINT p[kChords + 1];
};

void Extend(FPOINT& end, const FPOINT& inner) {
  const double dx = end.x - inner.x;
  const double dy = end.y - inner.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0) return;
  end.x = static_cast<float>(end.x + dx / length * kExtension);
  end.y = static_cast<float>(end.y + dy / length * kExtension);
}

WarpCurve FlattenEdge(const BEZ& normal, const FRECT& ref) {
  const BEZ real(WarpToReal(ref, normal.p0), WarpToReal(ref, normal.p1), WarpToReal(ref, normal.p2),
                 WarpToReal(ref, normal.p3));
  WarpCurve curve;
  real.Flatten(kChords, curve.p);
  Extend(curve.p[0], curve.p[1]);
  Extend(curve.p[kCurvePoints - 1], curve.p[kCurvePoints - 2]);
  return curve;
}

// Where the segment a-b meets the line c-d, when both parameters lie in
// 0..1; parallel segments never meet.
bool Cross(const FPOINT& a, const FPOINT& b, double cx, double cy, double dx, double dy,
           FPOINT& at) {
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double denominator = ex * dy - ey * dx;
  if (denominator == 0) return false;
  const double fx = cx - a.x, fy = cy - a.y;
  const double t = (fx * dy - fy * dx) / denominator;
  const double u = (fx * ey - fy * ex) / denominator;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  at = FPOINT(static_cast<float>(a.x + t * ex), static_cast<float>(a.y + t * ey));
  return true;
}

// The first segment of the curve, in point order, that the line through p
// (vertical, or horizontal when not vertical) crosses.
bool Meet(const WarpCurve& curve, const FPOINT& p, bool vertical, FPOINT& at) {
  const double cx = vertical ? p.x : -kLineReach;
  const double cy = vertical ? -kLineReach : p.y;
  const double dx = vertical ? 0 : 2 * kLineReach;
  const double dy = vertical ? 2 * kLineReach : 0;
  for (int i = 1; i < kCurvePoints; ++i)
    if (Cross(curve.p[i - 1], curve.p[i], cx, cy, dx, dy, at)) return true;
  return false;
}

// The mapping of one point in one pass: the vertical pass sets y between
// curve B (f = 0) and curve A (f = 1), the horizontal pass x.
void MapPoint(FPOINT& p, const WarpCurve& a, const WarpCurve& b, const FRECT& ref, bool vertical) {
  FPOINT onA, onB;
  if (!Meet(a, p, vertical, onA) || !Meet(b, p, vertical, onB)) return;
  if (vertical) {
    const double f = p.y / ref.top;
    p.y = static_cast<float>(onB.y + f * (onA.y - onB.y));
  } else {
    const double f = (p.x - ref.left) / ref.Width();
    p.x = static_cast<float>(onB.x + f * (onA.x - onB.x));
  }
}

// Both passes over every point the visitor hands out.
template <typename EachPoint>
void MapAll(const WARPSHAPE& shape, const FRECT& ref, EachPoint each) {
  // Vertical pass: top (edge 1) and bottom (edge 3); then the horizontal
  // pass, which sees the y values the first one made: right (edge 2) and
  // left (edge 0).
  for (const bool vertical : {true, false}) {
    const WarpCurve a = FlattenEdge(shape.Edges[vertical ? 1 : 2], ref);
    const WarpCurve b = FlattenEdge(shape.Edges[vertical ? 3 : 0], ref);
    each([&](FPOINT& p) { MapPoint(p, a, b, ref, vertical); });
  }
}

}  // namespace

FPOINT WarpToReal(const FRECT& ref, const FPOINT& p) {
  return FPOINT(p.x * ref.Width(), p.y * ref.top);
}

FPOINT WarpToNormal(const FRECT& ref, const FPOINT& p) {
  return FPOINT(p.x / ref.Width(), p.y / ref.top);
}

bool WarpCanMap(const FRECT& ref) { return ref.Width() != 0 && ref.top != 0; }

bool WarpVectors(VECLIST& vecs, const WARPSHAPE& shape, const FRECT& ref) {
  if (!WarpCanMap(ref)) return false;
  MapAll(shape, ref, [&](const auto& map) {
    for (VEC* v = vecs.GetFirst(); v; v = vecs.GetNext(v)) {
      map(v->end);
      if (v->IsBezier()) {
        FPOINT second = v->aux;
        FPOINT first = v->GetCP1();
        map(second);
        map(first);
        v->aux = second;
        v->SetCP1(first);
      }
    }
  });
  return true;
}

WARPSHAPE WARPSHAPE::Default() {
  WARPSHAPE shape;
  const FPOINT corners[4] = {FPOINT(0, 0), FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0)};
  for (int i = 0; i < 4; ++i) shape.Edges[i] = StraightEdge(corners[i], corners[(i + 1) % 4]);
  return shape;
}

CWarpEffect::CWarpEffect(const WARPSHAPE* shape)
    : CEffect("Warp", EFFECT_WARP), Shape(shape ? *shape : WARPSHAPE::Default()) {}

void CWarpEffect::CopyFrom(const CEffect& other) {
  if (other.Type != Type) return;
  const auto& o = static_cast<const CWarpEffect&>(other);
  CopySettings(o);
  WorkMode = o.WorkMode;
  std::memcpy(WorkWords, o.WorkWords, sizeof WorkWords);
  std::memcpy(WorkValues, o.WorkValues, sizeof WorkValues);
  Shape = o.Shape;
}

std::unique_ptr<CEffect> CWarpEffect::Clone() const {
  auto copy = std::make_unique<CWarpEffect>();
  copy->CopyFrom(*this);
  return copy;
}

int CWarpEffect::Write(CBinFile& out) {
  WriteHead(out);
  bool ok = true;
  for (const BEZ& e : Shape.Edges) ok &= WriteEdge(out, e);
  ok &= out.WriteF32(Shape.Rect.left) && out.WriteF32(Shape.Rect.top) &&
        out.WriteF32(Shape.Rect.right) && out.WriteF32(Shape.Rect.bottom);
  ok &= out.Write(Shape.Name, sizeof Shape.Name) == sizeof Shape.Name;
  return ok ? 1 : 0;
}

int CWarpEffect::Read(CBinFile& in) {
  ReadHead(in);
  for (BEZ& e : Shape.Edges) ReadEdge(in, e);
  Shape.Rect.left = in.ReadF32();
  Shape.Rect.top = in.ReadF32();
  Shape.Rect.right = in.ReadF32();
  Shape.Rect.bottom = in.ReadF32();
  in.ReadExact(Shape.Name, sizeof Shape.Name);
  Shape.Name[sizeof Shape.Name - 1] = 0;
  return 1;
}

void CWarpEffect::Serialize(CArchive& ar) {
  SerializeHead(ar);
  for (BEZ& e : Shape.Edges) SerializeEdge(ar, e);
  FRECT& r = Shape.Rect;
  if (ar.IsStoring()) {
    ar << r.left << r.bottom << r.right << r.top;
    ar.Write(Shape.Name, sizeof Shape.Name);
  } else {
    ar >> r.left >> r.bottom >> r.right >> r.top;
    ar.Read(Shape.Name, sizeof Shape.Name);
    Shape.Name[sizeof Shape.Name - 1] = 0;
  }
}

int CWarpEffect::Apply(CGraphic* graphic, DWORD flags) {
  if (!graphic || !graphic->Vecs) return 0;
  const FRECT before = graphic->GetVectorBounds();
  if (flags & 0x1)
    graphic->Vecs->ToBeziersForDistortion(before.Width() / 2, before.Height() / 2, true);
  else
    graphic->Vecs->ArcsToBeziers(VECLIST::kLinesToBeziers);
  OrigBounds = graphic->GetVectorBounds();
  TraceMsg("Warp: orig height %f", OrigBounds.Height());
  // The shape is normalised by the reference width and top: a graphic with
  // either of them 0 cannot be mapped and keeps its vectors (and the effect).
  if (!WarpCanMap(OrigBounds)) {
    TraceMsg("Warp: reference width %f or top %f is 0, the graphic is left unwarped",
             OrigBounds.Width(), OrigBounds.top);
    return 0;
  }
  WorkValues[0] = kCurvePoints;
  WarpVectors(*graphic->Vecs, Shape, OrigBounds);
  graphic->SetPF3Flags(PF3_EFFECTED, true);
  if (!(flags & 0x20)) {
    graphic->RecalcBoundsDefault();
    graphic->RegenAndUpdate(0);
  }
  TraceMsg("WARP: final internal bounds = %f %f %f %f, %d vecs", graphic->Actual.left,
           graphic->Actual.bottom, graphic->Actual.right, graphic->Actual.top,
           graphic->Vecs->GetCount());
  return 1;
}
