// Mixes a rendered graphic into its background on 32-bit surfaces, pixel by
// pixel, with the weight of the graphic's transparency: uniform, linear
// (from one point to another), circular or elliptical, with an overall
// level and an optional mask (the feather or soft-shadow mask) and alpha
// surface (the inverted alpha of a transparent bitmap), whose blue byte
// lowers the opacity (black keeps it, white makes the pixel transparent).
//
// Rectangles and points are window pixels; a surface pixel (x, y) lies at
// window row y + the band top given to Init (the strip's top row while
// rendering for output, 0 on the screen). Pixels outside a surface are
// left alone. Every multiplication by a weight goes through a 256 x 256
// product table filled on first use; weights use shifts by 8.
//
// Made on the stack for one combine. User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CDIBRenderSurface;

// output = trunc(x * cosine - y * sine): the position of (x, y) along an
// axis turned by the angle whose cosine and sine are given.
void RotatedX(int& output, int x, int y, double cosine, double sine);

// trunc(j * k / 255) for bytes j and k.
// Only the tests call it; defined in tests/support/probes.
int ProductOf(int j, int k);
// The weight e (0..255) moved towards the source by a level below 255:
// 255 - (((256 - e) * level) >> 8).
int TransLevel(int e, int level);
// The point turned by the angle whose cosine and sine are given, each
// coordinate truncated.
POINT TransRotated(POINT p, double cosine, double sine);

// The axis of a linear transparency: the turn (cosine, sine) that lays the
// line from p0 to p1 along x, and the two nodes' places along it.
struct TransAxis {
  double cosine = 1;
  double sine = 0;
  int u0 = 0;
  int u1 = 0;
};
TransAxis MakeTransAxis(POINT p0, POINT p1);

// The frame of a radial transparency. Elliptical: the turn (cosine, sine)
// that lays the first axis (p0 to p1) along x, the first node turned, and
// the second axis (to p2) over the first as the ratio; round: no turn,
// ratio 1 and the first node as it is.
struct TransEllipse {
  double cosine = 1;
  double sine = 0;
  float ratio = 1;
  POINT q0{};
};
// False for an elliptical frame with an axis of no length: there is no
// ellipse, and the pixels stay as they are.
bool MakeTransEllipse(POINT p0, POINT p1, POINT p2, bool elliptical, TransEllipse& out);

class CTransCompositor {
 public:
  // Stores the surfaces (mask and alpha may be null), sets the tone table
  // (the identity: every entry its index) and fills the product table when
  // it is not yet filled.
  void Init(CDIBRenderSurface* source, CDIBRenderSurface* destination, CDIBRenderSurface* mask,
            CDIBRenderSurface* alpha, LONG bandTop = 0);

  // The linear transparency from p0 (weight 0: the background) to p1 and
  // beyond (weight o) at level L (0..255; below 255 every weight moves
  // towards the source). Nothing changes when both points project to the
  // same position.
  void CompositeLinear(int level, BYTE opacity, const RECT& rect, POINT p0, POINT p1);
  // The circular (or elliptical: p1 ends the major axis, p2 the minor one)
  // transparency around p0: weight o at p0 falling with the squared
  // distance to 0 at r2; reversed when asked. Nothing changes for r2 = 0
  // or an elliptical axis of no width.
  void CompositeRadial(bool reverse, double r2, bool elliptical, int level, BYTE opacity,
                       const RECT& rect, POINT p0, POINT p1, POINT p2);
  // The uniform mix at weight o over columns rect.left..rect.right - 1 of
  // rows first..end - 1. The two weights are row offsets into the product
  // table (o x 256 and (255 - o) x 256), replaced per pixel by the masked
  // weight when a mask or alpha surface is set.
  void CompositeUniform(int sourceWeight, int destinationWeight, BYTE opacity, const RECT& rect,
                        LONG first, LONG end);

  const BYTE* GetToneTable() const { return tone_; }

 private:
  // The opacity lowered by the mask and alpha pixels at the window pixel.
  int Masked(int opacity, int x, int y) const;
  // Destination colour bytes = product[e][source] + product[255 - e][dest],
  // fourth byte 0.
  static void Mix(DWORD* destination, DWORD source, int e);
  // The rectangle cut to the rows and columns of the source and destination
  // surfaces, in window pixels; false when nothing is left.
  bool Clip(RECT& rect) const;
  DWORD* Pixel(CDIBRenderSurface* surface, int x, int y) const;

  CDIBRenderSurface* source_ = nullptr;
  CDIBRenderSurface* destination_ = nullptr;
  CDIBRenderSurface* mask_ = nullptr;
  CDIBRenderSurface* alpha_ = nullptr;
  BYTE tone_[256] = {};
  LONG bandTop_ = 0;
};
