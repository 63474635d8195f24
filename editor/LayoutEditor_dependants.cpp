// Graphics generated from other graphics (effect outlines, shadows, bevel
// parts, contours, dimensions, registration marks) are tied to their source
// by link ids: finding them, regenerating them after the source changed,
// keeping them next to their source in drawing order, moving them to a
// layer and deleting the registration marks of a contour source.
#include <algorithm>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/UndoGroups.h"
#include "editor/actions/UnlinkPart.h"
#include "editor/LayoutEditor.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/NeonUpdatePool.h"
#include "layers/Layer.h"

namespace {

// One flag per operation that must not run inside itself: a call made while
// its flag is set is refused. The flag is released on every way out.
class ReentryGuard {
 public:
  explicit ReentryGuard(bool& flag) : flag_(flag), entered_(!flag) {
    if (entered_) flag_ = true;
  }
  ~ReentryGuard() {
    if (entered_) flag_ = false;
  }
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;
  bool Refused() const { return !entered_; }

 private:
  bool& flag_;
  bool entered_;
};

// Regeneration: neon sources go into the neon update pool.
constexpr int kRegenDeferNeon = 0x8000000;

bool g_updatingContours = false;
bool g_regeneratingLinked = false;

constexpr DWORD kRegMarkMask = PF4_CPREGMARK1 | PF4_CPREGMARK2 | PF4_CPREGMARK3 | PF4_CPREGMARK4;

std::vector<CGraphic*> GraphicsOf(const CPartEditor& editor) {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) out.push_back(g);
  return out;
}

bool AnyDynamicEffectOn(const CGraphic* g) {
  return g->Blender && g->Blender->HasAnyDynamicEffect();
}

bool DynamicContourOn(const CGraphic* g) { return g->Blender && g->Blender->DynContour.IsOn(); }

}  // namespace

void CLayoutEditor::RemoveOrphan(CGraphic* orphan) {
  // Inside a command the removal is part of its undo step; a pass outside
  // any command (after a load) leaves the history alone.
  if (GetOpenGroupCount() > 0) CActionRecorder::Global().Add(new CUnlinkPart(this, orphan, false));
  UnlinkPart(orphan);
}

int CLayoutEditor::UpdateContours(CGraphic* graphic, int flags, bool withGroups) {
  ReentryGuard guard(g_updatingContours);
  if (guard.Refused()) return 0;
  const LINKID key = graphic ? graphic->LinkID : LINKID();
  // A neon source that several of the dependants reach is rebuilt once, at
  // the end of the pass.
  CNeonUpdatePool::Pass pass;
  flags |= kRegenDeferNeon;
  const std::vector<CGraphic*> all = GraphicsOf(*this);
  // A dimension tied to graphics is a dependant without a source id.
  auto hasSource = [](const CGraphic* g) {
    return g->SourceID.IsSet() || ((g->Flags2 & PF2_DIMENSION) && (g->Dimension.Sources[0].IsSet() ||
                                                                    g->Dimension.Sources[1].IsSet()));
  };
  const bool anySource = std::any_of(all.begin(), all.end(), hasSource);
  std::vector<CBaseGraphic*> contourGroups;
  if (anySource) {
    for (CGraphic* g : all) {
      // Without a graphic every dependant of the layout is brought up to
      // date; a graphic without a source is nobody's dependant.
      const bool linked = graphic ? g->DependsOn(key) : hasSource(g);
      if (!linked) continue;
      if (g->RegenDependants(flags) == 0) {
        RemoveOrphan(g);
        continue;
      }
      if (DynamicContourOn(g) && g->OwnerGroup) {
        CBaseGraphic* top = CBaseGraphic::GetTopGroup(g);
        if (top &&
            std::find(contourGroups.begin(), contourGroups.end(), top) == contourGroups.end())
          contourGroups.push_back(top);
      }
    }
  }
  if (withGroups) {
    int counter = 0;
    for (CBaseGraphic* group : contourGroups) {
      if (group->OwnerGroup) continue;
      TraceMsg("UpdateContour group - iGrp %d", counter++);
      group->UpdateContours(0, 0);
    }
  }
  return 1;
}

void CLayoutEditor::RegenLinkedGraphics(CGraphic* graphic, int flags) {
  ReentryGuard guard(g_regeneratingLinked);
  if (guard.Refused() || !graphic) return;
  graphic->AddPF2Flags(0x20000000);
  if (!graphic->LinkID.IsSet()) return;
  for (CGraphic* g : GraphicsOf(*this))
    if (g != graphic && g->DependsOn(graphic->LinkID) && g->RegenDependants(flags) == 0)
      RemoveOrphan(g);
}

void CLayoutEditor::ReorderEffectDependants() {
  LIST* list = GetGraphicList();
  if (!list) return;
  auto present = [&](CGraphic* g) { return g && list->ContainsPresent(g); };
  for (CGraphic* g : GraphicsOf(*this)) {
    if (!AnyDynamicEffectOn(g)) continue;
    CGraphicFields::DEPENDANTLINKS& d = g->DependantLinks;
    // Each placed right after the source: the second bevel part ends up
    // next to it.
    for (CGraphic* bevel : {d.pDBH, d.pDBS}) {
      if (!present(bevel) || bevel == g) continue;
      list->MoveToAfter(bevel, g);
      OnGraphicsChanged(0);
    }
    CGraphic* anchor = g;
    for (CGraphic* outline : {d.pDO1, d.pDO2, d.pDO3}) {
      if (!present(outline) || outline == g) continue;
      list->MoveToBefore(outline, anchor);
      OnGraphicsChanged(0);
      anchor = outline;
    }
  }
}

int CLayoutEditor::DeleteRegMarks(const LINKID& sourceId, bool undo) {
  int count = 0;
  for (CGraphic* g : GraphicsOf(*this)) {
    if (!(g->Flags4 & kRegMarkMask) || !(g->RegMarkSourceID == sourceId)) continue;
    g->Update(0, 0);
    DeleteGraphic(g, false, undo);
    ++count;
  }
  return count;
}
