// The "Sizer" mode of a part editor: the user drags a rectangle that sets
// where an imported part goes and how large it is. Only the horizontal
// distance counts: the rectangle keeps the part's proportions and lies
// above or below the start point as the pointer does. A click without a
// drag places the part at the point, a third of the layout wide (or high,
// for a part taller than wide). Either way the part is added as one undo
// step. The graphic belongs to the caller, who keeps it alive while the
// mode runs; its origin and scale are changed by the placing.
#pragma once

#include "editor/modes/EditorMode.h"
#include "geometry/frect.h"

class CGraphic;
class CPartEditor;

struct CSizer : CEditorMode {
  HCURSOR cursor = nullptr;
  // The start point and the signed size, in layout units.
  float startX = 0, startY = 0;
  float width = 0, height = 0;
  CGraphic* graphic = nullptr;
  bool dragging = false;
  // The graphic's height over its width, taken at the start.
  double aspect = 1;
  // What the placing added; null until then.
  CGraphic* placed = nullptr;

  // The rectangle of the start point and the size, normalised.
  FRECT Rect() const;
};

// The mode procedure: 1031 takes the option word in wParam and the graphic
// as a CGraphic* in lParam; 512, 513 and 514 drive it.
std::intptr_t SizerModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                            LPARAM lParam);

// Ends the editor's mode and starts the sizer with the graphic; false when
// no mode could be made (no graphic).
bool StartSizer(CPartEditor& editor, int options, CGraphic* graphic);
