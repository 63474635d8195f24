// CPartEditor: whether the view shows a graphic, and zooming out to it.
#include <algorithm>

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "graphics/base/BaseGraphic.h"

bool CPartEditor::ViewEnclosesGraphic(CBaseGraphic* graphic, float percent) const {
  if (!graphic) return true;
  const FRECT b = graphic->GetRotatedBounds();
  const float grow = (b.top - b.bottom) * percent / 100.0f;
  const FRECT& w = GetWorld();
  const bool encloses = b.left - grow > w.left && b.right + grow < w.right &&
                        b.bottom - grow > w.bottom && b.top + grow < w.top;
  TraceMsg("Encloses %d", encloses ? 1 : 0);
  return encloses;
}

void CPartEditor::ZoomToGraphic(CBaseGraphic* graphic, float border, bool redraw) {
  CBaseGraphic* target = graphic ? graphic : GetCurrentObject();
  if (!target) return;
  const FRECT noted = m_View;
  FRECT b = target->GetRotatedBounds();
  if (border == 0) {
    const float grow = std::min(b.right - b.left, b.top - b.bottom) / 20.0f;
    b.left -= grow;
    b.right += grow;
    b.bottom -= grow;
    b.top += grow;
  }
  const FRECT& world = GetWorld();
  FRECT view = world;
  view.left = std::min(view.left, b.left);
  view.right = std::max(view.right, b.right);
  view.bottom = std::min(view.bottom, b.bottom);
  view.top = std::max(view.top, b.top);
  if (border != 0) {
    TraceMsg("PercentBorder: %f", border);
    const bool none = noted.left == 0 && noted.right == 0 && noted.top == 0 && noted.bottom == 0;
    const float h = view.top - view.bottom;
    const float w = view.right - view.left;
    auto moved = [none](float now, float before) { return none ? now != 0 : now != before; };
    if (moved(view.top, noted.top)) view.top += border * h;
    if (moved(view.bottom, noted.bottom)) view.bottom -= border * h;
    if (moved(view.left, noted.left)) view.left -= border * w;
    if (moved(view.right, noted.right)) view.right += border * w;
  }
  if (view == world) return;
  // SetView keeps the old view in the zoom history and tells the zoom
  // listeners; the shown part follows.
  SetView(view);
  GetWorld(&m_World);
  if (redraw) DBUpdate(kRedrawAll, nullptr);
}
