#include "raster/RenderGraphicToBitmap.h"

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"

bool RenderGraphicToBitmap(CGraphic* graphic, int dpi, bool undo, int option) {
  (void)undo;
  (void)option;
  TraceMsgUngated("RenderGraphicToBitmap(%s, %d dpi): no drawing engine renders to a bitmap",
                  CBaseGraphic::GetNameSafe(graphic), dpi);
  return false;
}
