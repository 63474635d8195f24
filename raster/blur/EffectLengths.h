// The lengths of a graphic's raster effects in device pixels: the feather
// width, the soft-shadow blur and the inset of shadows and feathers.
#pragma once

class CGraphic;

// The smaller side of the graphic's effect rectangle times its blend's
// feather fraction; 0 without a feather.
float GetFeatherWidth(CGraphic& graphic);
// The feather width of a feathered graphic; for the soft-shadow
// transparency kinds (8 and 14) the effect rectangle's height over 3 times
// the shadow's softness; else 0.
float GetSoftShadowBlur(CGraphic& graphic);
// The feather width times the shadow record's inset times 1.5 when both
// are non-zero; else 0.
float GetBlurInset(CGraphic& graphic);
// The blur radius of a feathered clip path's part of a group clip mask:
// its feather size over 2.5, truncated.
unsigned FeatherRadius(float featherSize);
