// Pushing a change of a group down to its members: update, bound refresh,
// membership changes in bulk, and the member-wide answers of the group to
// the notifications, colour and effect operations of the base.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "geometry/list.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/VGAction.h"
#include "graphics/base/PartIteration.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChangeAction.h"
#include "graphics/groups/OwnerChain.h"
#include "graphics/host/EditorLink.h"
#include "platform/windows/RectOps.h"
#include "render/DrawingEngineSelection.h"

namespace {

// The deepest nesting a bound refresh has met, kept for diagnostics.
int deepestRefresh = 0;

}  // namespace

// Clears the kept bounds and, with recalc, measures this group before the nested ones. The inner
// call passes nested as false, so it does not recurse: a call with depth 0 reaches depth 1 and no
// further. It passes recalc as false too; the loop calls RecalcBounds itself, with other arguments
// than for the outer group.
void CGroup::RefreshBounds(bool recalc, bool nested, int depth, bool keepMembers) {
  CFunctionTimer timer("CGroup::RefreshBounds", nullptr);
  deepestRefresh = std::max(deepestRefresh, depth);
  CachedRWBounds = FRECT();
  if (recalc) RecalcBounds(true, false, keepMembers, true, false);
  if (!nested) return;
  std::vector<CGroup*> groups;
  CollectNestedGroups(groups);
  for (CGroup* g : groups) {
    // A group listed among its own nested groups has already been handled above.
    if (g == this) {
      TraceMsg("pGrp == this!");
      continue;
    }
    g->RefreshBounds(false, false, depth + 1, true);
    if (recalc) g->RecalcBounds(true, false, false, true, false);
  }
}

// Moves the group's transform into its children and, with release, takes them out of the group.
// Only a group with both extents zero is refused: 0 by 10 goes on. The bounds are recalculated
// after the loop, once every child has been transformed. With undo, the group is recorded before
// and after the children's own actions.
bool CGroup::UpdateGroup(bool release, bool undo) {
  if (Size.cx == 0 && Size.cy == 0) return false;
  std::optional<CActionGroupScope> scope;
  if (undo) {
    scope.emplace("UpdateGroup", __LINE__, __FILE__);
    CGroupChangeAction::Record("UpdateGroup", this);
  }
  Rebuild(true);
  for (CBaseGraphic* child : GetChildren()) {
    // Made before the transform and committed after the owner change, so that both lie between the
    // two; null without undo.
    CVGAction* action = undo ? new CVGAction("UpdateGroup", child, false, false) : nullptr;
    ApplyGroupTransform(child);
    // Leaving the group is recorded too, so that redo releases again.
    if (release) SetOwner(child, nullptr, undo, false);
    if (action) action->Commit();
  }
  RecalcBounds(true, true, false, true, false);
  if (undo) CGroupChangeAction::Record("UpdateGroup", this);
  if (scope) scope->Stop(__LINE__, __FILE__);
  return true;
}

// CUngroup calls this right after changing owner links, so the group is rebuilt before its members
// are walked.
void CGroup::RegenerateAndUpdateMembers() {
  Rebuild(true);
  for (CBaseGraphic* m : GetMembers()) {
    m->FlagRegen(0, 0, 0, 0);
    m->Update(0, 0);
  }
}

void CGroup::ResetNodesAndBounds(bool reset) {
  Rebuild(true);
  // Only parts whose node array already exists are reset, and members that are not parts are
  // passed over. The reset argument goes to RecalcBounds alone.
  for (CBaseGraphic* m : GetMembers())
    if (CGraphic* part = m->GetAsPart(); part && part->Nodes.Made()) part->Nodes->Reset(false);
  RecalcBounds(reset, false, false, true, false);
}

// Answers how many graphics were added; null entries are skipped and not counted, so five entries
// with one null give 4. With clearOwner the old owner is dropped before AddGraphic sets the new
// one. The first bool is ignored.
int AddPartsToGroup(CGroup* group, const CGraphics* list, bool, bool undo, bool grow,
                    bool clearOwner) {
  if (!group || !list) return 0;
  int count = 0;
  for (int i = 0; i < list->GetSize(); ++i) {
    CBaseGraphic* g = list->GetAt(i);
    if (!g) continue;
    TraceMsg("AddPartsToGroup(): %s", g->Name);
    TraceMsg("AddPartsToGroup(): pOwner = %p", static_cast<void*>(g->OwnerGroup));
    if (g->OwnerGroup)
      TraceMsg("AddPartsToGroup(): parent pOwner = %p",
               static_cast<void*>(g->OwnerGroup->OwnerGroup));
    ++count;
    // With undo the old owner comes back on undo as well.
    if (clearOwner && undo)
      CBaseGraphic::SetOwner(g, nullptr, true, true);
    else if (clearOwner)
      CBaseGraphic::SetOwnerLink(g, nullptr);
    group->AddGraphic(g, undo, grow, true);
    TraceMsg("after AddPartsToGroup(): pOwner = %p", static_cast<void*>(g->OwnerGroup));
  }
  // Done once for the whole list instead of per graphic. With recalc false it only drops the kept
  // bounds, here and in the nested groups.
  group->RefreshBounds(false, true, 0, false);
  return count;
}

// Without list only the owner changes and neither list is touched. With it the graphic gets one
// entry in EORefs, while PartRefs gets one for each part GetNextPart yields: a nested group
// yielding three parts adds one and three.
void CBaseGraphic::AttachGraphic(CGroup* group, CBaseGraphic* graphic, bool, bool undo, bool list,
                                 bool force) {
  if (!group || !graphic) return;
  SetOwner(graphic, group, undo, force);
  if (!list) return;
  if (!group->EORefs || !group->PartRefs) group->RebuildMemberList(false);
  group->EORefs->AddTail(&graphic);
  if (graphic->IsGroup()) graphic->RefreshGroup();
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(graphic, position)) group->PartRefs->AddTail(&part);
}

// ---- virtual operations

void CGroup::Update(DWORD flags, int) {
  CFunctionTimer timer("CGroup::Update", nullptr);
  // Runs before the members are copied, so the loops below work on the members as normalising
  // leaves them.
  if (flags & 0x400) NormalizeGroup(flags | 0x4000);
  // Members whose dependants follow them are updated without the hint that
  // lets a member skip its dependants.
  const std::vector<CBaseGraphic*> members = GetMembers();
  // One qualifying part clears the hint for all members, not just for itself: with flags 0 each
  // member gets 0x100004, or 0x100000 once such a part is found. Without an editor, or when
  // LinkedGraphicsDrawn() is false, the 4 stays.
  DWORD extra = 4;
  CEditorLink* editor = Editor();
  if (editor && editor->LinkedGraphicsDrawn())
    for (CBaseGraphic* m : members) {
      CGraphic* part = m->GetAsPart();
      if (part && (part->SourceID.IsSet() || (part->Flags2 & PF2_REGENDEPS))) extra = 0;
    }
  for (CBaseGraphic* m : members) {
    m->FlagRegen(static_cast<int>(flags & 0x80000), 0, 0, 0);
    m->Update(flags | 0x100000 | extra, 0);
  }
}

int CGroup::Refresh(DWORD flags) {
  // The outline drawing of clipping members and the record frames of a big
  // group belong to the editor window's drawing; members are refreshed
  // here.
  if (flags & 2) {
    // A big group refreshes no member on this pass, yet answers 1 like the other paths.
    if (IsBig()) return 1;
    for (CBaseGraphic* m : GetMembers())
      if (!CBaseGraphic::ClipsWithinGroup(m) && !HasPF6Flags(m, PF6_RASTERIZE_GRAD))
        m->Refresh(flags);
    return 1;
  }
  for (CBaseGraphic* m : GetMembers()) m->Refresh(flags);
  return 1;
}

// Members without a colour are passed over, and two set colours that differ end the search with an
// unset result: red, unset, red gives red; red, blue gives unset, as does a group without members.
CColor6& CGroup::GetColor(CColor6& out, int stroke) {
  out = CColor6();
  bool first = true;
  for (CBaseGraphic* m : GetMembers()) {
    CColor6 c;
    m->GetColor(c, stroke);
    if (!c.IsSet()) continue;
    if (first) {
      out = c;
      first = false;
    } else if (!c.Equals(out)) {
      out = CColor6();
      break;
    }
  }
  return out;
}

void CGroup::SetStrokeColor(const CColor6& color) {
  Style.StrokeColor = color;
  RewindMembers();
  for (CBaseGraphic* m : GetMembers()) m->SetStrokeColor(color);
}

namespace {

// The members agree on a colour: the first one set is taken; a different
// one later means mixed.
template <class Get>
bool CommonColor(const std::vector<CBaseGraphic*>& members, CColor6& out, Get&& get) {
  // Unlike in CGroup::GetColor, a mismatch leaves the earlier colour in out and only the false
  // answer tells of it. True with out unset means that no member gave a colour.
  out = CColor6();
  for (CBaseGraphic* m : members) {
    CColor6 c;
    get(m, c);
    // Unset colours are passed over only until the first set one; from then on they are compared
    // like any other.
    if (out.IsSet() && !c.Equals(out)) return false;
    out = c;
  }
  return true;
}

// The EO2_ bit of a group that a big group's drawing frames by its member
// records.
constexpr DWORD kEO2FramedWhenBig = 0x2000000;

}  // namespace

bool CGroup::GetEffectiveFillColor(CColor6& out, int flag) {
  return CommonColor(GetMembers(), out,
                     [flag](CBaseGraphic* m, CColor6& c) { m->GetEffectiveFillColor(c, flag); });
}

bool CGroup::GetEffectiveStrokeColor(CColor6& out, int flag) {
  return CommonColor(GetMembers(), out,
                     [flag](CBaseGraphic* m, CColor6& c) { m->GetEffectiveStrokeColor(c, flag); });
}

RECT& CGroup::GetEffectDeviceRect(RECT& out, DWORD flags) {
  out = RECT{0, 0, 0, 0};
  bool first = true;
  for (CBaseGraphic* m : GetMembers()) {
    RECT r{0, 0, 0, 0};
    m->GetEffectDeviceRect(r, flags);
    // The first rectangle replaces the zero one, which would otherwise pull the result to the
    // origin. Later ones are joined edge by edge, so an empty member rectangle still counts with
    // its coordinates.
    if (first) {
      out = r;
      first = false;
    } else {
      out.left = std::min(out.left, r.left);
      out.top = std::min(out.top, r.top);
      out.right = std::max(out.right, r.right);
      out.bottom = std::max(out.bottom, r.bottom);
    }
  }
  return out;
}

// Takes the first source that applies: the member records of a big group, the kept bounds, the
// parts' effect rectangles, or a fresh measurement. Only the last one fills CachedRWBounds. A null
// mapping gives a zero rectangle without any margin.
RECT& CGroup::GetDeviceBounds(RECT& out, const CRealWnd* mapping, DWORD hint, bool effects) {
  out = RECT{0, 0, 0, 0};
  if (!mapping) return out;
  // A big group drawn as the frames of its member records is bounded by them.
  if ((Type2 & kEO2FramedWhenBig) && IsBig()) {
    FRECT records;
    for (const GroupMemberRecord& record : MemberRecords) records.Union(record.GetRect());
    out = mapping->RealToWindowRect(records);
    InflateRect(&out, 5, 5);
    return out;
  }
  TraceMsg("[@Bounds] ");
  // Kept bounds win even when effects is set, and hint has no influence then. RefreshBounds clears
  // them, so a change to a member has to pass through it to show up here.
  if (HasCachedRWBounds()) {
    out = mapping->RealToWindowRect(CachedRWBounds);
  } else if (effects) {
    // The parts' effect rectangles; the kept bounds are the parts' own,
    // which this rectangle does not give.
    bool first = true;
    void* position = nullptr;
    while (CBaseGraphic* part = GetNextPart(this, position)) {
      RECT r{0, 0, 0, 0};
      part->GetEffectDeviceRect(r, 0x10);
      if (first)
        out = r;
      else
        UnionRect(&out, &out, &r);
      first = false;
    }
  } else {
    FRECT bounds = GetRotatedBounds();
    void* position = nullptr;
    while (CBaseGraphic* part = GetNextPart(this, position)) {
      // AddEffectExtents works on the running union, not on the bounds of the single part.
      bounds.Union(part->GetRWBounds(hint));
      if (CGraphic* graphic = part->GetAsPart()) graphic->AddEffectExtents(bounds, 0);
    }
    // Kept before the mapping is applied, so a later call with another mapping can use the same
    // rectangle.
    CachedRWBounds = bounds;
    out = mapping->RealToWindowRect(bounds);
  }
  // The margin is in device pixels and is not part of the kept bounds: 100 to 200 becomes 88 to
  // 212 on each call, without adding up.
  InflateRect(&out, 12, 12);
  return out;
}

// Members are called with contours 0; the contours are then updated once, for the group as a
// whole.
void CGroup::UpdateEffects(int contours, int) {
  for (CBaseGraphic* m : GetMembers()) m->UpdateEffects(0, 0);
  if (contours) UpdateContours(0, 0);
}

void CGroup::RegenerateMembers(int) {
  for (CBaseGraphic* m : GetMembers()) m->FlagRegen(0, 0, 0, 0);
}

void CGroup::SetProfileAndIntent(const char* profile, DWORD intent, int option) {
  for (CBaseGraphic* m : GetMembers()) m->SetProfileAndIntent(profile, intent, option);
}

void CGroup::ConvertToProfile(const char* profile, DWORD intent, int option) {
  for (CBaseGraphic* m : GetMembers()) m->ConvertToProfile(profile, intent, option);
}

void CGroup::UpdateDependantEffects(int option) {
  for (CBaseGraphic* m : GetMembers()) m->UpdateDependantEffects(option);
}

// The answer is that of the last member alone, or 0 without members.
int CGroup::ReorderLoops(int flags, int a) {
  TraceMsg("CGroup::ReorderLoops");
  int result = 0;
  RewindMembers();
  for (CBaseGraphic* m : GetMembers()) result = m->ReorderLoops(flags, a);
  return result;
}

void CGroup::OnVectorPathChanged(int option) {
  for (CBaseGraphic* m : GetMembers()) m->OnVectorPathChanged(option);
  RefreshBounds(false, true, 0, false);
}

// The members finish first, so the base, the contours and the dropped bounds follow from their
// final state.
void CGroup::OnEditDone(int option) {
  for (CBaseGraphic* m : GetMembers()) m->OnEditDone(option);
  CBaseGraphic::OnEditDone(option);
  if (option) UpdateContours(0, 0);
  RefreshBounds(false, true, 0, false);
}

// The order matters: the members react, normalising moves the group's placement into them, and
// only then are the bounds recalculated and the contours updated.
void CGroup::OnScale(int option) {
  for (CBaseGraphic* m : GetMembers()) m->OnScale(option);
  NormalizeGroup(0x4000);
  RefreshBounds(true, true, 0, true);
  FRECT r;
  CalcTrueBounds(r, 0, 0, 0, 0);
  UpdateContours(0, 0);
}

void CGroup::OnMoved() {
  if (!IsBig()) RefreshBounds(true, true, 0, true);
}

// Normalised twice: first so that the members hold the placement when they are told of the move,
// then again for what their handlers changed. A nonzero b leaves the contours alone.
void CGroup::OnMoveGraphic(int a, int b) {
  TraceMsg("OnMoveGraphic");
  NormalizeGroup(0x4000);
  for (CBaseGraphic* m : GetMembers()) m->OnMoveGraphic(a, b);
  NormalizeGroup(0x4000);
  if (!b) UpdateContours(0, 0);
}

void CGroup::OnTransformA(int option) {
  CBaseGraphic::OnTransformA(option);
  if (option) UpdateContours(0, 0);
  RefreshBounds(false, true, 0, false);
}

// The qualified name bypasses virtual dispatch, so an override of OnTransformA in a derived class
// is not run from here.
void CGroup::OnTransformB(int option) { CGroup::OnTransformA(option); }

// The members are saved inside one batch update; their answers are dropped and the result is true
// regardless.
bool CGroup::v_SaveStateToAS() {
  TraceMsg("Group SaveStateToAS(%d graphics)", GetMemberCount());
  BeginBatchUpdate();
  for (CBaseGraphic* m : GetMembers()) m->v_SaveStateToAS();
  EndBatchUpdate();
  return true;
}

bool CGroup::v_SaveStateToAS_Quick() {
  CFunctionTimer timer("CGroup::v_SaveStateToAS_Quick", nullptr);
  TraceMsg("Group SaveStateToAS(%d graphics)\r\n", GetMemberCount());
  // Above 4000 vectors nothing is saved, and the answer is still true, so a caller cannot tell the
  // cases apart. Exactly 4000 is still saved.
  if (GetVectorCount() > 4000) return true;
  return CGroup::v_SaveStateToAS();
}

// A single graphic with a pDO1 link anywhere in the editor makes the group ask all its members;
// otherwise only those with dynamic effects are asked. The results go into out, and the return
// value is 0 in each case.
int CGroup::GetAllDynDeps(CGraphics& out, int a, int flag, int) {
  TraceMsg("group GetAllDynDeps: enter (group size %d)", GetMemberCount());
  bool anyLinked = false;
  if (CEditorLink* editor = Editor()) {
    void* position = nullptr;
    while (CGraphic* g = editor->GetNextGraphic(position))
      if (g->DependantLinks.pDO1) anyLinked = true;
  }
  for (CBaseGraphic* m : GetMembers())
    if (anyLinked || m->HasDynamicEffects()) m->GetAllDynDeps(out, a, flag, 0);
  TraceMsg("group GetAllDynDeps: exit");
  return 0;
}

void CGroup::SetRasterOffset(int x, int y, int, int) {
  // Only the anti-aliased engine draws with a raster offset.
  if (!IsAGG2DrawingEngine()) return;
  RasterOffset = {x, y};
  // The field is written directly, so a nested group gets the offset itself but does not pass it
  // on to its own members here.
  for (CBaseGraphic* m : GetMembers()) m->RasterOffset = {x, y};
}

void CGroup::TraceInfo(int) {
  for (CBaseGraphic* m : GetMembers()) {
    std::string layer;
    m->GetLayerName(layer);
    TraceMsg("  member '%s' on layer '%s'", m->Name, layer.c_str());
  }
}
