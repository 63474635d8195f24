/*
 * Bends a graphic's vectors round a ball and projects them back onto the plane. Apply measures the
 * bounds, has MakeSphereBall derive one SPHEREBALL from them, and then sends each element's points
 * through Map in list order, overwriting them in place. The ball is fixed before the first point
 * moves, so the whole graphic is bent by the same measure.
 */
#include "effects/kinds/SphereEffect.h"

#include <cmath>

#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/files/Archive.h"

// For a height of 2, F 0.5 and S 3, R is 1, r is 6 and D is 7. The early return leaves k at 0,
// which makes Valid answer false.
SPHEREBALL MakeSphereBall(const FRECT& bounds, const FPOINT& fraction, double F, double S) {
  SPHEREBALL ball;
  ball.centre = FPOINT(static_cast<float>(bounds.left + bounds.Width() * fraction.x),
                       static_cast<float>(bounds.bottom + bounds.Height() * fraction.y));
  ball.R = bounds.Height() * F;
  const double r = 2 * S * ball.R;
  ball.D = ball.R + r;
  if (ball.R <= 0 || ball.D <= 0) return ball;
  const double q = 1 - ball.R / (ball.D * ball.D);
  // A ball too small for its distance has no real projection factor.
  ball.k = q >= 0 ? ball.D * std::sqrt(q) : 0;
  return ball;
}

// Offsets from the centre are read as arc lengths, so dividing by R gives angles in radians. R
// must not be 0, hence Valid is checked first. With R 1, D 7 and k about 6.93, a point 1 to the
// right of the centre lands about 0.90 to the right.
FPOINT SPHEREBALL::Map(const FPOINT& p) const {
  const double a = (p.x - centre.x) / R;
  const double b = (p.y - centre.y) / R;
  const double X = R * std::cos(b) * std::sin(a);
  const double Y = R * std::sin(b);
  const double Z = R * std::cos(b) * std::cos(a);
  const double depth = D - Z;
  if (depth <= 0) return p;
  return FPOINT(static_cast<float>(centre.x + k * X / depth),
                static_cast<float>(centre.y + k * Y / depth));
}

CSphereEffect::CSphereEffect(float x, float y, float amount, float factor)
    : CEffect("Sphere", EFFECT_SPHERE), Point(x, y), Amount(amount), Factor(factor) {}

void CSphereEffect::CopyFrom(const CEffect& other) {
  if (other.Type != Type) return;
  const auto& o = static_cast<const CSphereEffect&>(other);
  CopySettings(o);
  Point = o.Point;
  Amount = o.Amount;
  Factor = o.Factor;
}

std::unique_ptr<CEffect> CSphereEffect::Clone() const {
  // The constructor arguments are only placeholders that CopyFrom replaces.
  auto copy = std::make_unique<CSphereEffect>(0.0f, 0.0f, 0.0f, 3.0f);
  copy->CopyFrom(*this);
  return copy;
}

// The centre is stored from Anchor, which Apply uses too; Point is not written.
int CSphereEffect::Write(CBinFile& out) {
  bool ok = WriteHead(out);
  ok &= out.WriteF32(Anchor.x);
  ok &= out.WriteF32(Anchor.y);
  ok &= out.WriteF32(Amount);
  ok &= out.WriteF32(Factor);
  return ok ? 1 : 0;
}

int CSphereEffect::Read(CBinFile& in) {
  ReadHead(in);
  Anchor.x = in.ReadF32();
  Anchor.y = in.ReadF32();
  Amount = in.ReadF32();
  Factor = in.ReadF32();
  return 1;
}

void CSphereEffect::Serialize(CArchive& ar) {
  SerializeHead(ar);
  if (ar.IsStoring())
    ar << Anchor.x << Anchor.y << Amount << Factor;
  else
    ar >> Anchor.x >> Anchor.y >> Amount >> Factor;
}

int CSphereEffect::Apply(CGraphic* graphic, DWORD) {
  if (Amount == 0 || !graphic || !graphic->Vecs) return 0;
  const FRECT bounds = graphic->GetVectorBounds();
  const SPHEREBALL ball = MakeSphereBall(bounds, Anchor, Amount, Factor);
  if (!ball.Valid()) {
    TraceMsg("Sphere: radius %f at distance %f cannot be projected, the graphic is left as it is",
             ball.R, ball.D);
    return 0;
  }
  VECLIST& vecs = *graphic->Vecs;
  // Mapping only the ends of a straight line would leave it straight, so lines are split into
  // Beziers whose control points can bend.
  vecs.ArcsToBeziers(VECLIST::kLinesSplitToBeziers);
  FPOINT previousBefore;  // the previous element's end before mapping
  FPOINT previousAfter;   // and after
  for (VEC* v = vecs.GetFirst(); v; v = vecs.GetNext(v)) {
    // An arc needs its unmapped start to find its middle, but the element before it has already
    // been overwritten, so each end is kept in both forms.
    const FPOINT endBefore = v->end;
    if ((v->flags & VT_ARC) && !v->IsStart()) {
      const FPOINT middle = ball.Map(v->ToArc(previousBefore).GetMidPoint());
      const FPOINT endAfter = ball.Map(v->end);
      // SetArcFrom3Points gives a line where the three points are collinear.
      v->SetArcFrom3Points(previousAfter, middle, endAfter, v->flags);
    } else {
      v->end = ball.Map(v->end);
      if (v->IsBezier()) {
        v->aux = ball.Map(v->aux);
        v->SetCP1(ball.Map(v->GetCP1()));
      }
    }
    previousBefore = endBefore;
    previousAfter = v->end;
  }
  graphic->RecalcBoundsDefault();
  graphic->FlagRegen(0, 0, 0, 0);
  graphic->SetPF3Flags(PF3_EFFECTED, true);
  return 1;
}
