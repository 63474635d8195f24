// The cylinder effect ("Cylinder", type code 2): the graphic wrapped round a
// vertical cylinder. The width of the radius rectangle times half the
// graphic's width is the radius; the bend is the viewing distance factor.
// The file record holds the rectangle and the bend, the archive form only
// the bend.
#pragma once

#include "effects/Effect.h"

class CCylinderEffect : public CEffect {
 public:
  // Radius rectangle left 0, top 1, right 1, bottom 0; bend 1.
  CCylinderEffect();

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CEffect& other) override;
  std::unique_ptr<CEffect> Clone() const override;
  // Version, options, the rectangle (left, top, right, bottom) and the
  // bend: 23 bytes.
  int Read(CBinFile& in) override;
  int Write(CBinFile& out) override;

  FRECT RadiusRect;
  float Bend = 1.0f;
};
