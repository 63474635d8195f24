// Writes a graphic's transparency (uniform, linear, circular, elliptical
// or the soft shadow's level) and its feather into the alpha channel of a
// 32-bit bitmap of the graphic, for the vector output drivers that place a
// bitmap with its alpha (the PDF writer's soft mask). The weights are those
// of the screen's transparency combine (TransCompositor.h); here they
// multiply the alpha byte instead of mixing two surfaces: A becomes
// ((e + 1) * A) >> 8, the colour bytes stay.
//
// The bitmap is taken to cover the graphic's rotated bounds, one scale for
// both axes. Made on the stack for one use. User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CLeadBitmap;

class CTransEnginePS {
 public:
  // The bitmap and the graphic are not owned; scale is kept (callers pass
  // 1.0).
  CTransEnginePS(CLeadBitmap* bitmap, CGraphic* graphic, float scale);

  // The graphic's transparency by its type, then the feather. A type the
  // engine does not know leaves the alpha as it is but for the feather.
  void ApplyTrans();
  // A layout point (y up) in the bitmap's pixels (rows down).
  void MapPoint(POINT& out, float x, float y) const;

  // The weights into the alpha of the rectangle's columns and rows.
  // Linear: 0 at p0 rising to o at p1 and beyond, at level L (below 255
  // every weight moves towards opaque); nothing changes when both points
  // project to the same position.
  void CalcLinearTransPDF(int level, BYTE opacity, const RECT& rect, POINT p0, POINT p1);
  // Circular (elliptical: p1 ends the major axis, p2 the minor one): o at
  // p0 falling with the squared distance to 0 at r2, reversed when asked;
  // nothing changes for r2 <= 0 or an elliptical axis of no length.
  void CalcCircularTransPDF(bool reverse, long long r2, bool elliptical, int level, BYTE opacity,
                            const RECT& rect, POINT p0, POINT p1, POINT p2);
  // The weight w over columns left..right - 1 of rows first..end - 1.
  void CalcFlatTransPDF(int weight, LONG left, LONG top, LONG right, LONG bottom, LONG first,
                        LONG end);
  // The graphic's feather mask (drawn when missing or stale) scaled to the
  // bitmap and multiplied into its alpha; nothing without a feather.
  void ApplyFeather();

  const BYTE* GetToneTable() const { return tone_; }

 private:
  // Multiplies the alpha of the pixels of rows first..end - 1, columns
  // left..right - 1 by the weight of each.
  template <typename Weight>
  void WeighAlpha(const RECT& rect, Weight weight);

  CLeadBitmap* bitmap_;
  RECT area_;
  CGraphic* graphic_;
  float scale_;
  BYTE tone_[256] = {};
};

// For every pixel: A = ((A + 1) * (255 - m)) >> 8 with m the lowest (blue)
// byte of the mask's pixel at the same place; the mask has the bitmap's
// size. False, nothing changed, when the sizes differ or the bitmap is not
// 32 bits.
bool MultiplyAlphaByMask(CLeadBitmap& bitmap, const CLeadBitmap& mask);
