#include "effects/kinds/OutlineEffect.h"

#include "core/files/BinFile.h"
#include "platform/files/Archive.h"
#include "services/settings/SettingsStore2.h"

namespace {

// The version byte of the record with a head; anything else starts an
// older record without version and option word.
constexpr BYTE kRecordVersion = 101;

}  // namespace

COutlineEffect::COutlineEffect() : CEffect("Outline", EFFECT_OUTLINE) { OutlineColor.SetRGB(0); }

COutlineEffect::COutlineEffect(ForRecord) : COutlineEffect() {
  SetName(nullptr);
  m_OutlineFlags = OUTLINE_COMBINE;
}

bool COutlineEffect::IsOptionActive() const {
  return IsEnabled() && TestFlag(OUTLINE_LEAVE_ORIGINAL);
}

void COutlineEffect::SetFlag(WORD bits, bool on) {
  if (on)
    m_OutlineFlags |= bits;
  else
    m_OutlineFlags &= static_cast<WORD>(~bits);
}

void COutlineEffect::SetOutlinePct(float pct) {
  m_nOutlinePct = pct;
  m_nOutline = m_nOrigHeight * (pct / 100);
}

void COutlineEffect::SetOutline2Pct(float pct) {
  m_nOutline2Pct = pct;
  m_nOutline2 = m_nOrigHeight * (pct / 100);
}

float COutlineEffect::GetOutlinePct() {
  m_nOutlinePct = m_nOutline / m_nOrigHeight * 100;
  return m_nOutlinePct;
}

float COutlineEffect::GetOutline2Pct() {
  m_nOutline2Pct = m_nOutline2 / m_nOrigHeight * 100;
  return m_nOutline2Pct;
}

void COutlineEffect::CopyFrom(const CEffect& other) {
  if (other.Type != Type) return;
  const auto& o = static_cast<const COutlineEffect&>(other);
  CopySettings(o);
  m_nOutline = o.m_nOutline;
  m_nOutlinePct = o.m_nOutlinePct;
  m_nOutline2 = o.m_nOutline2;
  m_nOutline2Pct = o.m_nOutline2Pct;
  m_nOrigHeight = o.m_nOrigHeight;
  m_OutlineFlags = o.m_OutlineFlags;
  OutlineColor = o.OutlineColor;
  CacheGraphic = o.CacheGraphic;
  CacheElement = o.CacheElement;
}

void COutlineEffect::ResetCache() {
  CacheGraphic = nullptr;
  CacheElement = nullptr;
}

std::unique_ptr<CEffect> COutlineEffect::Clone() const {
  auto copy = std::make_unique<COutlineEffect>();
  copy->CopyFrom(*this);
  return copy;
}

void COutlineEffect::SaveDefaults() {
  if (!CurrentSettingsStore) return;
  CurrentSettingsStore->SetInt("OutlineOptions", m_OutlineFlags);
  CurrentSettingsStore->SetFloat("DefOutlinePct", GetOutlinePct());
}

void COutlineEffect::LoadDefaults() {
  std::int32_t flags = 0;
  if (CurrentSettingsStore) CurrentSettingsStore->GetInt(&flags, "OutlineOptions", "0");
  m_OutlineFlags = static_cast<WORD>(flags) | OUTLINE_HAS_SECOND;
}

int COutlineEffect::Write(CBinFile& out) {
  Version = kRecordVersion;
  bool ok = WriteHead(out);
  ok &= out.WriteF32(m_nOutline);
  ok &= out.WriteF32(m_nOutlinePct);
  ok &= out.WriteF32(m_nOrigHeight);
  ok &= out.WriteU16(m_OutlineFlags);
  if (m_OutlineFlags & OUTLINE_HAS_SECOND) {
    ok &= out.WriteF32(m_nOutline2);
    ok &= out.WriteF32(m_nOutline2Pct);
  }
  return ok ? 1 : 0;
}

int COutlineEffect::Read(CBinFile& in) {
  const BYTE version = in.ReadU8();
  if (version == kRecordVersion) {
    Version = version;
    Options = in.ReadU16();
  } else {
    in.Seek(-1, CBinFile::current);
  }
  m_nOutline = in.ReadF32();
  m_nOutlinePct = in.ReadF32();
  m_nOrigHeight = in.ReadF32();
  m_OutlineFlags = in.ReadU16();
  if (m_OutlineFlags & OUTLINE_HAS_SECOND) {
    m_nOutline2 = in.ReadF32();
    m_nOutline2Pct = in.ReadF32();
  }
  return 1;
}

void COutlineEffect::Serialize(CArchive& ar) {
  SerializeHead(ar);
  if (ar.IsStoring())
    ar << m_nOutline << m_nOutlinePct << m_nOrigHeight << m_OutlineFlags << m_nOutline2
       << m_nOutline2Pct;
  else
    ar >> m_nOutline >> m_nOutlinePct >> m_nOrigHeight >> m_OutlineFlags >> m_nOutline2 >>
        m_nOutline2Pct;
}
