// The contour of a bitmap that is not a plain rectangle: the silhouette of
// its opaque pixels (alpha of half or more), traced with the clean-up
// image style, as an outline lying on the bitmap's graphic.
#pragma once

#include <memory>

class CGraphic;

// The graphic's bitmap is 32 bits deep and has a pixel that is not fully
// opaque.
bool HasNonRectangularBitmap(const CGraphic& graphic);
// The outline of the opaque pixels of the graphic's bitmap, traced onto the
// graphic's own rectangle and placed as the graphic is (a rotated bitmap's
// contour turns with it): without bitmap, fill or stroke, named "Bitmap
// Contour", with a new graphic id, hidden in contour groups
// (PF6_HIDE_IN_CONTOUR_GROUP set, PF6_EXCLUDE_FROM_CONTOUR_GROUP clear).
// The caller adds it to the layout. Null without such a bitmap or when
// nothing could be traced.
std::unique_ptr<CGraphic> CreateBitmapContour(const CGraphic& graphic);
