// Where an image fill or a bitmap graphic lands on the device: the source
// surface (the graphic's soft-shadow bitmap, else the first of the blend
// record image's preview, backup and main surfaces), whether its own alpha
// is used, the transform from device pixels to image pixels, the path the
// renderer fills (a rectangle or quadrilateral of its own, or the
// graphic's outline when empty) and the colour map of its colour
// transform. The two sampling forms differ in how the image's size maps to
// the destination: the bilinear form spans width - 2 image pixels over the
// destination (so the outermost row and column on each side fall outside),
// the nearest form the whole width.
#pragma once

#include <cstdint>
#include <vector>

#include <agg2/agg_trans_affine.h>

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"
#include "raster/paths/PathNode.h"

class CGraphic;
class CDIBRenderSurface;
class CBitmapCM;
struct EngineClipState;

struct BitmapPlacement {
  CDIBRenderSurface* source = nullptr;  // null: nothing to draw
  bool hasAlpha = false;
  bool fromShadow = false;
  agg::trans_affine deviceToImage;
  std::vector<PathNode> nodes;
  RECT dev{0, 0, 0, 0};      // the rectangle the image is scaled to
  RECT realDev{0, 0, 0, 0};  // the graphic's rotated bounds on the device
  CBitmapCM* colourTransform = nullptr;
  const std::uint32_t* colourTable = nullptr;
};

// A layout-unit rectangle (y up) on the device: left = trunc(device left +
// (left - world left) x xScale), top = device top + device height -
// trunc((top - world bottom) x yScale), right and bottom alike.
RECT MapRealRectToDevice(const EngineClipState& view, const FRECT& real);

// The image a graphic's fill samples: its soft-shadow bitmap, else the
// blend record's preview, backup or main surface. A bitmap that holds
// library pixels but no surface yet gets its main surface made first.
CDIBRenderSurface* BitmapFillSource(CGraphic& graphic, bool* fromShadow = nullptr);
// The same without the soft-shadow bitmap: the blend record image's
// surface (made first when only library pixels are held), or null.
CDIBRenderSurface* BitmapImageSurface(CGraphic& graphic);

// The colour transform of the graphic's profile to the display profile at
// its rendering intent, with its colour map built; null when colour
// management is off, the graphic has PF6_NO_CM or no transform can be made.
CBitmapCM* BitmapColourTransform(CGraphic& graphic);

// The placements of the two sampling forms. An image narrower or lower
// than 3 pixels (bilinear) or 1 pixel (nearest), or an empty destination,
// gives no source.
BitmapPlacement PlaceBitmapBiLinear(CGraphic& graphic, const EngineClipState& view);
BitmapPlacement PlaceBitmapNearest(CGraphic& graphic, const EngineClipState& view);
