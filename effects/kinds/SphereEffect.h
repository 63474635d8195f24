// The sphere effect ("Sphere", type code 3): the graphic is wrapped round a
// ball and seen in perspective. The anchor is the ball's centre as
// fractions of the graphic's bounds; the amount is the ball's radius as a
// fraction of the graphic's height (0: no sphere), the factor the viewing
// distance (3 by default). The stored forms keep the anchor, the amount and
// the factor; the further point is working data, copied with the effect but
// never stored.
#pragma once

#include "effects/Effect.h"

class CSphereEffect : public CEffect {
 public:
  // A new effect list's sphere is (0, 0), 0 and 3.0.
  CSphereEffect(float x, float y, float amount, float factor);

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CEffect& other) override;
  std::unique_ptr<CEffect> Clone() const override;
  // Version, options, anchor (x, y), amount and factor: 19 bytes.
  int Read(CBinFile& in) override;
  int Write(CBinFile& out) override;
  // Maps every point onto the ball (arcs become Beziers first); answers 0
  // and leaves the graphic as it is when the amount is 0, the graphic has
  // no height, or the ball is too small to be seen from its distance
  // (R / D^2 above 1). Else the bounds are recomputed, the graphic flagged
  // for regeneration and marked effected, and the answer is 1.
  int Apply(CGraphic* graphic, DWORD flags) override;

  // The ball's radius in layout units on a graphic of the width (the
  // handles use the width), and the amount set from such a radius.
  float GetRadius(float width) const { return width * Amount; }
  void SetRadius(float radius, float width) { Amount = width != 0 ? radius / width : 0; }

  FPOINT Point;
  float Amount = 0;
  float Factor = 0;
};

// The ball of a sphere: radius R, eye distance D and projection factor k.
struct SPHEREBALL {
  FPOINT centre;
  double R = 0;
  double D = 0;
  double k = 0;

  // Whether the ball can be built: R above 0 and R / D^2 at most 1.
  bool Valid() const { return R > 0 && D > 0 && k > 0; }
  // The point wrapped onto the ball and projected; a point at the eye's
  // depth keeps its place.
  FPOINT Map(const FPOINT& p) const;
};
// The ball for bounds, a centre given as fractions of them, the radius
// factor F (of the height) and the distance S.
SPHEREBALL MakeSphereBall(const FRECT& bounds, const FPOINT& fraction, double F, double S);
