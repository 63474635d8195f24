#include "effects/kinds/ArcTextEffect.h"

#include "core/files/BinFile.h"
#include "platform/files/Archive.h"

CArcTextEffect::CArcTextEffect() : CEffect("Arc", EFFECT_ARC) {}

void CArcTextEffect::CopyFrom(const CEffect& other) {
  if (other.Type != Type) return;
  const auto& o = static_cast<const CArcTextEffect&>(other);
  CopySettings(o);
  Setting1 = o.Setting1;
  Setting2 = o.Setting2;
  Arc = o.Arc;
}

std::unique_ptr<CEffect> CArcTextEffect::Clone() const {
  auto copy = std::make_unique<CArcTextEffect>();
  copy->CopyFrom(*this);
  return copy;
}

int CArcTextEffect::Apply(CGraphic*, DWORD) { return 0; }

int CArcTextEffect::Write(CBinFile& out) {
  bool ok = WriteHead(out);
  ok &= out.WriteF32(Setting1);
  ok &= out.WriteI32(Setting2);
  return ok ? 1 : 0;
}

int CArcTextEffect::Read(CBinFile& in) {
  ReadHead(in);
  Setting1 = in.ReadF32();
  Setting2 = in.ReadI32();
  return 1;
}

void CArcTextEffect::Serialize(CArchive& ar) {
  SerializeHead(ar);
  if (ar.IsStoring())
    ar << Setting1 << Setting2;
  else
    ar >> Setting1 >> Setting2;
  Arc.Serialize(ar);
}
