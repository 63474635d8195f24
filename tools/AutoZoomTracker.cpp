/*
 * Remembers where the pointer was at the last zoom and zooms again after a larger move; Follow
 * does nothing until Init has supplied an editor.
 */
#include "tools/AutoZoomTracker.h"

#include <cstdlib>

#include "editor/PartEditor.h"

void AutoZoomTracker::Reset() { *this = AutoZoomTracker(); }

void AutoZoomTracker::Init(CPartEditor* target) {
  Reset();
  editor = target;
  if (!editor) return;
  const FRECT view = editor->GetViewRect();
  viewSize = (std::abs(view.right - view.left) + std::abs(view.top - view.bottom)) / 2;
}

void AutoZoomTracker::Follow(int mouseX, int mouseY, CBaseGraphic* graphic, bool redraw) {
  if (!editor || !graphic) return;
  if (std::abs(mouseX - lastX) <= 3 && std::abs(mouseY - lastY) < 4) return;
  editor->ZoomToGraphic(graphic, 0.05f, redraw);
  // Skipped moves leave the reference alone, so small steps add up: from 100, a move to 102 is
  // ignored and 104 zooms.
  lastX = mouseX;
  lastY = mouseY;
}
