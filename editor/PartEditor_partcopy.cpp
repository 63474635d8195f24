// Adding a copy of a part with an identity of its own.
#include <new>

#include "editor/PartEditor.h"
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
