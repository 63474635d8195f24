#include "effects/kinds/WarpEffect.h"

#include <cstring>

#include "core/files/BinFile.h"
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

}  // namespace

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
