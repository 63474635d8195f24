// Where a library image fill (blend kind 12) lays its picture: the
// library's working image (the full-size one for output) tiled over the
// graphic by the blend record's grid, sampled bilinearly with the image's
// own alpha in transparent-bitmap mode and the graphic's colour transform.
// Both engines set their tiled generator up from it, so that they tile
// alike.
#pragma once

#include <cstdint>

#include <agg2/agg_trans_affine.h>

#include "bitmaps/OVBitmap.h"
#include "raster/fills/PixGenBitmap.h"

class CGraphic;
struct EngineClipState;

struct ImageFillTiling {
  // The picture's surface; null when there is none to tile (not found,
  // unreadable: reported once by the loader, or smaller than a pixel at
  // this scale): the fill then shows the graphic's colour.
  COVBitmap* surface = nullptr;
  agg::trans_affine deviceToImage;
  bool hasAlpha = false;
  const std::uint32_t* colourTable = nullptr;
};

// The tiling of the graphic's image fill in the view: tiles as high as the
// graphic's unturned bounds (its node array's) over height - 2 image rows,
// times the image scale, anchored at the corner of the bounds the turn
// brings to the top left, moved by the image offset.
ImageFillTiling PlaceImageFillTiles(CGraphic& graphic, const EngineClipState& view);

// The tiled generator over a tiling that has a surface: its frame from the
// view, pixel centres sampled, the picture wrapping in both directions.
template <class Step, class Mask>
void AttachImageFillTiles(PixGenBitmapTiled<Step, Mask>& fill, const ImageFillTiling& tiling,
                          TransparencyParams& params, const EngineClipState& view) {
  fill.InitFrame(params, view);
  fill.Attach(*tiling.surface, tiling.deviceToImage, params, EnginePixel{255, 255, 255, 0}, 0.5,
              0.5);
  fill.m_bHasAlpha = tiling.hasAlpha ? 1 : 0;
  fill.m_pColourTable = tiling.colourTable;
}
