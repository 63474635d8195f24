// The closed loops of a vector list filled into a black-on-white image, for
// tracing again: AGG's scanline rasterizer with the even-odd rule, a pixel
// black when at least half of it is covered.
#pragma once

#include "bitmaps/vectorize/PixelImage.h"
#include "geometry/frect.h"

class VECLIST;

// The image covering the frame (layout units, y up) at the resolution
// (pixels per unit); its size is rounded up to whole pixels, and covered
// gives the rectangle the image covers (the frame's top-left corner, the
// rounded size). Arcs and Beziers are filled through chords of at most
// 2 degrees. An empty frame, or more than 40,000 pixels across, gives an
// empty image.
CPixelImage RasterizeLoops(VECLIST& vectors, const FRECT& frame, double resolution, FRECT* covered);
