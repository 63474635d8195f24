// Rendering one graphic into a bitmap through the raster drawing engine.
#include <cmath>

#include "graphics/Graphic.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/RenderGraphicToBitmap.h"

// Every refusal before the pixel rendering leaves out untouched; error is written only when the
// answer is false.
bool CAGG2DrawingEngine::RenderToBitmap(CGraphic* graphic, int resolution, bool, CLeadBitmap& out,
                                        std::string& error) {
  if (!CGraphic::IsValidGraphic(graphic) || resolution <= 0) {
    error = "There is no graphic or resolution to render.";
    return false;
  }
  const FRECT bounds = graphic->ComputeTrueBounds(true, true, true);
  // Layout y grows upward, so the height is top minus bottom. A width of 2.5 at resolution 75
  // gives 187.5, cut to 187.
  const double width = std::trunc((bounds.right - bounds.left) * resolution);
  const double height = std::trunc((bounds.top - bounds.bottom) * resolution);
  // Written as a negation so that NaN bounds are refused too.
  if (!(width >= 1 && height >= 1)) {
    error = "The graphic has no area to render.";
    return false;
  }
  // Compared while still double, because casting a value beyond int's range is undefined.
  if (width > kMaxRenderSide || height > kMaxRenderSide) {
    error = "The graphic is too large to render at this resolution.";
    return false;
  }
  if (!RenderGraphicPixels(graphic, static_cast<int>(width), static_cast<int>(height), out)) {
    error = "There is not enough memory to render the graphic.";
    return false;
  }
  return true;
}
