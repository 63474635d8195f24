/*
 * Gathers the rectangles a drag can snap to and tests a point against one of them at a time.
 * GetAllBounds fills the list and SnapToRect takes a single rectangle, so looping over the list is
 * left to the caller.
 */
#include "editor/guides/ObjectSnap.h"

#include <cmath>

#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"

void GetAllBounds(CPartEditor* editor, std::vector<FRECT>& rects, CBaseGraphic* graphic) {
  CFunctionTimer timer("GetAllBounds", "");
  rects.clear();
  if (!editor) return;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position)) {
    // Leaves out the given graphic and its members, whose own edges would otherwise be snap
    // targets. With a null graphic only dimensions are skipped.
    if (g == graphic || (graphic && CBaseGraphic::GetOutermostGroup(g) == graphic) ||
        g->IsDimension())
      continue;
    FRECT r;
    rects.push_back(g->GetRotatedBoundsRect(r));
  }
}

bool SnapToRect(FPOINT& out, LINESEG lines[2], float x, float y, const FRECT& rect,
                float tolerance) {
  bool snapped = false;
  const float left = rect.left, right = rect.right, top = rect.top, bottom = rect.bottom;
  const float cx = (left + right) / 2, cy = (top + bottom) / 2;
  auto near = [tolerance](float a, float b) { return std::fabs(a - b) < tolerance; };
  if (near(left, x)) {
    out.x = left;
    lines[0].InitPoints(FPOINT(left, bottom), FPOINT(left, top));
    TraceMsg("SNAP left");
    snapped = true;
  }
  if (near(right, x)) {
    out.x = right;
    lines[0].InitPoints(FPOINT(right, bottom), FPOINT(right, top));
    TraceMsg("SNAP right");
    snapped = true;
  }
  // Each test uses the original x, not the snapped one. With edges 0 and 10, tolerance 6 and x =
  // 4, the left edge matches first, then the centre replaces it and out.x ends as 5.
  if (near(cx, x)) {
    out.x = cx;
    lines[0].InitPoints(FPOINT(cx, bottom), FPOINT(cx, top));
    TraceMsg("SNAP center x");
    snapped = true;
  }
  // The y tests are independent of x, so a point near a corner snaps on both axes and fills both
  // lines.
  if (near(top, y)) {
    out.y = top;
    lines[1].InitPoints(FPOINT(right, top), FPOINT(left, top));
    TraceMsg("SNAP top");
    snapped = true;
  }
  if (near(bottom, y)) {
    out.y = bottom;
    lines[1].InitPoints(FPOINT(right, bottom), FPOINT(left, bottom));
    TraceMsg("SNAP bottom");
    snapped = true;
  }
  if (near(cy, y)) {
    out.y = cy;
    lines[1].InitPoints(FPOINT(right, cy), FPOINT(left, cy));
    TraceMsg("SNAP center y");
    snapped = true;
  }
  return snapped;
}
