// Rebuilding a graphic's dynamic contour: the cut path around the graphic,
// its dynamic outline's rings, its soft shadow and its dynamic shadow,
// grown by the offset, without holes unless they are kept, specks
// filtered away, painted when it has a stroke, and marked as a cut path.
#include <cmath>
#include <memory>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "effects/DynContour.h"
#include "effects/DynOutline.h"
#include "effects/GroupContourQueue.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/dyneffects/DynEffectWork.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/LayersPanelHook.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr const char* kContourName = "Dynamic Contour";
constexpr const char* kGroupContourName = "Dynamic Group Contour";
constexpr DWORD kUpdated = 0x8;

}  // namespace

CGraphic* CGraphic::ConfigDynContour(const CGraphic& prepared) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !Blender) return nullptr;
  if (CGraphic* group = editor->FindDependant(LinkID, kGroupContourName, nullptr, false, nullptr))
    editor->UnlinkPart(group);
  CGraphic* existing = editor->FindDependant(LinkID, kContourName, nullptr, true, nullptr);
  CGraphic* contour = FillDynDependant(*editor, *this, existing, prepared);
  if (!contour) return nullptr;
  contour->SetName(kContourName);
  contour->Flags5 |= PF5_DYNCONTOUR_DEP;
  PaintDynContour(*contour, Blender->DynContour);
  contour->Flags4 |= PF4_CONTOURCUTPATH;
  if (contour->Blender) contour->Blender->DynContour.Source = this;
  return contour;
}

void CGraphic::UpdateContours(int, int refresh) {
  UpdateDynamicContour(false);
  if (refresh) FlagRegen(0, 0, 0, 0);
}

void CGraphic::UpdateDynamicContour(bool onlyWithinLimit) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !Blender || IsDynamicDependant()) return;
  DynEffectSettings& settings = Blender->DynContour;
  if (!settings.IsOn()) {
    if (CGraphic* contour =
            editor->FindDependant(LinkID, kContourName, kGroupContourName, false, nullptr))
      editor->UnlinkPart(contour);
    return;
  }
  if ((Flags6 & PF6_EXCLUDE_FROM_CONTOUR_GROUP) || !DynEffectRebuildAllowed(*this, onlyWithinLimit))
    return;

  // A member of a group that asks for one contour waits for the group's.
  if (CGroup* group = dynamic_cast<CGroup*>(CBaseGraphic::GetTopGroup(this));
      group && group->AnyMemberHasPF6Flags(PF6_SINGLE_CONTOUR)) {
    void* position = nullptr;
    while (CGraphic* g = editor->GetNextGraphic(position))
      if (group->ContainsNested(g) && g->Blender) g->Blender->DynContour.Options |= kUpdated;
    AddPendingGroupContour(group);
    return;
  }
  settings.Options |= kUpdated;
  NeedsRegenBeforeEffects = 0;

  std::unique_ptr<CGraphic> content = DynContourShape(*this);
  if (!content) return;
  const FRECT box = content->Vecs->GetBounds();
  content->Vecs->DeleteLoopsSmallerThan(Globals.GroupContourFilterSize * std::fabs(box.Height()));
  content->CalcBoundsFromVectors();

  CGraphic* contour = ConfigDynContour(*content);
  if (!contour) return;
  editor->MoveGraphicAfter(contour, this);
  contour->RemoveSoftShadow();
  contour->ContourGroupID = 0;
  contour->ContourGroup = nullptr;
  contour->FlagRegen(0, 0, 0, 0);
  // A painted contour lies beneath the source and all its dependants; one
  // inside the outline stays above the source.
  if (settings.StrokeWidth != 0) {
    CGraphics deps;
    CollectDynDeps(deps, 0, true, nullptr);
    if (deps.GetSize() > 0 && deps.GetAt(0) != contour)
      if (CGraphic* lowest = deps.GetAt(0)->GetAsGraphic())
        editor->MoveGraphicBefore(contour, lowest);
  }
  if (settings.Width < 0) {
    editor->MoveGraphicAfter(contour, this);
    UpdateLayersPanel(1);
  }
  if (Flags6 & PF6_ADD_REG_MARKS) {
    if (!RegMarkSourceID.IsSet() || IsRegMarkIdInUse(this)) RegMarkSourceID = LINKID::New();
    Flags6 |= PF6_CP_REG_MARK_SRC;
    DebugTrace(0, "Single contour regmark id = LINKID{%d,%d}",
               static_cast<int>(RegMarkSourceID.Id1), static_cast<int>(RegMarkSourceID.Id2));
  }
}
