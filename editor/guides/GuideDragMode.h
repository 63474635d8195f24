// The mode that drags a guide with the mouse: each move draws the guide
// again at the pointer (reversibly, so that the old line goes), the button
// coming up ends the mode and redraws the layout. With create (Ctrl held
// when it starts) a copy of the guide is added, with undo, and dragged,
// leaving the original in place. At the release the current property bar
// hears of the new or moved guide. A moved guide of a text-guide set (an
// x-height or serif guide) keeps its set together: at the release every
// guide of its set is placed at the moved guide's new distance from its own
// nearest companion. Before the drag the bar may give the
// coordinates the guide snaps to: within the editor's snap distance of
// one, the guide lies on it.
#pragma once

#include <vector>

#include "editor/modes/EditorMode.h"

struct Guideline;

struct CGuideDragMode : CEditorMode {
  Guideline* guide = nullptr;
  bool drawn = false;
  bool created = false;  // the guide was made for this drag
  // The moved guide's nearest companion, for a guide of a text-guide set.
  const Guideline* partner = nullptr;
  // The layout coordinates the guide snaps to (from the current property
  // bar; none when it gives none).
  std::vector<float> snapX;
  std::vector<float> snapY;
};

// The mode procedure: 1031 takes (create, the guide) as (wParam, lParam).
std::intptr_t GuideDragModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                WPARAM wParam, LPARAM lParam);
