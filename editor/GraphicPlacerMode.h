// The "Placer" mode of a part editor: the rotated bounds of a graphic move
// with the mouse as a dotted rectangle centred on the pointer; a click of
// the left button adds a copy of the graphic there (one undo step, on the
// current layer, selected); Escape ends the mode without placing. The
// graphic itself is not changed and belongs to the caller, who keeps it
// alive while the mode runs.
#pragma once

#include "editor/EditorMode.h"
#include "geometry/frect.h"

class CGraphic;
class CPartEditor;

struct CGraphicPlacerMode : CEditorMode {
  const CGraphic* graphic = nullptr;
  // The rectangle in layout units (y up) where the copy would go.
  FRECT rect;
  bool drawn = false;
  // The copy the click added; null until then.
  CGraphic* placed = nullptr;
};

// The mode procedure: 1031 takes the graphic as a const CGraphic* in
// lParam; 512, 513 and 256 (Escape) drive it, 2 ends it.
std::intptr_t GraphicPlacerModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                    WPARAM wParam, LPARAM lParam);

// Ends the editor's mode and starts the placer with the graphic; false
// when no mode could be made (no graphic).
bool StartGraphicPlacer(CPartEditor& editor, const CGraphic* graphic);
