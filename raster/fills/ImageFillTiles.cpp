#include "raster/fills/ImageFillTiles.h"

#include <string>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/ImageTiler.h"
#include "bitmaps/colormanagement/BitmapCM.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGGEngine2.h"
#include "raster/fills/BitmapPlacement.h"
#include "raster/fills/ImageFillCache.h"
#include "raster/fills/TransparencyParams.h"
#include "render/OutputRendering.h"

ImageFillTiling PlaceImageFillTiles(CGraphic& g, const EngineClipState& view) {
  ImageFillTiling tiling;
  if (!g.Blender) return tiling;
  CBlender& b = *g.Blender;
  // The picture with the fill's tiling levels; without levels a picture
  // the library does not hold is still looked for where it would be, so
  // that its loader reports it (once per file).
  CLeadBitmap* image = b.GetLevelledTile(IsRenderingForOutput());
  if (!image) {
    const std::string path = ImageFillCache::PathOf(b);
    if (!path.empty()) image = ImageFillCache::Get().Image(path, IsRenderingForOutput());
  }
  COVBitmap* surface = image ? image->GetSurface() : nullptr;
  const int iw = surface ? surface->GetWidth() : 0, ih = surface ? surface->GetHeight() : 0;
  const CNodeArray* const nodes = ScreenDrawNodes(g);
  const RECT A = MapRealRectToDevice(view, nodes && !nodes->Nodes.empty()
                                               ? nodes->CalcBoundsWithoutRotation()
                                               : CBaseGraphic::GetBaseBoundsNormalized(&g));
  const double scale =
      ih > 0 ? static_cast<double>(A.bottom - A.top) / (ih > 2 ? ih - 2 : ih) * b.ImageScale : 0;
  const int w = static_cast<int>(iw * scale), h = static_cast<int>(ih * scale);
  if (w < 1 || h < 1) return tiling;
  const FPOINT shift = TransparencyDevicePoint(g, view, b.ImageOffset);
  const FPOINT origin = TransparencyDevicePoint(g, view, FPOINT(0, 0));
  // Turned by a right angle, the grid starts from the corner the turn
  // brings to the top left, as the standard engine tiles it.
  double x0 = 0, y0 = 0;
  CImageTiler::GridOrigin(A, shift.x - origin.x, shift.y - origin.y, g.Rotation, x0, y0);
  tiling.surface = surface;
  tiling.deviceToImage =
      agg::trans_affine_translation(-x0, -y0) *
      agg::trans_affine_scaling(static_cast<double>(iw) / w, static_cast<double>(ih) / h);
  tiling.hasAlpha = (g.Flags4 & PF4_TRANSBITMAP) && surface->HasAlpha();
  if (CBitmapCM* cm = BitmapColourTransform(g)) tiling.colourTable = cm->ColorMap();
  return tiling;
}
