/*
 * Copies a graphic's bitmap into this object together with its layout size, and later copies the
 * pixels back and replaces the graphic's outline with a plain upright rectangle of the kept size.
 */
#include "raster/blur/RotGr.h"

#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "graphics/Graphic.h"

bool RotGr::CaptureFrom(CGraphic& graphic) {
  LayoutWidth = graphic.GetWidth();
  LayoutHeight = graphic.GetHeight();
  PositionX = graphic.Org.x;
  PositionY = graphic.Org.y;
  CLeadBitmap* bitmap = graphic.Blender ? graphic.Blender->GetLeadBitmap() : nullptr;
  COVBitmap* surface = bitmap ? bitmap->GetSurface() : nullptr;
  if (!surface) {
    Free();
    return false;
  }
  Assign(static_cast<const COVBitmap&>(*surface));
  return true;
}

bool RotGr::RestoreTo(CGraphic& graphic) const {
  CLeadBitmap* bitmap = graphic.Blender ? graphic.Blender->GetLeadBitmap() : nullptr;
  COVBitmap* surface = bitmap ? bitmap->GetSurface() : nullptr;
  if (!surface) return false;
  surface->Assign(static_cast<const COVBitmap&>(*this));
  graphic.ClearVectors();
  graphic.OnVectorPathChanged(0);
  ResetToBitmapRectangle(graphic, LayoutWidth, LayoutHeight, 1);
  return true;
}

void ResetToBitmapRectangle(CGraphic& graphic, float width, float height, int anchor) {
  graphic.ClearVectors();
  graphic.AddRectLoop(0, height, width, 0);
  graphic.RecalcBoundsAndOrigin(anchor, 0, nullptr);
  // Actual is read only after the bounds have been recomputed from the new rectangle. The y axis
  // points up, so height is top minus bottom: a 200 by 100 rectangle has top 100 and bottom 0.
  graphic.Size = {graphic.Actual.right - graphic.Actual.left,
                  graphic.Actual.top - graphic.Actual.bottom};
  graphic.scale = 1.0f;
  graphic.xScale = 1.0f;
  graphic.Rotation = 0;
  graphic.Italic = 0;
  if (graphic.Blender) graphic.Blender->Invalidate();
}
