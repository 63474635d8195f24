#include "graphics/loops/OutlineCleaning.h"

#include "core/AppMessageBox.h"
#include "core/ProductCaption.h"
#include "core/logs/FuncTrace.h"
#include "core/undo/UndoGroups.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "text/TextEngine.h"

namespace {

constexpr unsigned kStrNeedsCleaning = 7976;  // "The selected graphic appears to need ..."
constexpr unsigned kStrClean = 40002;         // "Clean"
// An outline whose error-to-length ratio is above this is traced again.
constexpr double kRoughRatio = 300.0;

bool IsRough(CGraphic* part) {
  return part->Vecs && part->Vecs->GetCount() > 0 && part->Vecs->CalcErrorRatio(true) > kRoughRatio;
}

// The parts of the graphic: its members for a group, else the graphic.
std::vector<CGraphic*> PartsOf(CBaseGraphic* graphic) {
  std::vector<CGraphic*> parts;
  if (graphic->IsGroup()) {
    CGraphics members;
    graphic->CollectGraphics(members);
    for (int i = 0; i < members.GetSize(); ++i)
      if (CGraphic* part = CBaseGraphic::GetAsGraphicSafe(members.GetAt(i))) parts.push_back(part);
  } else if (CGraphic* part = CBaseGraphic::GetAsGraphicSafe(graphic)) {
    parts.push_back(part);
  }
  return parts;
}

}  // namespace

bool NeedsCleaning(CBaseGraphic* graphic, bool* orphans, bool* openParts) {
  if (!graphic) return false;
  if (graphic->IsGroup()) {
    auto* group = static_cast<CGroup*>(graphic);
    const bool loose = group->FixOrphanedInternals(false, true) != 0;
    const bool open = group->ConnectOpenParts(false, true) != 0;
    if (orphans) *orphans = loose;
    if (openParts) *openParts = open;
    if (loose && open) return true;
  }
  for (CGraphic* part : PartsOf(graphic)) {
    if (IsRough(part) || part->HasOpenLoops())
      return AppMessageBox(GetResString(kStrNeedsCleaning), GetProductCaption(),
                           MB_YESNO | MB_ICONQUESTION) == IDYES;
    if (part->HasBeziers()) return true;
  }
  return false;
}

bool CleanIfNeeded(CBaseGraphic* graphic, int* reload) {
  CFuncTrace scope("CleanIfNeeded", nullptr);
  bool orphans = false, openParts = false;
  if (!NeedsCleaning(graphic, &orphans, &openParts)) return false;
  StartActionGroup(GetResString(kStrClean), __LINE__, __FILE__);
  if (graphic->IsGroup()) {
    auto* group = static_cast<CGroup*>(graphic);
    if (openParts) {
      group->ConnectOpenParts(true, false);
      if (reload) *reload = 1;
    }
    if (orphans) group->FixOrphanedInternals(true, false);
    group->RefreshGroup();
  }
  for (CGraphic* part : PartsOf(graphic)) {
    const bool rough = IsRough(part);
    const bool open = !rough && part->HasOpenLoops();
    auto* action = new COVDeepAction(rough ? "Clean" : open ? "Close/Connect" : "Normalize", part,
                                     false, 0, __LINE__, __FILE__);
    if (rough) {
      part->VectorizeCleanup(false, false);
    } else if (open) {
      part->Connect(false);
      if (part->Vecs) part->Vecs->CloseNearlyClosedLoops();
    } else {
      part->NormalizePart(0, false);
      if (part->Vecs && part->Vecs->HasBeziers())
        if (VECLIST* arcs = part->Vecs->BeziersToArcs(false, false, 0))
          part->SetVectors(arcs, true, false, false);
    }
    part->ReorderLoops(0, 0);
    if (part->Vecs) part->Vecs->RemoveDupFinalLine();
    if (g_TextEngine) g_TextEngine->ClearTextFlag(part, 0);
    part->FlagRegen(0, 0, 0, 0);
    action->Commit();
  }
  StopActionGroup(__LINE__, __FILE__);
  return true;
}
