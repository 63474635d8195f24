/*
 * Keeps the state shared by all effect kinds and runs a kind's Apply on a graphic or on a group's
 * members. Settings travel between an effect and the graphic's own effect of the same type code
 * through CopyFrom. When undo is asked for, deep-copy actions are made before the vectors change
 * and committed after the bounds are recalculated.
 */
#include "effects/Effect.h"

#include <cstring>
#include <optional>

#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/Group.h"
#include "platform/files/Archive.h"

CEffect::CEffect() = default;

CEffect::CEffect(const char* name, SHORT type) : CEffect() {
  SetName(name);
  Type = type;
}

void CEffect::SetName(const char* name) {
  // All 50 bytes are cleared first, so a terminator remains after the copy: a 60-character name
  // keeps its first 49.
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

void CEffect::LoadFromGraphic(CGraphic* graphic) {
  if (!graphic) return;
  if (CEffect* own = graphic->FindEffect(Type)) CopyFrom(*own);
  if (OrigBounds.Width() == 0) OrigBounds = graphic->Actual;
}

void CEffect::StoreInGraphic(CGraphic* graphic, bool enable) {
  CEffect* own = graphic ? graphic->FindEffect(Type) : nullptr;
  if (!own) return;
  // The effect may already be the graphic's own. The enabled bit is set after the copy, which can
  // bring this effect's option word with it.
  if (own != this) own->CopyFrom(*this);
  own->SetEnabled(enable);
}

int CEffect::ApplyToGroup(CGroup* group, DWORD flags) {
  const bool undo = (flags & 0x2) != 0;
  std::optional<CActionGroupScope> steps;
  if (undo) steps.emplace(Name, __LINE__, "Effect");
  group->NormalizeGroup(1);
  group->RewindMembers();
  // Taken once, before a member changes, so that each member is distorted in the same frame.
  const FRECT frame = group->GetRotatedBounds();
  for (CBaseGraphic* member : group->GetMembers()) {
    CGraphic* part = CBaseGraphic::GetAsPartSafe(member);
    if (!part || !part->Vecs) continue;
    COVDeepAction* action = nullptr;
    if (undo) {
      const std::string name = std::string(Name) + " on '" + part->Name + "'";
      // Made before the frame loop is added and committed after it is removed, so the temporary
      // loop stays out of both states.
      action = new COVDeepAction(name.c_str(), part, false, 0, __LINE__, __FILE__);
    }
    const bool textLine = (part->Type & EO_TEXTLINE) != 0;
    part->NormalizePart(0x8000, false);
    // With a group spanning 0 to 100, a member spanning 0 to 10 gets a loop from 0 to 100, so its
    // recalculated bounds cover the group.
    part->AddRectLoop(frame.left, frame.top, frame.right, frame.bottom);
    CGraphic::RecalcBoundsKeepPlace(part);
    Apply(part, flags);
    // The frame loop goes again, back to its start element, which stays.
    while (VEC* last = part->Vecs->GetLast()) {
      if (last->IsStart()) break;
      part->Vecs->Remove(last);
    }
    // The loop above stops at the start element without removing it; this takes that one away too.
    if (VEC* last = part->Vecs->GetLast(); last && last->IsStart()) part->Vecs->Remove(last);
    part->RecalcBoundsDefault();
    if (textLine) part->Type |= EO_TEXTLINE;
    if (action) action->Commit();
  }
  group->RecalcBounds(true, true, false, true, false);
  return 1;
}

int CEffect::ApplyWithUndo(CGraphic* graphic, DWORD flags) {
  if (!graphic) return 1;
  const bool undo = (flags & 0x2) != 0;
  std::optional<CActionGroupScope> group;
  if (undo) group.emplace(Name, __LINE__, "Effect");
  auto* action = undo ? new COVDeepAction(Name, graphic, false, 0, __LINE__, __FILE__) : nullptr;
  Apply(graphic, flags);
  graphic->RecalcBoundsDefault();
  if (action) action->Commit();
  return 1;
}
