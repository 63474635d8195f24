// Adding a copy of a part with an identity of its own.
#include <new>

#include <memory>

#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"

CGraphic* CPartEditor::AddPartCopy(const CGraphic& source, bool withUndo, bool refreshPalette) {
  void* item = NewGraphicItem();
  CGraphic* copy = nullptr;
  if (item) {
    // Without GCOPY_KEEP_LINKID the copy gets a link id of its own.
    copy = new (item) CGraphic(source, 0);
  }
  return FinishInsert(copy, withUndo, nullptr, refreshPalette, 0);
}

CGraphic* CPartEditor::NormalizePartInPlace(CGraphic* part, DWORD options) {
  if (!part) return nullptr;
  std::unique_ptr<CGraphic> made(
      CGraphic::MakeNormalizedPart(part, options & ~NZ_DELETESOURCE, nullptr, false));
  if (!made || !made->Vecs) return nullptr;
  // Only collinear lines are merged and tiny elements dropped.
  made->Vecs->Cleanup(0.1, 0.0, 0.0, 0, 0.0, 0.5, nullptr);
  CGraphic::RecalcBoundsKeepPlace(made.get());
  made->LayerID = part->LayerID;
  return InsertPartAfter(part, *made, true, 0, false);
}
