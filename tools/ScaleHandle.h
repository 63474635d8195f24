// SCALEHANDLE, how one drag of a selection handle scales its graphic: the
// dragged handle, the anchor that stays where it is and the opposite
// handle found at it, the modes (centred, height only, free x and y), and
// the request that the graphic's Scale reads and fills.
#pragma once

#include "geometry/fpoint.h"
#include "graphics/base/ScaleRequest.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;

// Handle codes: 1 upper left, 2 upper right, 3 lower right, 4 lower left
// (corners), 5 middle left, 6 middle right (width), 7 lower middle, 8 upper
// middle (height), 9 to 12 the upper-left, upper-right, lower-left and
// lower-right corners changing only the height.
struct SCALEHANDLE {
  int handle = 1;
  FPOINT anchor{0, 0};
  int opposite = 3;
  // A centred text dragged by a corner outside free mode: it scales about
  // its lower or upper middle.
  int middleAnchor = 0;
  // Ctrl at the press: the graphic keeps its centre.
  int centred = 0;
  BYTE side = 0;
  // Corners scale x and y by separate factors.
  BYTE freeMode = 0;
  int keyState = 0;
  HCURSOR cursor = nullptr;
  CBaseGraphic* graphic = nullptr;
  // What the graphic's Scale reads and accumulates: the result point and
  // the height and width factors of the drag so far.
  ScaleRequest request;
  BYTE big = 0;

  // Fills the record for the handle code (any code outside 2..12 counts as
  // 1); centredText: the graphic is a centred text (EO_CENTERED).
  void Init(CBaseGraphic* target, int handleCode, bool centredText, int keys, bool free);
  // Scales the graphic so that the dragged handle follows (x, y); the
  // factors are relative to the handle's current position. A handle lying
  // on its anchor in a dragged direction has no factor: nothing changes and
  // the answer is false.
  bool ScaleTo(float x, float y);
};
