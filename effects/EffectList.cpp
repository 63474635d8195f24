/*
 * Holds a graphic's effects in order, applies them and moves them through two stored forms. The
 * layout record names each entry's type code, so Read builds new effects through ReadEffect and
 * appends them. The archive form instead loads into effects that already exist, matched by
 * position, so the list must be filled in the same order before Serialize loads. The byte-string
 * form passes the layout record through a temporary file.
 */
#include "effects/EffectList.h"

#include <string>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "effects/kinds/ArcTextEffect.h"
#include "effects/kinds/CylinderEffect.h"
#include "effects/kinds/OutlineEffect.h"
#include "effects/kinds/PerspectiveEffect.h"
#include "effects/kinds/ShadowEffect.h"
#include "effects/kinds/SphereEffect.h"
#include "effects/kinds/TextOnPathEffect.h"
#include "effects/kinds/WarpEffect.h"
#include "graphics/Graphic.h"
#include "platform/files/Archive.h"

namespace {

constexpr BYTE kListVersion = 1;

}  // namespace

// The shadow kind can be made here, and so read from a layout record, although AddStandardEffects
// does not add it.
std::unique_ptr<CEffect> MakeEffect(SHORT type) {
  switch (type) {
    case EFFECT_WARP:
      return std::make_unique<CWarpEffect>();
    case EFFECT_CYLINDER:
      return std::make_unique<CCylinderEffect>();
    case EFFECT_SPHERE:
      return std::make_unique<CSphereEffect>(0.0f, 0.0f, 0.0f, 3.0f);
    case EFFECT_PERSPECTIVE:
      return std::make_unique<CPerspectiveEffect>();
    case EFFECT_OUTLINE:
      return std::make_unique<COutlineEffect>();
    case EFFECT_SHADOW:
      return std::make_unique<CShadowEffect>();
    case EFFECT_ARC:
      return std::make_unique<CArcTextEffect>();
    case EFFECT_TEXTONPATH:
      return std::make_unique<CTextOnPathEffect>();
    default:
      return nullptr;
  }
}

// Clones keep their order, so positions match the source list. lastType_ is not copied and starts
// at 0.
CEffectList::CEffectList(const CEffectList& other) {
  effects_.reserve(other.effects_.size());
  for (const auto& effect : other.effects_) effects_.push_back(effect->Clone());
}

void CEffectList::Add(std::unique_ptr<CEffect> effect) {
  // A null is dropped, so the other methods can use each entry without a test.
  if (effect) effects_.push_back(std::move(effect));
}

void CEffectList::AddStandardEffects() {
  // Changing this order, or inserting a kind, would pair older archive records with the wrong
  // effects when Serialize loads them.
  for (SHORT type : {EFFECT_ARC, EFFECT_TEXTONPATH, EFFECT_WARP, EFFECT_SPHERE, EFFECT_CYLINDER,
                     EFFECT_PERSPECTIVE, EFFECT_OUTLINE})
    Add(MakeEffect(type));
}

CEffect* CEffectList::Find(SHORT type) const {
  for (const auto& effect : effects_)
    if (effect->IsType(type)) return effect.get();
  return nullptr;
}

int CEffectList::CountEnabled() const {
  int count = 0;
  for (const auto& effect : effects_) count += effect->IsEnabled() ? 1 : 0;
  return count;
}

int CEffectList::DisableAll() {
  for (const auto& effect : effects_) effect->SetEnabled(false);
  return GetCount();
}

void CEffectList::SetOptionBits(WORD bits, bool set, SHORT exceptType) {
  for (const auto& effect : effects_) {
    // Type code 0 stands for no exception, so an effect whose code is 0 is changed as well.
    if (exceptType != 0 && effect->IsType(exceptType)) continue;
    if (set)
      effect->SetOptions(bits);
    else
      effect->ClearOptions(bits);
  }
}

// A type that is not in the list leaves no effect marked as current.
void CEffectList::MarkCurrentType(SHORT type) {
  for (const auto& effect : effects_) {
    if (effect->IsType(type))
      effect->SetOptions(EFFECT_CURRENT);
    else
      effect->ClearOptions(EFFECT_CURRENT);
  }
}

int CEffectList::ClearEditors() {
  for (const auto& effect : effects_) effect->Editor = nullptr;
  return GetCount();
}

int CEffectList::ApplyAll(CGraphic* graphic, DWORD flags) {
  if (!graphic) return 0;
  // Read once before the loop, so each enabled effect is set up for the same bounds, even after an
  // earlier one has changed the graphic.
  const FRECT bounds = graphic->Actual;
  int applied = 0;
  for (const auto& effect : effects_) {
    // Effects are switched off before the enabled test can run, so nothing is applied and the
    // answer is 0.
    if (flags & 0x10) {
      effect->SetEnabled(false);
      continue;
    }
    if (!effect->IsEnabled()) continue;
    effect->SetOrigBounds(bounds);
    effect->Apply(graphic, flags);
    ++applied;
  }
  return applied;
}

int CEffectList::Write(CBinFile& out) const {
  bool ok = out.WriteU8(kListVersion);
  ok &= out.WriteU16(static_cast<WORD>(effects_.size()));
  for (const auto& effect : effects_) {
    // The type code is written here, not by the effect, because ReadEffect needs it to choose the
    // kind before the body can be read.
    ok &= out.WriteI16(effect->GetType());
    ok &= effect->Write(out) != 0;
    TraceMsg("tell after write effect type %d = %d", effect->GetType(),
             static_cast<int>(out.Tell()));
  }
  return ok ? 1 : 0;
}

std::unique_ptr<CEffect> CEffectList::ReadEffect(CBinFile& in) {
  const SHORT type = in.ReadI16();
  // Kept for the error message in Read, since a null answer cannot say which code was met.
  lastType_ = type;
  std::unique_ptr<CEffect> effect;
  if (type == EFFECT_OUTLINE)
    effect = std::make_unique<COutlineEffect>(COutlineEffect::ForRecord{});
  else
    effect = MakeEffect(type);
  if (!effect) return nullptr;
  // A record does not carry the name.
  effect->SetName(nullptr);
  effect->Read(in);
  return effect;
}

int CEffectList::Read(CBinFile& in) {
  in.ReadU8();  // the list version
  const int count = in.ReadU16();
  for (int i = 0; i < count; ++i) {
    // The offset of the entry's type code, taken before reading moves on, so that the error can
    // point to where the entry starts.
    const std::int64_t at = in.Tell();
    std::unique_ptr<CEffect> effect = ReadEffect(in);
    if (!effect) {
      // Entries carry no length: the body of an unknown kind cannot be
      // skipped, and reading on would take its bytes for what follows.
      TraceMsg("Failed to read effect %d!", i);
      throw CFileFormatError("effect list: entry " + std::to_string(i) + " of " +
                             std::to_string(count) + " at offset " + std::to_string(at) +
                             " has the unknown effect type code " + std::to_string(lastType_));
    }
    TraceMsg("tell after read effect type %d = %d", effect->GetType(), static_cast<int>(in.Tell()));
    Add(std::move(effect));
  }
  // This is the record's count, not the list's size: reading 2 entries into a list of 7 answers 2
  // and leaves 9.
  return count;
}

std::string CEffectList::ToRecordBytes() const {
  std::unique_ptr<CBinFile> file = CBinFile::OpenTemporary();
  // An empty string also stands for a failed write, so a partly written record is never handed
  // out.
  if (!file || !Write(*file)) return std::string();
  std::string bytes(static_cast<std::size_t>(file->GetLength()), '\0');
  file->Seek(0, CBinFile::begin);
  // Cut to the bytes really read, so a short read leaves no zero padding at the end.
  bytes.resize(file->Read(bytes.data(), bytes.size()));
  CBinFile::Close(file);
  return bytes;
}

int CEffectList::FromRecordBytes(const std::string& bytes) {
  std::unique_ptr<CBinFile> file = CBinFile::OpenTemporary();
  if (!file) throw CFileFormatError("effect list: no temporary file to read it from");
  if (file->Write(bytes.data(), bytes.size()) != bytes.size())
    throw CFileFormatError("effect list: the record could not be buffered");
  // Writing left the position at the end; Read has to start at the list version.
  file->Seek(0, CBinFile::begin);
  const int count = Read(*file);
  CBinFile::Close(file);
  return count;
}

void CEffectList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<LONG>(effects_.size());
    for (const auto& effect : effects_) effect->Serialize(ar);
    return;
  }
  LONG count = 0;
  ar >> count;
  // Checked before a record is read, so a bad count changes no effect. With 7 effects, a count of
  // 3 loads the first three and leaves the other four as they were, while 8 throws.
  if (count < 0 || count > GetCount())
    throw CArchiveException(CArchiveException::badIndex,
                            "effect list with " + std::to_string(count) + " records for " +
                                std::to_string(GetCount()) + " effects");
  for (LONG i = 0; i < count; ++i) {
    CEffect& effect = *effects_[static_cast<std::size_t>(i)];
    const SHORT expected = effect.GetType();
    // The record at a position must be of the kind at that position, or
    // its fields are read as another kind's; the effect keeps its own type
    // code whatever the record held, since the kinds rely on it.
    try {
      effect.Serialize(ar);
    } catch (...) {
      // Loading may have overwritten the type code before the failure; it is put back so that Find
      // still works on this list.
      effect.Type = expected;
      throw;
    }
    const SHORT found = effect.GetType();
    effect.Type = expected;
    // By now the record has been loaded into the effect, so after this throw its fields may hold
    // the other kind's values, though its type code is right.
    if (found != expected)
      throw CArchiveException(CArchiveException::badClass,
                              "effect record of type " + std::to_string(found) + " where type " +
                                  std::to_string(expected) + " belongs");
  }
}

// The caller owns the new list and has to delete it.
CEffectList* CloneEffectList(const CEffectList* list) {
  return list ? new CEffectList(*list) : nullptr;
}

void ClearEffectList(CEffectList* list) {
  if (list) list->RemoveAll();
}

bool HasActiveLinkedEffect(const CEffectList* list) {
  if (!list) return false;
  for (int i = 0; i < list->GetCount(); ++i) {
    const CEffect* effect = list->GetAt(i);
    // Both conditions must hold for the same effect: a linked effect that is switched off does not
    // count, nor does an enabled one that is not linked.
    if (effect->IsEnabled() && effect->IsLinkedEffect()) return true;
  }
  return false;
}

int CEffectList::Dump() const {
  TraceMsg("Effect list: %d effects", GetCount());
  for (int i = 0; i < GetCount(); ++i) {
    const CEffect* effect = GetAt(i);
    if (!effect) continue;
    TraceMsg("  [%d] type %d '%s' options 0x%X%s", i, effect->GetType(), effect->GetName(),
             effect->Options, effect->IsEnabled() ? " enabled" : "");
  }
  return GetCount();
}
