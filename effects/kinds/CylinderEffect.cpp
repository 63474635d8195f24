#include "effects/kinds/CylinderEffect.h"

#include "core/files/BinFile.h"
#include "platform/files/Archive.h"

CCylinderEffect::CCylinderEffect() : CEffect("Cylinder", EFFECT_CYLINDER) {
  RadiusRect.InitLBRT(0, 0, 1, 1);
}

void CCylinderEffect::CopyFrom(const CEffect& other) {
  if (other.Type != Type) return;
  const auto& o = static_cast<const CCylinderEffect&>(other);
  CopySettings(o);
  RadiusRect = o.RadiusRect;
  Bend = o.Bend;
}

std::unique_ptr<CEffect> CCylinderEffect::Clone() const {
  auto copy = std::make_unique<CCylinderEffect>();
  copy->CopyFrom(*this);
  return copy;
}

int CCylinderEffect::Write(CBinFile& out) {
  bool ok = WriteHead(out);
  ok &= out.WriteF32(RadiusRect.left);
  ok &= out.WriteF32(RadiusRect.top);
  ok &= out.WriteF32(RadiusRect.right);
  ok &= out.WriteF32(RadiusRect.bottom);
  ok &= out.WriteF32(Bend);
  return ok ? 1 : 0;
}

int CCylinderEffect::Read(CBinFile& in) {
  ReadHead(in);
  RadiusRect.left = in.ReadF32();
  RadiusRect.top = in.ReadF32();
  RadiusRect.right = in.ReadF32();
  RadiusRect.bottom = in.ReadF32();
  Bend = in.ReadF32();
  return 1;
}

void CCylinderEffect::Serialize(CArchive& ar) {
  SerializeHead(ar);
  if (ar.IsStoring())
    ar << Bend;
  else
    ar >> Bend;
}
