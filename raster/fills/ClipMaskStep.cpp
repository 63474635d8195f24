/*
 * Describes a mask surface's rows by a first-row pointer and a signed step, so readers needn't
 * know the storage order.
 */
#include "raster/fills/ClipMaskStep.h"

#include "raster/MaskBuffer.h"
#include "render/DIBRenderSurface.h"

MaskView MakeMaskView(CDIBRenderSurface& surface, int originX, int originY) {
  MaskView view;
  const int height = surface.GetHeight();
  const int width = surface.GetWidth();
  BYTE* bits = surface.GetBits();
  if (!bits || height <= 0 || width <= 0) return view;
  const std::ptrdiff_t stride = 4 * static_cast<std::ptrdiff_t>(width);
  if (surface.IsTopDown()) {
    view.top = bits;
    view.rowStep = stride;
  } else {
    // Bottom-up storage keeps the first row last: with 3 rows it starts at bits + 2 * stride.
    view.top = bits + (height - 1) * stride;
    view.rowStep = -stride;
  }
  view.height = height;
  view.originX = originX;
  view.originY = originY;
  return view;
}

MaskView MakeMaskView(CMaskBuffer& surface) {
  return MakeMaskView(surface, surface.GetXOrigin(), surface.GetYOrigin());
}
