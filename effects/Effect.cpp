#include "effects/Effect.h"

#include <cstring>
#include <optional>

#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/files/Archive.h"

CEffect::CEffect() = default;

CEffect::CEffect(const char* name, SHORT type) : CEffect() {
  SetName(name);
  Type = type;
}

void CEffect::SetName(const char* name) {
  std::memset(Name, 0, sizeof Name);
  if (name) std::strncpy(Name, name, sizeof Name - 1);
}

void CEffect::SetEnabled(bool on) {
  if (on)
    SetOptions(EFFECT_ENABLED);
  else
    ClearOptions(EFFECT_ENABLED);
}

void CEffect::CopySettings(const CEffect& other) {
  std::memcpy(Name, other.Name, sizeof Name);
  Type = other.Type;
  Version = other.Version;
  Options = other.Options;
  OrigBounds = other.OrigBounds;
  Editor = other.Editor;
  Anchor = other.Anchor;
}

bool CEffect::WriteHead(CBinFile& out) const {
  bool ok = out.WriteU8(Version);
  ok &= out.WriteU16(Options);
  return ok;
}

void CEffect::ReadHead(CBinFile& in) {
  Version = in.ReadU8();
  Options = in.ReadU16();
}

void CEffect::SerializeHead(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << Type << Version << Options;
  } else {
    ar >> Type >> Version >> Options;
  }
}

int CEffect::ApplyWithUndo(CGraphic* graphic, DWORD flags) {
  if (!graphic) return 1;
  const bool undo = (flags & 0x2) != 0;
  // A group is distorted member by member in the frame of the whole
  // group; that belongs to the group's own effect code, so only parts are
  // handled here.
  if (graphic->Type & EO_GROUP) {
    TraceMsg("CEffect::ApplyWithUndo: '%s' is a group, left as it is", graphic->Name);
    return 1;
  }
  std::optional<CActionGroupScope> group;
  if (undo) group.emplace(Name, __LINE__, "Effect");
  auto* action = undo ? new COVDeepAction(Name, graphic, false, 0, __LINE__, __FILE__) : nullptr;
  Apply(graphic, flags);
  graphic->RecalcBoundsDefault();
  if (action) action->Commit();
  return 1;
}
