/*
 * Walks the parts of one graphic and has each valid part whose dynamic contour is on compute that
 * contour anew. Undo and Redo share this walk, and the side given at construction lets just one of
 * them run it; the other reports ACTION_DONE and changes nothing.
 */
#include "effects/RebuildContoursAction.h"

#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"

CRebuildContoursAction::CRebuildContoursAction(CBaseGraphic* graphic, int side)
    : CAction("Rebuild Contours", __LINE__, __FILE__), graphic_(graphic), side_(side) {}

CBaseGraphic* CRebuildContoursAction::GetGraphic() { return graphic_; }

void CRebuildContoursAction::Rebuild() {
  if (!graphic_) return;
  CEditorLink* editor = CEditorLink::GetCurrent();
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(graphic_, position)) {
    CGraphic* g = part->GetAsPart();
    if (!g || !CGraphic::IsValidGraphic(g) || !g->Blender || !g->Blender->DynContour.IsOn())
      continue;
    // The group's one contour takes the place of the part's own.
    const CGroup* group = dynamic_cast<const CGroup*>(CBaseGraphic::GetTopGroup(g));
    // The part's own contour is found through its LinkID, which takes an editor. With no current
    // editor the unlinking is skipped, but the update still runs.
    if (editor && group && group->AnyMemberHasPF6Flags(PF6_SINGLE_CONTOUR))
      if (CGraphic* own =
              editor->FindDependant(g->LinkID, "Dynamic Contour", nullptr, true, nullptr))
        editor->UnlinkPart(own);
    g->UpdateDynamicContour(false);
  }
}

int CRebuildContoursAction::Redo() {
  if (side_ == kAfter) Rebuild();
  return ACTION_DONE;
}

int CRebuildContoursAction::Undo() {
  if (side_ == kBefore) Rebuild();
  return ACTION_DONE;
}
