/*
 * Fits the scratch surface to a clip rectangle, reusing the allocation when width and height
 * already match and otherwise freeing and recreating it.
 */
#include "raster/MaskBuffer.h"

#include "core/logs/Trace.h"
#include "render/OutputRendering.h"

namespace MaskBuffer {

int Create(CMaskBuffer& surface, const RECT& rect, int margin, const char* name) {
  // The margin counts twice: top 10, bottom 30 and margin 4 give 28 rows, starting at y origin 6.
  const int height = rect.bottom - rect.top + 2 * margin;
  const int width = rect.right - rect.left;
  if (surface.IsAllocated() && surface.GetWidth() == width && surface.GetHeight() == height) {
    surface.xOrigin = rect.left;
    surface.yOrigin = rect.top - margin;
    return 0;
  }
  surface.Free();
  if (IsRenderingForOutput()) TraceMsg("MaskBuffer::Create");
  if (width <= 0 || height <= 0) return 0;
  (void)name;  // the scratch surfaces are made without a name
  if (!surface.Create(width, height, RS_TOPDOWN, nullptr)) return 0;
  surface.marginRows = margin;
  surface.xOrigin = rect.left;
  surface.yOrigin = rect.top - margin;
  return 1;
}

}  // namespace MaskBuffer
