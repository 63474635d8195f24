#include "effects/kinds/PerspectiveEffect.h"

#include "core/files/BinFile.h"
#include "platform/files/Archive.h"

CPerspectiveEffect::CPerspectiveEffect() : CEffect("Perspective", EFFECT_PERSPECTIVE) {
  Anchor = FPOINT(0, 0);
  Matrix.Identity();
}

void CPerspectiveEffect::CopyFrom(const CEffect& other) {
  if (other.Type != Type) return;
  const auto& o = static_cast<const CPerspectiveEffect&>(other);
  CopySettings(o);
  XAngle = o.XAngle;
  YAngle = o.YAngle;
  Distance = o.Distance;
  Matrix = o.Matrix;
  for (int i = 0; i < 4; ++i) Corners[i] = o.Corners[i];
}

std::unique_ptr<CEffect> CPerspectiveEffect::Clone() const {
  auto copy = std::make_unique<CPerspectiveEffect>();
  copy->CopyFrom(*this);
  return copy;
}

int CPerspectiveEffect::Write(CBinFile& out) {
  bool ok = WriteHead(out);
  ok &= out.WriteF64(XAngle);
  ok &= out.WriteF64(YAngle);
  ok &= out.WriteF64(Distance);
  return ok ? 1 : 0;
}

int CPerspectiveEffect::Read(CBinFile& in) {
  ReadHead(in);
  XAngle = in.ReadF64();
  YAngle = in.ReadF64();
  Distance = in.ReadF64();
  return 1;
}

void CPerspectiveEffect::Serialize(CArchive& ar) {
  SerializeHead(ar);
  if (ar.IsStoring())
    ar << XAngle << YAngle << Distance;
  else
    ar >> XAngle >> YAngle >> Distance;
}
