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
