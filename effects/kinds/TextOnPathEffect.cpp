#include "effects/kinds/TextOnPathEffect.h"

#include <string>

#include "core/files/BinFile.h"
#include "platform/files/Archive.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Records before this version carry 8 bytes instead of the path.
constexpr BYTE kPathVersion = 2;
constexpr std::size_t kOldPathBytes = 8;

}  // namespace

CTextOnPathEffect::CTextOnPathEffect() : CEffect("Text on Path", EFFECT_TEXTONPATH) {
  if (CurrentSettingsStore) CurrentSettingsStore->GetFloat(&CurveComp, "TOPCurveComp", ".5");
}

void CTextOnPathEffect::CopyFrom(const CEffect& other) {
  if (other.Type != Type) return;
  const auto& o = static_cast<const CTextOnPathEffect&>(other);
  CopySettings(o);
  CurveComp = o.CurveComp;
  for (int i = 0; i < kMaxPathElements; ++i) Path[i] = o.Path[i];
  PathCount = o.PathCount;
  Work = o.Work;
}

std::unique_ptr<CEffect> CTextOnPathEffect::Clone() const {
  auto copy = std::make_unique<CTextOnPathEffect>();
  copy->CopyFrom(*this);
  return copy;
}

void CTextOnPathEffect::SaveDefaults() {
  if (CurrentSettingsStore) CurrentSettingsStore->SetFloat("TOPCurveComp", CurveComp);
}

int CTextOnPathEffect::Write(CBinFile& out) {
  Version = kPathVersion;
  bool ok = WriteHead(out);
  const int count = PathCount < 0 ? 0 : PathCount > kMaxPathElements ? kMaxPathElements : PathCount;
  ok &= out.WriteI32(count);
  BYTE bytes[VEC::kStoredSize];
  for (int i = 0; i < count; ++i) {
    Path[i].ToBytes(bytes);
    ok &= out.Write(bytes, sizeof bytes) == sizeof bytes;
  }
  ok &= out.WriteF32(CurveComp);
  return ok ? 1 : 0;
}

namespace {

// The element count of a stored path, checked against the buffer and
// against the bytes that are left; `fail` throws the reader's error.
template <class Fail>
LONG CheckedPathCount(LONG count, std::size_t left, Fail fail) {
  if (count < 0 || count > CTextOnPathEffect::kMaxPathElements)
    fail("text-on-path effect with " + std::to_string(count) + " path elements (at most " +
         std::to_string(CTextOnPathEffect::kMaxPathElements) + ")");
  if (static_cast<std::size_t>(count) * VEC::kStoredSize > left)
    fail("text-on-path effect with " + std::to_string(count) +
         " path elements runs past the end of the data");
  return count;
}

}  // namespace

int CTextOnPathEffect::Read(CBinFile& in) {
  ReadHead(in);
  PathCount = 0;
  if (Version >= kPathVersion) {
    const LONG count = CheckedPathCount(in.ReadI32(), static_cast<std::size_t>(in.Remaining()),
                                        [&](const std::string& what) { in.Fail(what); });
    BYTE bytes[VEC::kStoredSize];
    for (LONG i = 0; i < count; ++i) {
      in.ReadExact(bytes, sizeof bytes);
      Path[i] = VEC::FromBytes(bytes);
    }
    PathCount = count;
  } else {
    BYTE dropped[kOldPathBytes];
    in.ReadExact(dropped, sizeof dropped);
  }
  CurveComp = in.ReadF32();
  return 1;
}

void CTextOnPathEffect::Serialize(CArchive& ar) {
  SerializeHead(ar);
  BYTE bytes[VEC::kStoredSize];
  if (ar.IsStoring()) {
    const int count = PathCount < 0                  ? 0
                      : PathCount > kMaxPathElements ? kMaxPathElements
                                                     : PathCount;
    ar << CurveComp << static_cast<LONG>(count);
    for (int i = 0; i < count; ++i) {
      Path[i].ToBytes(bytes);
      ar.Write(bytes, sizeof bytes);
    }
    return;
  }
  LONG count = 0;
  ar >> CurveComp >> count;
  count = CheckedPathCount(count, ar.BytesLeft(), [](const std::string& what) {
    throw CArchiveException(CArchiveException::badIndex, what);
  });
  for (LONG i = 0; i < count; ++i) {
    ar.Read(bytes, sizeof bytes);
    Path[i] = VEC::FromBytes(bytes);
  }
  PathCount = count;
}
