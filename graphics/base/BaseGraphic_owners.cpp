// The owner-link operations of the base used by grouping and ungrouping.
#include "core/undo/ActionRecorder.h"
#include "graphics/Graphic.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChange.h"
#include "graphics/groups/OwnerChain.h"
#include "graphics/groups/SetOwnerAction.h"
#include "graphics/host/EditorLink.h"
#include "layers/Layer.h"

// Keeps the link from a graphic to the group that owns it and answers what follows from it:
// whether the graphic is grouped, locked or editable, and what a selection should take. The link
// is held twice, as the id `dwOwnerID` (0 for none) and as the pointer `OwnerGroup`. SetOwnerLink
// writes both together, SetOwner puts the loop test and the undo record around it, and
// ResolveOwner finds the pointer again from the id. The rest recalculates groups and tests or sets
// flags over their parts.
void CBaseGraphic::SetOwnerLink(CBaseGraphic* graphic, CBaseGraphic* owner) {
  if (!graphic) return;
  CGroup* group = GetAsGroupSafe(owner);
  graphic->OwnerGroup = group;
  graphic->dwOwnerID = group ? group->ID : 0;
}

void CBaseGraphic::SetOwner(CBaseGraphic* graphic, CBaseGraphic* owner, bool undo, bool force) {
  if (!graphic) return;
  CGroup* group = GetAsGroupSafe(owner);
  if (!group) {
    // The action is built before the link changes and committed after it, so that it can see both
    // states; keep this order.
    CSetOwnerAction* action = undo ? new CSetOwnerAction(graphic) : nullptr;
    SetOwnerLink(graphic, nullptr);
    if (action) {
      action->Commit();
      CActionRecorder::Global().Add(action);
    }
    return;
  }
  if (group == graphic || IsOwnedBy(group, graphic)) {
    // The new owner lies below the graphic: linking would make a loop.
    ReportOwnerLoop(graphic);
    return;
  }
  // Already linked by id: only the pointer is refreshed and no action is recorded. Without the
  // test for 0, a group whose `ID` is 0 would pass as the owner of a graphic that has none.
  if (graphic->dwOwnerID != 0 && graphic->dwOwnerID == group->ID) {
    graphic->OwnerGroup = group;
    return;
  }
  CSetOwnerAction* action = undo ? new CSetOwnerAction(graphic) : nullptr;
  // Without `force` an owned graphic keeps its own link and its top owner is moved instead: a part
  // in group 5, given group 9, stays in 5, and 5 goes under 9. With `force` the part itself moves
  // to 9.
  if (graphic->dwOwnerID == 0 || force) {
    SetOwnerLink(graphic, group);
  } else {
    CBaseGraphic* top = FindTopOwner(graphic);
    if (top && top != group) SetOwner(top, group, undo, false);
  }
  if (action) {
    action->Commit();
    CActionRecorder::Global().Add(action);
  }
}

int CBaseGraphic::GetGroupDepth(const CBaseGraphic* graphic) { return CountOwners(graphic); }

bool CBaseGraphic::CanGroup(const CBaseGraphic* graphic) {
  return graphic && !(graphic->Type2 & EO2_NOGROUPING);
}

bool CBaseGraphic::IsGrouped(const CBaseGraphic* graphic) {
  if (!graphic || graphic->dwOwnerID == 0) return false;
  CGroup* owner = GetOwnerGroup(graphic);
  return owner && !(owner->Type2 & EO2_SELECTION);
}

bool CBaseGraphic::ClipsWithinGroup(const CBaseGraphic* graphic) {
  // A temporary selection is no clipping group.
  return graphic && graphic->HasActiveClipPath() && graphic->OwnerGroup &&
         !(graphic->OwnerGroup->Type2 & EO2_SELECTION);
}

// Needs a current editor: without one no group is found, and the stored id is set to 0 as well.
CBaseGraphic* CBaseGraphic::ResolveOwner(CBaseGraphic* graphic) {
  if (!graphic) return nullptr;
  const CEditorLink* editor = CEditorLink::GetCurrent();
  CGroup* group = editor ? editor->FindGroupByID(graphic->dwOwnerID) : nullptr;
  // An id that no group has, or a group that names itself as its owner
  // (damaged owner ids), leaves the graphic without owner.
  if (!group || group == graphic) {
    graphic->dwOwnerID = 0;
    graphic->OwnerGroup = nullptr;
    return nullptr;
  }
  graphic->OwnerGroup = group;
  return group;
}

CBaseGraphic* CBaseGraphic::SetOwnerId(DWORD id) {
  dwOwnerID = id;
  return ResolveOwner(this);
}

CBaseGraphic* CBaseGraphic::GetOutermostGroup(CBaseGraphic* graphic) {
  if (!graphic) return nullptr;
  graphic->TopGroup = FindTopOwner(graphic);
  return graphic->TopGroup;
}

CBaseGraphic* CBaseGraphic::GetSelectTarget(CBaseGraphic* graphic) {
  CBaseGraphic* top = GetTopGroup(graphic);
  return top ? top : graphic;
}

bool CBaseGraphic::IsLocked(CBaseGraphic* graphic) {
  if (!graphic) return false;
  if (graphic->Type2 & EO2_LOCKED) return true;
  if (!graphic->OwnerGroup) return false;
  // Besides the graphic's own bit only the outermost group's bit counts; a locked group in between
  // is not looked at. The call also refreshes `TopGroup`, which is why the graphic is not const.
  const CBaseGraphic* top = GetOutermostGroup(graphic);
  return top && (top->Type2 & EO2_LOCKED);
}

bool CBaseGraphic::IsEditable(CBaseGraphic* graphic) {
  if (!graphic) return false;
  if (IsLocked(graphic)) return false;
  if (graphic->Type & EO_PART) {
    // A part is editable also only on an editable layer.
    const CLayer* layer = graphic->GetLayer();
    return !layer || layer->IsEditable();
  }
  return true;
}

void CBaseGraphic::RecalcGroup(bool record, bool option) {
  if (CGraphic* part = GetAsPart()) {
    part->RecalcBoundsAndOrigin(0, 0, nullptr);
    return;
  }
  CGroup* group = GetAsGroup();
  if (!group) return;
  // Recorded before the bounds are recalculated, while the group still has its old ones.
  if (record) CActionRecorder::Global().Add(new CGroupChange(group));
  group->RecalcBounds(true, false, false, true, option);
}

DWORD CBaseGraphic::CollectFlags2(DWORD mask) {
  DWORD bits = 0;
  ForEachPart([&bits, mask](CBaseGraphic* part) { bits |= part->Type2 & mask; });
  return bits;
}

// One bit of the mask is enough for each part: with mask 0x6, parts holding 0x2 and 0x4 give true.
// Without parts the result is false.
bool CBaseGraphic::AllPartsHaveFlags2(DWORD mask) {
  bool any = false;
  bool all = true;
  ForEachPart([&](CBaseGraphic* part) {
    any = true;
    if (!(part->Type2 & mask)) all = false;
  });
  return any && all;
}

namespace {

// The soft-shadow mode the raster engine reads for marked graphics.
int g_softShadowMode = 0;
constexpr DWORD kNoSoftShadow = 0x2000000;

}  // namespace

// The mode is one value for all graphics, so the latest call decides it, while the flag is set on
// this graphic.
void CBaseGraphic::MarkNoSoftShadow(int mode) {
  g_softShadowMode = mode;
  SetFlagsRecursive(kNoSoftShadow, true, true);
}

void CBaseGraphic::UnmarkNoSoftShadow() {
  g_softShadowMode = 0;
  SetFlagsRecursive(kNoSoftShadow, false, true);
}

int CBaseGraphic::GetSoftShadowMode() { return g_softShadowMode; }

bool CBaseGraphic::IsShapeGraphic(const CBaseGraphic* graphic) {
  return graphic && graphic->TestFlag(2, PF2_ROUNDEDRECT | PF2_POLYGON, 0, 0);
}

bool CBaseGraphic::IsTextPart(const CBaseGraphic* graphic, bool allowSoftShadowAlpha) {
  // Two separate tests, since a single test against both bits joined would accept a graphic that
  // has just one of them.
  if (!graphic || !(graphic->Type & EO_PART) || !(graphic->Type & EO_TEXTLINE)) return false;
  return allowSoftShadowAlpha || !graphic->TestFlag(4, PF4_SOFTSHADOW_ALPHA, 0, 0);
}

bool CBaseGraphic::IsTextOrParaPart(CBaseGraphic* graphic, bool allowSoftShadowAlpha) {
  if (!graphic) return false;
  if (IsTextPart(graphic, allowSoftShadowAlpha)) return true;
  // The alpha flag is tested again because IsTextPart also returns false for a text line that
  // carries it.
  return graphic->IsParaText(0) &&
         (allowSoftShadowAlpha || !graphic->TestFlag(4, PF4_SOFTSHADOW_ALPHA, 0, 0));
}
