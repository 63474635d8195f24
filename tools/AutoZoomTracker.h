// AutoZoomTracker: lets the view follow a graphic that grows out of it
// during a drag, ignoring small pointer movements since the last zoom.
#pragma once

class CBaseGraphic;
class CPartEditor;

struct AutoZoomTracker {
  CPartEditor* editor = nullptr;
  int lastX = 0;  // window pixels of the last zoom
  int lastY = 0;
  // The mean of the width and the height of the view at the start.
  float viewSize = 0;

  void Reset();
  void Init(CPartEditor* target);
  // Zooms out to include the graphic, with a border of 5 % of the view
  // size, unless the pointer moved at most 3 pixels across and under 4
  // pixels down since the last zoom.
  void Follow(int mouseX, int mouseY, CBaseGraphic* graphic, bool redraw);
};
