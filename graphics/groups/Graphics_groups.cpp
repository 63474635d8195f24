// Graphics lists of groups and editors: building them in layer and editor
// order, filtering and emptying them, their sort orders, and the removal
// of repeated loops.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/logs/LogTab.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "geometry/RectTests.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/stats/LEDLetterQueries.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrRemoveDuplicateLoops = 40096;
constexpr DWORD kUnmarkedBit = 0x2000;
constexpr double kLoopTolerance = 0.002;

// The group's own editor wins over the current one; the result can still be null, so callers check
// it.
CEditorLink* EditorOf(const CGroup* group) {
  return group && group->pEditor ? group->pEditor : CEditorLink::GetCurrent();
}

}  // namespace

// Appends to the given list, or to a new one that the caller must delete. With copies set, the
// list is marked as owning, but its destructor frees no graphic, so the copies too are the
// caller's to delete.
CGraphics* CGroup::CollectContained(CGraphics* list, bool copies, bool withContourPaths) {
  if (!list) list = new CGraphics;
  if (copies) list->Owning = 1;
  CEditorLink* editor = EditorOf(this);
  CLayerList* layers = editor ? editor->GetLayerList() : nullptr;
  // Without a layer list nothing is added, and the list comes back as it was given, apart from the
  // owning flag.
  if (!layers) return list;
  // Layer by layer, so each graphic is listed once, under its own layer.
  for (int i = 0; i < layers->GetCount(); ++i) {
    const CLayer* layer = layers->GetAt(i);
    // The editor's walk starts afresh for each layer, so the work grows with layers times
    // graphics.
    void* position = nullptr;
    while (CGraphic* g = editor->GetNextGraphic(position)) {
      // Contains reads the member list as it stands and does not rebuild it. A member whose layer
      // is not in the layer list is left out.
      if (g->GetLayer() != layer || !Contains(g)) continue;
      if (g->IsContourCutPath() && !withContourPaths) continue;
      if (!copies) {
        list->Add(g);
        continue;
      }
      auto* copy = new CGraphic;
      CGraphic::CloneInto(*g, *copy, 0x80000000u);
      // The copy must belong to no group, whatever owner the cloning gave it, or a later rebuild
      // could list it as a member.
      CBaseGraphic::SetOwnerLink(copy, nullptr);
      list->Add(copy);
    }
  }
  return list;
}

// One walk in editor order that ignores layers. The flag has the opposite sense to
// CollectContained's: true here leaves the contour cut paths out.
CGraphics* CGroup::CollectContainedInEditorOrder(CGraphics* list, bool skipContourPaths) {
  if (!list) list = new CGraphics;
  CEditorLink* editor = EditorOf(this);
  if (!editor) return list;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (Contains(g) && !(skipContourPaths && g->IsContourCutPath())) list->Add(g);
  return list;
}

std::unique_ptr<CGraphics> CGraphics::CGraphicsFromGroup(CGroup* group) {
  auto list = std::make_unique<CGraphics>();
  // No copies, contour cut paths included. A null group gives an empty list.
  if (group) group->CollectContained(list.get(), false, true);
  return list;
}

std::unique_ptr<CGraphics> CGraphics::CGraphicsFromGraphic(CBaseGraphic* graphic) {
  auto list = std::make_unique<CGraphics>();
  list->AddFromGraphic(graphic);
  return list;
}

std::unique_ptr<CGraphics> CGraphics::CGraphicsFromEditor(CEditorLink* editor) {
  auto list = std::make_unique<CGraphics>();
  list->AddAllFromEditor(editor);
  return list;
}

// Appends without looking for duplicates: adding the same part twice lists it twice. A graphic
// that is neither a group nor a part adds nothing.
int CGraphics::AddFromGraphic(CBaseGraphic* graphic) {
  if (!graphic) return GetSize();
  if (CGroup* group = graphic->GetAsGroup())
    group->CollectContained(this, false, true);
  else if (graphic->Type & EO_PART)
    Add(graphic);
  return GetSize();
}

int CGraphics::AddAllFromEditor(CEditorLink* editor) {
  if (!editor) return GetSize();
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position)) Add(g);
  return GetSize();
}

void CGraphics::SortByLeft() {
  // Equal left edges keep their order. The bounds are asked for again at each comparison, so they
  // must not change during the sort.
  std::stable_sort(items_.begin(), items_.end(), [](CBaseGraphic* a, CBaseGraphic* b) {
    return a->GetRotatedBounds().left < b->GetRotatedBounds().left;
  });
}

void CGraphics::DumpZOrder() const {
  TraceMsg("[@ZOrder] ");
  TraceMsg("[@ZOrder] Dump");
  for (CBaseGraphic* g : items_) {
    if (!g) continue;
    std::string layer;
    g->GetLayerName(layer);
    TraceMsg("[@ZOrder] Graphic '%s' is z-order %d, layer '%s'", g->Name,
             static_cast<int>(g->ZOrder), layer.c_str());
  }
}
