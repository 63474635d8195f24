// A group's one contour around the members that ask for it, and its
// removal.
#include <cmath>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "effects/DynContour.h"
#include "effects/GroupContourQueue.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupContourScan.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/RegMarkLink.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr DWORD kType2ContourBuilt = 0x8000000;
constexpr DWORD kRegMarkMask = PF4_CPREGMARK1 | PF4_CPREGMARK2 | PF4_CPREGMARK3 | PF4_CPREGMARK4;

// The parts of the current editor that the group holds, at any depth, in
// list order.
std::vector<CGraphic*> PartsOf(const CGroup& group) {
  std::vector<CGraphic*> out;
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return out;
  if (const std::vector<CGraphic*>* held = CGroupContourScan::PartsOf(editor, group)) return *held;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (group.ContainsNested(g)) out.push_back(g);
  return out;
}

void DeleteRegMarksOf(const LINKID& id) { DeleteRegMarksOfSource(id); }

}  // namespace

bool CGroup::AnyMemberHasPF6Flags(DWORD mask) const {
  for (CGraphic* g : PartsOf(*this))
    if (g->Flags6 & mask) return true;
  return false;
}

bool CGroup::RemoveContours() {
  CEditorLink* editor = CEditorLink::GetCurrent();
  for (CGraphic* g : PartsOf(*this)) {
    DebugTrace(0, "[%s] RemoveContours", g->Name);
    if (g->RegMarkSourceID.IsSet() && !(g->Flags4 & kRegMarkMask)) {
      DeleteRegMarksOf(g->RegMarkSourceID);
      g->Flags6 &= ~PF6_CP_REG_MARK_SRC;
      g->RegMarkSourceID = LINKID();
    }
    // The group contour is a dependant of the member it was made from.
    if (editor && g->LinkID.IsSet())
      if (CGraphic* contour =
              editor->FindDependant(g->LinkID, "Dynamic Group Contour", nullptr, true, nullptr))
        editor->UnlinkPart(contour);
  }
  return RecalcBounds(false, true, false, false, false);
}

void CGroup::UpdateContours(int createFlag, int) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return;
  if (!AnyMemberHasPF6Flags(PF6_SINGLE_CONTOUR)) {
    Type2 |= kType2ContourBuilt;
    return;
  }
  RemovePendingGroupContour(this);
  const bool locked = AnyMemberHasPF6Flags(PF6_LOCKED_GROUP_CONTOUR);
  std::vector<CGraphic*> members;
  LINKID registration;
  bool removed = false;
  // Taking a member changes parts, their flags and owners: a held scan
  // walks the graphics again when next asked, and again after this update.
  struct Changes {
    bool made = false;
    void Note() {
      if (!made) CGroupContourScan::Invalidate();
      made = true;
    }
    ~Changes() {
      if (made) CGroupContourScan::Invalidate();
    }
  } changes;
  for (CGraphic* g : PartsOf(*this)) {
    if (g->IsDynamicDependant() || (g->Flags6 & PF6_EXCLUDE_FROM_CONTOUR_GROUP) ||
        (g->Flags4 & PF4_CONTOURCUTPATH) || !g->Blender || !g->Blender->DynContour.IsOn())
      continue;
    DebugTrace(0, "UpdateContours: adding '%s'", g->Name);
    changes.Note();
    if (!removed && !locked) {
      RemoveContours();
      removed = true;
    }
    DeleteRegMarksOf(g->RegMarkSourceID);
    // The members share the first one's registration id.
    if (!registration.IsSet())
      registration = g->RegMarkSourceID.IsSet() ? g->RegMarkSourceID : LINKID::New();
    g->RegMarkSourceID = registration;
    g->Flags6 |= PF6_CP_REG_MARK_SRC;
    if (!locked) {
      members.push_back(g);
      Type2 |= kType2ContourBuilt;
    }
  }
  if (members.empty() || locked) return;
  CGraphics deps;
  for (CGraphic* g : members) g->CollectDynDeps(deps, 0, false, nullptr);
  CGraphic* contour = ContourCutGraphics(members, ID, this, createFlag != 0);
  if (contour && contour->IsStroked() && deps.GetSize() > 0)
    if (CGraphic* lowest = deps.GetAt(0)->GetAsGraphic(); lowest && lowest != contour)
      editor->MoveGraphicBefore(contour, lowest);
}
