// PixGenBitmapRotate: the pixel generator that turns a bitmap graphic's
// image by resampling it into a new bitmap, so that a rotation becomes part
// of the pixels. Its own path covers the new bitmap with a margin of 10
// pixels on every side, so that every destination pixel is drawn once; each
// pixel's colour is read from the old image through the inverse of the
// rotation, bilinearly (AGG's span_image_filter_rgba_bilinear over a
// clipping accessor), and what falls outside the old image is transparent
// white. Both images are seen with their bottom row first, so a positive
// angle turns the picture counter-clockwise as the graphic's angles go.
//
// Ownership: the generator owns its destination surface until the caller
// takes the pixels (COVBitmap::Assign); the source is the graphic's and is
// only read. One rotation, user-interface thread only.
#pragma once

#include <agg2/agg_trans_affine.h>

#include "raster/fills/PixGen.h"
#include "render/DIBRenderSurface.h"

class CAGGEngine2;
class CGraphic;
class COVBitmap;

struct PixGenBitmapRotate : PixGen {
  // The frame for turning the graphic's image (its main engine surface) by
  // the angle in radians; an angle above pi is taken less one turn. Without
  // an engine surface the destination stays empty and the frame disabled.
  void Init(CGraphic& graphic, CAGGEngine2* engine, double angle);
  // The same for a surface of its own.
  void InitFromSurface(COVBitmap& source, double angle);
  // Draws the own path into the destination; false when there is nothing
  // to draw (no source, or a destination without pixels).
  bool Render();

  agg::trans_affine m_matrix;  // destination pixel to source pixel
  CDIBRenderSurface m_destination;
  COVBitmap* m_source = nullptr;
  double m_angle = 0;
};

// Turns the surface by the angle in radians into a surface grown to hold
// the turned picture, corners transparent white; false and out untouched
// without source pixels. The rotation of PixGenBitmapRotate in one call.
// Only the tests call it; defined in tests/support/probes.
bool RotateSurface(COVBitmap& source, double angle, COVBitmap& out);
