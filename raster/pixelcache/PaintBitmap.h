// The image painters of the high-quality engine: a bitmap graphic's image
// (blend kinds 4 and 9) and a library image fill (blend kind 12) painted
// into the graphic's pixel cache through the raster engine's own image
// set-ups, so that both engines place, turn, adjust, tile, sample and
// colour-manage an image alike. An image the bilinear fill shows as it is
// goes through PlaceBitmapBiLinear and PixGenBitmap, the shape's coverage
// limited to the image rectangle, and for an image with its own alpha
// (PF4_TRANSBITMAP) that alpha folded into the coverage through the cache's
// alpha-image surface; an image with hue, contrast or saturation changed,
// slanted or sheared through the scratch-image fill (its adjusted copy
// kept in the blend record's modified-image cache); a library image fill
// through the tiled fill's placement (ImageFillTiles.h).
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;
struct PixelCacheState;

// Colour cleared, coverage full and valid; with an image to draw, white
// under the image rectangle (grown by one pixel), the image sampled over
// it, the shape rasterized into the coverage within it, and the image's own
// alpha applied (ApplyAlphaImage). An adjusted image (NeedsScratchImage)
// is painted at device size into the view's scratch surfaces and read
// under the whole shape, its alpha multiplied into the coverage; a pixel
// the scratch surface does not hold shows nothing. Without the view's
// mapping or an image the cache keeps the cleared colour and the full
// coverage. Answers true.
bool AGGPBPaintBitmap(PixelCacheState& state, CGraphic& graphic, BYTE& coverageValid,
                      BYTE& mergeCoverage);

// The image's alpha, sampled as the colour is, painted inverted into the
// graphic's alpha-image surface over the destination (cache pixels; white
// elsewhere) and multiplied into the coverage (MultiplyMaskByInkCoverage,
// opacity 1); the cache is valid. Without an alpha-image surface the cache
// is marked not valid.
void ApplyAlphaImage(PixelCacheState& state, CGraphic& graphic, const RECT& destination);

// A library image fill (ShowsLibraryImageFill): the shape rasterized into
// the coverage, every visible pixel from the tiled picture, the coverage
// multiplied by the picture's alpha in transparent-bitmap mode. Without
// its picture the fill colour (CacheFillPixel) is painted, as the raster
// engine shows it; without the view's mapping the cache keeps the cleared
// colour. Answers true.
bool AGGPBPaintImageFill(PixelCacheState& state, CGraphic& graphic, BYTE& coverageValid,
                         BYTE& mergeCoverage);
