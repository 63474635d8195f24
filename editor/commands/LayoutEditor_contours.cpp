// CLayoutEditor: the commands on contours as a whole: Make Static Contour
// on a group, Remove All Contour Cut Paths, the update of the group
// contours that wait for it (their members marked by their last update),
// and Create Contour for Bitmap.
#include <algorithm>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/vectorize/BitmapContour.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "effects/DeleteContoursAction.h"
#include "effects/DynContour.h"
#include "effects/GroupContourQueue.h"
#include "effects/MakeContourStaticAction.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/FlagChangeAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "render/DrawFlags.h"

namespace {

constexpr UINT kCmdRemoveAllContourCuts = 25290;  // IDM_REMOVE_ALL_CONTOUR_CUT_PATHS
constexpr UINT kCmdRegenDirtyContours = 23196;    // IDM_REGEN_DIRTY_CONTOURS
constexpr UINT kCmdBitmapContour = 25301;         // IDM_CREATE_CONTOUR_FOR_NON_RECT_BITMAP

std::vector<CGroup*> GroupsOf(const CLayoutEditor& editor) {
  std::vector<CGroup*> groups;
  void* position = nullptr;
  while (CGroup* group = editor.GetNextGroup(position)) groups.push_back(group);
  return groups;
}

std::vector<CGraphic*> GraphicsOf(const CLayoutEditor& editor) {
  std::vector<CGraphic*> graphics;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) graphics.push_back(g);
  return graphics;
}

bool ContourIsOn(const CGraphic* g) { return g->Blender && g->Blender->DynContour.IsOn(); }

// The commands OnContourCommand takes, beside its switch.
const bool kOnContourCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnContourCommand",
     {23196, 25290, 25301},
     [](CLayoutEditor& e, UINT c) { return e.OnContourCommand(c); }});
}  // namespace

int CLayoutEditor::OnContourCommand(UINT command) {
  switch (command) {
    case kCmdRemoveAllContourCuts:
      RemoveAllContourCutPaths();
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    case kCmdRegenDirtyContours:
      RegenDirtyContours();
      return 1;
    case kCmdBitmapContour:
      if (CBaseGraphic* current = GetCurrentObject()) CreateContourForBitmap(current);
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    default:
      return -1;
  }
}

void CLayoutEditor::MakeGroupContoursStatic(CGroup* group) {
  CActionGroupScope scope("Convert Contours to Static", __LINE__, __FILE__);
  AddAction(new CDeleteContoursAction(group, CDeleteContoursAction::kBefore), __LINE__, __FILE__);
  // The group's parts and the contours made from them: their own and the
  // group's (a dependant of a member or of the group itself).
  std::vector<CGraphic*> graphics;
  std::vector<LINKID> sources;
  if (group->GraphicID.IsSet()) sources.push_back(group->GraphicID);
  void* position = nullptr;
  while (CBaseGraphic* member = GetNextPart(group, position))
    if (CGraphic* g = member->GetAsPart()) {
      graphics.push_back(g);
      if (g->LinkID.IsSet()) sources.push_back(g->LinkID);
    }
  for (CGraphic* g : GraphicsOf(*this)) {
    if (!(g->Flags5 & PF5_DYNCONTOUR_DEP) || !g->SourceID.IsSet()) continue;
    if (std::find(sources.begin(), sources.end(), g->SourceID) != sources.end() &&
        std::find(graphics.begin(), graphics.end(), g) == graphics.end())
      graphics.push_back(g);
  }
  for (CGraphic* g : graphics) {
    if (!ContourIsOn(g) && !(g->Flags5 & PF5_DYNCONTOUR_DEP)) continue;
    auto* action = new CMakeContourStaticAction(g);
    action->Redo();
    AddAction(action, __LINE__, __FILE__);
  }
  AddAction(new CDeleteContoursAction(group, CDeleteContoursAction::kAfter), __LINE__, __FILE__);
  UpdateAllGroups();
}

void CLayoutEditor::RemoveAllContourCutPaths() {
  CActionGroupScope scope("Remove Contour Cuts", __LINE__, __FILE__);
  const std::vector<CGroup*> groups = GroupsOf(*this);
  for (CGroup* group : groups)
    AddAction(new CDeleteContoursAction(group, CDeleteContoursAction::kBefore), __LINE__, __FILE__);
  const std::vector<CGraphic*> graphics = GraphicsOf(*this);
  // The contours go off first (their graphics are left to the deletion
  // below, which takes every cut path once).
  for (CGraphic* g : graphics)
    if (ContourIsOn(g))
      ApplyDynContourSettings(g, g->Blender->DynContour, false, true, false, "Dynamic Contour");
  for (CGraphic* g : graphics)
    if (g->IsContourCutPath()) DeleteGraphic(g, false, true);
  for (CGroup* group : groups)
    AddAction(new CDeleteContoursAction(group, CDeleteContoursAction::kAfter), __LINE__, __FILE__);
  UpdateAllGroups();
}

int CLayoutEditor::RegenDirtyContours() {
  // A waiting group, or one of its members, may have been deleted since:
  // only the layout's own groups that still hold the members they were
  // queued with (by their link ids) are updated.
  const std::vector<CGroup*> groups = GroupsOf(*this);
  int updated = 0;
  PendingGroupContour waiting;
  while (TakePendingGroupContour(waiting)) {
    CGroup* group = FindLivePendingGroup(waiting, groups, *this);
    if (!group) continue;
    group->UpdateContours(0, 0);
    ++updated;
  }
  if (updated) DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  return updated;
}

CGroup* CLayoutEditor::CreateContourForBitmap(CBaseGraphic* object) {
  // The object itself, or a group's members. The ungrouping belongs to the
  // command's step, so that one undo gives the group back too.
  CActionGroupScope scope("Create Contour for Bitmap", __LINE__, __FILE__);
  CGraphics collected;
  if (CGraphic* part = object->GetAsPart())
    collected.Add(part);
  else
    object->CollectGraphics(collected);
  if (CGroup* group = object->GetAsGroup()) group->UnGroup(true, true, true);
  std::vector<CGraphic*> list;
  for (int i = 0; i < collected.GetSize(); ++i) {
    CGraphic* g = CBaseGraphic::GetAsPartSafe(collected.GetAt(i));
    if (!g) continue;
    SwapCurrentObject(g);
    if (!HasNonRectangularBitmap(*g)) continue;
    std::unique_ptr<CGraphic> made = CreateBitmapContour(*g);
    if (!made) continue;
    CGraphic* contour = AddPart(*made, true, false, 0);
    if (!contour) continue;
    // The bitmap stays out of the contour group; its contour is hidden in
    // it. Undo gives the bitmap its flags back.
    auto* flags = new CFlagChangeAction("Create Contour for Bitmap", g, __LINE__, __FILE__);
    flags->CaptureBefore();
    g->Flags6 |= PF6_EXCLUDE_FROM_CONTOUR_GROUP;
    g->Flags6 &= ~PF6_HIDE_IN_CONTOUR_GROUP;
    flags->Commit();
    if (contour->Blender)
      ApplyDynContourSettings(contour, contour->Blender->DynContour,
                              contour->Blender->DynContour.IsOn(), true, false, "Dynamic Contour");
    list.push_back(g);
    list.push_back(contour);
  }
  if (list.empty()) return nullptr;
  CGroup* group = GroupGraphics(list, false);
  if (!group) return nullptr;
  group->RecalcBounds(false, true, false, false, false);
  group->UpdateContours(0, 0);
  SelectGraphic(group);
  return group;
}
