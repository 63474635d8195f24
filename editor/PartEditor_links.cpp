// Finding graphics by their links, and inserting a generated graphic beside
// its source.
#include <cstring>
#include <new>

#include "core/logs/FunctionTimer.h"
#include "core/undo/ActionRecorder.h"
#include "editor/actions/LayoutInsertAction.h"
#include "editor/PartEditor.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"

// Returns the first match in list order. A topGroup limits the search to graphics whose outermost
// group is that one.
CGraphic* CPartEditor::FindByLinkId(const LINKID& id, const CGraphic* excluded,
                                    const CBaseGraphic* topGroup) const {
  // An unset id stands for no link, so it must not be matched against graphics that have none
  // either.
  if (!id.IsSet()) return nullptr;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    if (g == excluded || !(g->LinkID == id)) continue;
    if (topGroup && CBaseGraphic::GetTopGroup(g) != topGroup) continue;
    return g;
  }
  return nullptr;
}

// Looks for a graphic made from the source `key` under one of two names. With keepScanning the
// first match stays and each later one is unlinked, so a search can change the layout.
CGraphic* CPartEditor::FindDependant(const LINKID& key, const char* name, const char* secondName,
                                     bool keepScanning, const CGraphic* excluded) {
  // The timer starts before the null test below, so a null name is replaced here.
  CFunctionTimer timer("CPartEditor::FindDependant", name ? name : "");
  // Graphics without a source are nobody's dependants.
  if (!name || !key.IsSet()) return nullptr;
  CGraphic* first = nullptr;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    if (g == excluded || !(g->SourceID == key)) continue;
    const bool named =
        std::strcmp(g->Name, name) == 0 || (secondName && std::strcmp(g->Name, secondName) == 0);
    if (!named) continue;
    if (!first) {
      first = g;
      if (!keepScanning) return first;
      continue;
    }
    // Unlinking leaves the item in the chain, so the walk goes on from it.
    UnlinkPart(g);
  }
  return first;
}

// Without a `list` the result is a new one that the caller must delete. Null means there is
// nothing to return.
CGraphics* CPartEditor::CollectLinked(const CGraphic* graphic, CGraphics* list,
                                      bool clipped) const {
  if (!graphic) return nullptr;
  CGraphics* out = list ? list : new CGraphics;
  // Members of the same group count as linked only if the caller asks for it and the graphic has
  // an active clip path.
  const bool clips = clipped && graphic->HasActiveClipPath();
  void* position = nullptr;
  while (CGraphic* h = GetNextGraphic(position)) {
    if (h == graphic) continue;
    const bool sameGroup = clips && graphic->OwnerGroup && h->OwnerGroup == graphic->OwnerGroup;
    if (sameGroup || h->DependsOn(graphic->LinkID)) out->Add(h);
  }
  // The size includes what a passed list already held, so such a list can come back with nothing
  // new in it.
  if (out->GetSize() > 0) return out;
  if (!list) delete out;
  return nullptr;
}

// Does not go through FinishInsert: it only places the copy, link id kept, and records the step if
// asked. An anchor missing from the list sends the copy to the tail.
CGraphic* CPartEditor::InsertGraphicAfter(CGraphic* existing, const CGraphic& graphic,
                                          bool withUndo) {
  if (!graphics_) return nullptr;
  void* item = existing && graphics_->Contains(existing) ? graphics_->InsertAfter(existing, nullptr)
                                                         : graphics_->AddTail(nullptr);
  if (!item) return nullptr;
  CGraphic* copy = new (item) CGraphic(graphic, GCOPY_KEEP_LINKID);
  // Added last, because the step takes the pointer to the finished copy.
  if (withUndo) CActionRecorder::Global().Add(new CLayoutInsertAction(this, copy));
  return copy;
}
