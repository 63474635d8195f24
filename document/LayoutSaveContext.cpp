#include "document/LayoutSaveContext.h"

#include "document/LayoutFileEditor.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"

// The version-4.1 colour table ("kv41.clr") is not part of this program's
// data: the palette starts from what the editor holds, and the mapping adds
// the layout's colours to it.
CLayoutSaveContext::CLayoutSaveContext(CLayoutFileEditor& editor, int intVersion)
    : editor_(editor) {
  if (intVersion != 4) return;
  void* position = nullptr;
  while (CGraphic* g = editor.GetPartEditor().GetNextGraphic(position))
    kept_.push_back({g, g->ObjType});
  background_ = editor.GetLayoutPage().BackgroundIndex;
  mapped_ = true;
  editor.MapColorsToV4Palette();
}

CLayoutSaveContext::~CLayoutSaveContext() {
  if (!mapped_) return;
  for (const Kept& k : kept_) k.graphic->ObjType = k.colorIndex;
  editor_.GetLayoutPage().BackgroundIndex = background_;
}
