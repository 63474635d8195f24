/*
 * Finds the furthest right and top edges of the drawn graphics and enlarges the page to them.
 */
#include "editor/page/GrowLayoutToContents.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

bool GrowLayoutToContents(CPartEditor& editor) {
  if (editor.GetLayoutFlags() & kLayoutFixedPageSize) return false;
  // Starting from the present size means the page can grow but never shrink.
  float right = editor.GetPageWidth();
  float top = editor.GetPageHeight();
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (g->Type & EO_NODRAW) continue;
    const FRECT r = g->GetRotatedBounds();
    // Inverted bounds mark a graphic without extent, which must not count.
    if (r.left > r.right || r.bottom > r.top) continue;
    right = std::max(right, r.right);
    top = std::max(top, r.top);
  }
  if (right <= editor.GetPageWidth() && top <= editor.GetPageHeight()) return false;
  TraceMsg("GrowLayoutToContents: %.3f x %.3f", right, top);
  editor.SetPageSize(right, top);
  editor.DBUpdate(kRedrawAll, nullptr);
  return true;
}
