// Putting graphics at a place of the drawing order, finding a graphic's
// place in it, and the layer new graphics go onto.
#include <mutex>
#include <new>

#include "editor/PartEditor.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"

namespace {

// A layer new graphics may go onto: editable and holding no neon data.
bool TakesNewGraphics(const CLayer* layer) {
  return layer && layer->IsEditable() && !layer->IsNeonDataLayer();
}

}  // namespace

// The current layer is taken only if it is visible as well; otherwise the first layer in list
// order that takes new graphics is used, shown or not. If no layer qualifies, the graphic keeps
// the layer it had.
void CPartEditor::AssignCurrentLayer(CBaseGraphic* graphic) {
  if (!graphic) return;
  CLayer* current = GetCurrentLayer();
  if (TakesNewGraphics(current) && current->IsVisible()) {
    graphic->SetLayer(current, 0, 0);
    return;
  }
  CLayerList* layers = GetLayerList();
  for (int i = 0; i < layers->GetCount(); ++i) {
    CLayer* layer = layers->GetAt(i);
    if (TakesNewGraphics(layer)) {
      graphic->SetLayer(layer, 0, 0);
      return;
    }
  }
}

// A non-null actionName does two jobs: it asks for an undo step and gives that step its name. Null
// inserts without undo.
CGraphic* CPartEditor::InsertPart(const CGraphic& graphic, const char* actionName,
                                  bool refreshPalette, int changeFlags) {
  // One lock serves the calls from all editors. std::mutex is not recursive, so nothing reached
  // from here may call InsertPart again on the same thread.
  static std::mutex lock;
  std::lock_guard<std::mutex> hold(lock);
  return FinishInsert(AppendGraphic(graphic), actionName != nullptr, actionName, refreshPalette,
                      changeFlags);
}

CGraphic* CPartEditor::InsertPartOnLayer(CGraphic& graphic, const char* actionName,
                                         bool refreshPalette, int changeFlags) {
  // The layer is written into the caller's own graphic, hence the non-const reference, and before
  // the insert so that InsertPart is handed a graphic already on its layer.
  AssignCurrentLayer(&graphic);
  return InsertPart(graphic, actionName, refreshPalette, changeFlags);
}

// Places a copy in the list without finishing the insert: the callers pass the result to
// FinishInsert, null included. Without a usable anchor the copy goes to the tail, whatever `after`
// says.
CGraphic* CPartEditor::InsertCopyAt(CGraphic* anchor, const CGraphic& graphic, bool after) {
  if (!graphics_) return nullptr;
  void* item = nullptr;
  if (anchor && graphics_->ContainsPresent(anchor))
    item =
        after ? graphics_->InsertAfter(anchor, nullptr) : graphics_->InsertBefore(anchor, nullptr);
  else
    item = graphics_->AddTail(nullptr);
  if (!item) return nullptr;
  // The list item is raw storage from graphics_, and the copy is constructed inside it, so it must
  // not be deleted like an object from plain new. The flag keeps the source's link id, where
  // AddPartCopy gives its copy a new one.
  return new (item) CGraphic(graphic, GCOPY_KEEP_LINKID);
}

CGraphic* CPartEditor::InsertPartAfter(CGraphic* anchor, const CGraphic& graphic, bool withUndo,
                                       int changeFlags, bool refreshPalette) {
  static std::mutex lock;
  std::lock_guard<std::mutex> hold(lock);
  return FinishInsert(InsertCopyAt(anchor, graphic, true), withUndo, nullptr, refreshPalette,
                      changeFlags);
}

CGraphic* CPartEditor::InsertPartBefore(CGraphic* anchor, const CGraphic& graphic, bool withUndo) {
  static std::mutex lock;
  std::lock_guard<std::mutex> hold(lock);
  return FinishInsert(InsertCopyAt(anchor, graphic, false), withUndo, nullptr, true, 0);
}

CGraphic* CPartEditor::InsertPartCopyAfter(CGraphic* anchor, const CGraphic& source,
                                           DWORD copyFlags) {
  CGraphic clone;
  // The flags shape a local clone first, and the list then receives a copy of that clone. A failed
  // clone inserts nothing and leaves no undo step.
  if (!source.CloneTo(clone, copyFlags)) return nullptr;
  return InsertPartAfter(anchor, clone, true, 0, true);
}

CGraphic* CPartEditor::InsertPartCopyBefore(CGraphic* anchor, const CGraphic& source,
                                            DWORD copyFlags) {
  CGraphic clone;
  if (!source.CloneTo(clone, copyFlags)) return nullptr;
  return InsertPartBefore(anchor, clone, true);
}

// The index counts from 0 and only over graphics on the layer that `graphic` carries. With A on
// layer 5, B on layer 7 and C on layer 5, index 1 for a layer 5 graphic skips B, stops at C and
// puts the copy before C.
CGraphic* CPartEditor::InsertPartAtZOrder(const CGraphic& graphic, int index, CLayer* layer,
                                          bool withUndo, bool refreshPalette) {
  CGraphic* anchor = nullptr;
  if (index >= 0) {
    int seen = 0;
    void* position = nullptr;
    while (CGraphic* g = GetNextGraphic(position)) {
      if (g->LayerID != graphic.LayerID) continue;
      if (seen++ == index) {
        anchor = g;
        break;
      }
    }
  }
  // Reached with a negative index, or one at or beyond the number of graphics on that layer.
  if (!anchor) return AddPart(graphic, withUndo, refreshPalette, 0);
  CGraphic* part = InsertCopyAt(anchor, graphic, false);
  // Set on the inserted copy, not on the caller's const graphic, and before FinishInsert, which so
  // gets the part on its final layer.
  if (part && layer) part->SetLayer(layer, 0, 0);
  return FinishInsert(part, withUndo, nullptr, refreshPalette, 0);
}

// The place counts from 1; 0 means a null graphic or one that was not found.
int CPartEditor::GetZOrderIndex(const CGraphic* graphic, bool acrossLayers) const {
  if (!graphic) return 0;
  int place = 0;
  // `place` is shared by all calls, so a layer that does not hold the graphic still adds its whole
  // count before the next one is searched.
  auto countLayer = [&](LONG id) {
    void* position = nullptr;
    while (CGraphic* g = GetNextGraphic(position)) {
      if (g->LayerID != id) continue;
      ++place;
      if (g == graphic) return true;
    }
    return false;
  };
  if (!acrossLayers) return countLayer(graphic->LayerID) ? place : 0;
  const CLayerList* layers = GetLayerList();
  // Layers run from last to first, as in PaintLayout3. If the last layer holds 3 graphics and the
  // wanted one is second on the layer before it, the place is 3 + 2 = 5.
  for (int i = layers->GetCount() - 1; i >= 0; --i)
    if (countLayer(layers->GetAt(i)->GetId())) return place;
  return 0;
}

void CPartEditor::MoveGraphicBefore(CGraphic* graphic, CGraphic* other) {
  // Both graphics must be in this editor's list, since the move relinks existing items; otherwise
  // nothing changes and no notice goes out. This method records no undo step itself, unlike
  // MoveGraphicAfterRecorded.
  if (!graphics_ || !graphics_->ContainsPresent(graphic) || !graphics_->ContainsPresent(other))
    return;
  graphics_->MoveToBefore(graphic, other);
  OnGraphicsChanged(0);
}

void CPartEditor::MoveGraphicAfter(CGraphic* graphic, CGraphic* other) {
  if (!graphics_ || !graphics_->ContainsPresent(graphic) || !graphics_->ContainsPresent(other))
    return;
  graphics_->MoveToAfter(graphic, other);
  OnGraphicsChanged(0);
}

CGraphic* CPartEditor::CreateNewPart(bool withUndo, const CGraphic* creation) {
  // Declared outside the branch because `creation` may point to it until AddPart returns.
  CGraphic blank;
  if (!creation) {
    blank.Create(nullptr, nullptr, false);
    creation = &blank;
  }
  return AddPart(*creation, withUndo, false, 0);
}
