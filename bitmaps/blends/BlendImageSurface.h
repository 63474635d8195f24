// The render surface of the image a graphic's blend holds.
#pragma once

class CGraphic;
class COVBitmap;

// The surface of the blend's bitmap; null when the graphic has no blend or
// the blend holds no bitmap with pixels.
COVBitmap* GetBlendImageSurface(const CGraphic* graphic);
