// RotGr: the engine bitmap that holds a graphic's bitmap for its rotation
// and the rotation's undo step, with the graphic's layout width, height
// and position at the time it was captured.
#pragma once

#include "bitmaps/OVBitmap.h"

class CGraphic;

class RotGr : public COVBitmap {
 public:
  RotGr() = default;
  RotGr(const RotGr&) = delete;
  RotGr& operator=(const RotGr&) = delete;

  // Copies the graphic's first engine bitmap (the surface of its blend's
  // bitmap, with its resolution) and keeps its layout width, height and origin. Without a
  // bitmap the pixels are freed; the size and position are kept all the
  // same. False when the graphic has no engine bitmap.
  bool CaptureFrom(CGraphic& graphic);
  // Gives the graphic's first engine bitmap these pixels and makes the
  // graphic a rectangle of the kept layout width and height at scale 1,
  // without rotation or slant; the position is left as it is. False (and
  // nothing changed) when the graphic has no engine bitmap.
  bool RestoreTo(CGraphic& graphic) const;

  float LayoutWidth = 0;
  float LayoutHeight = 0;
  float PositionX = 0;
  float PositionY = 0;
};

// The bitmap graphic made a rectangle from (0, 0) to (width, height) at
// scale 1 without rotation or slant, its bounds recomputed with the anchor
// rule of RecalcBoundsAndOrigin, its blend's rendering dropped.
void ResetToBitmapRectangle(CGraphic& graphic, float width, float height, int anchor);
