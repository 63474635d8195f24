#include "effects/kinds/SphereEffect.h"

#include "core/files/BinFile.h"
#include "platform/files/Archive.h"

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
  auto copy = std::make_unique<CSphereEffect>(0.0f, 0.0f, 0.0f, 3.0f);
  copy->CopyFrom(*this);
  return copy;
}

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
