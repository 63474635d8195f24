// The bitmap painter of the high-quality engine: a bitmap graphic's image
// (blend kinds 4 and 9) painted into its pixel cache with the raster
// engine's own bilinear image set-up (PlaceBitmapBiLinear, PixGenBitmap),
// so that both engines place, turn, sample and colour-manage the image
// alike; the shape's coverage limited to the image rectangle, and for an
// image with its own alpha (PF4_TRANSBITMAP) that alpha folded into the
// coverage through the cache's alpha-image surface.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;
struct PixelCacheState;

// Whether the cache's bitmap painter shows the graphic: an image blend (4,
// or 9 for colour planes) that the bilinear set-up shows as it is (no hue,
// contrast or saturation change, no slant or shear, which the raster
// engine's scratch-image fill draws).
bool PaintsBitmapInCache(const CGraphic& graphic);

// Colour cleared, coverage full and valid; with an image to draw, white
// under the image rectangle (grown by one pixel), the image sampled over
// it, the shape rasterized into the coverage within it, and the image's own
// alpha applied (ApplyAlphaImage). Without the view's mapping or an image
// the cache keeps the cleared colour and the full coverage. Answers true.
bool AGGPBPaintBitmap(PixelCacheState& state, CGraphic& graphic, BYTE& coverageValid,
                      BYTE& mergeCoverage);

// The image's alpha, sampled as the colour is, painted inverted into the
// graphic's alpha-image surface over the destination (cache pixels; white
// elsewhere) and multiplied into the coverage (MultiplyMaskByInkCoverage,
// opacity 1); the cache is valid. Without an alpha-image surface the cache
// is marked not valid.
void ApplyAlphaImage(PixelCacheState& state, CGraphic& graphic, const RECT& destination);
