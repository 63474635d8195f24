// CAGGEngine2::DrawFill: one graphic's fill painted by an engine its caller
// has set up, outside the engine's own drawing of the graphic (the bitmap
// background processing and the soft-shadow weld).
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/ImageProcessor2.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "graphics/Graphic.h"
#include "raster/AGGEngine2.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawingEngineSelection.h"

void CAGGEngine2::DrawFill(CGraphic* graphic, bool masked, const RECT& rect) {
  auto* surface = dynamic_cast<CDIBRenderSurface*>(target);
  if (!graphic || !surface) return;
  if (IsAnyAGGDrawingEngine()) {
    if (CLeadBitmap* bitmap = GetGraphicBitmap(graphic)) {
      const COVBitmap* pixels = bitmap->GetSurface();
      if (!pixels || pixels->IsStale()) CImageProcessor2::UpdateSurface(graphic, false, true);
    }
  }
  // The fill's screen colour: its model turned into RGB and through colour
  // management, opaque.
  const COLORREF colour = graphic->GetFillScreenColor(false);
  UpdateFeatherMask(graphic, colour, *surface, rect, masked ? 0x2 : 0);
}
