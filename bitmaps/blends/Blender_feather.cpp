// The feather mask: the owner's shape filled black on white at the size of
// its device bounds (limited by the mask size settings), blurred by twice
// the feather's inset, so that the transparency combine fades the fill out
// towards the outline.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/vectorize/OutlineRaster.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "raster/blur/StackBlur.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"

int CBlender::MakeFeatherMask(const RECT& bounds, bool fullRefresh) {
  (void)fullRefresh;  // the shape is filled from the owner's vectors, not redrawn
  const CRealWnd* window = GetWindow();
  if (!window || !m_pFeatherBitmap) return 0;
  const LONG bw = bounds.right - bounds.left;
  const LONG bh = bounds.bottom - bounds.top;
  if (bw <= 0 || bh <= 0) return 0;
  const FRECT mapped = window->WindowToRealRect(bounds);
  FRECT layout;
  layout.InitLBRT(std::min(mapped.left, mapped.right), std::min(mapped.bottom, mapped.top),
                  std::max(mapped.left, mapped.right), std::max(mapped.bottom, mapped.top));
  if (!(layout.Width() > 0) || !(layout.Height() > 0)) return 0;

  // The mask is never larger than the graphic on the device.
  const double aspect = static_cast<double>(bh) / bw;
  int h = IsRenderingForOutput() ? Globals.SSFinalSize : Globals.SSPreviewSize;
  h = std::max(h, 1);
  int w = static_cast<int>(h / aspect);
  if (h > bh) {
    h = bh;
    w = bw;
  }
  w = std::max(w, 1);
  const int inset = static_cast<int>(std::fabs(Feather * std::min(w, h)));
  TraceMsg("Std: feather inset = %f (%.2f %% of height)", inset * m_fFeatherOffset * 1.5,
           100.0 * inset * m_fFeatherOffset * 1.5 / h);

  // The shape black on white, one scale for both axes: the owner's fill.
  // Its stroke, for the mask of the feather inset's width in pixels, has
  // no colour, so that it adds nothing; the record comes back afterwards.
  STROKE& active = Owner->GetActiveStrokeRecord();
  const STROKE stroke = active;
  Owner->SetStrokeWidthPixels(static_cast<int>(inset * m_fFeatherOffset * 1.5));
  active.Color.InitFromCOLORREF(NO_COLORREF);
  VECLIST outline("VEC");
  Owner->CopyNormalizedVectors(outline, false);
  const double resolution = h / static_cast<double>(layout.Height());
  const CPixelImage shape = RasterizeLoops(outline, layout, resolution, nullptr);
  active = stroke;

  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                    0xFFFFFFFFu);
  for (int y = 0; y < h && y < shape.height; ++y)
    for (int x = 0; x < w && x < shape.width; ++x)
      if ((shape.At(x, y) & 0xFFFFFF) == 0)
        pixels[static_cast<std::size_t>(y) * w + x] = 0xFF000000u;

  const double filter = 2.0 * inset;
  TraceMsg("Std filter size = %f (%f %%)", filter, 100.0 * filter / h);
  if (!(Owner->Flags6 & PF6_HIDE_FEATHER) && filter >= 1) {
    const unsigned radius = std::min<unsigned>(static_cast<unsigned>(filter), kMaxBlurRadius);
    const BlurView view =
        MakeBlurView(reinterpret_cast<BYTE*>(pixels.data()), w, h, true, 0, 0, w, h);
    StackBlurGrey(view, radius, radius);
  }

  if (m_pFeatherBitmap->Create(w, h, 32) != LEAD_SUCCESS) return 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      m_pFeatherBitmap->SetPixel(x, y, 0xFF000000u | pixels[static_cast<std::size_t>(y) * w + x]);
  return 0;
}
