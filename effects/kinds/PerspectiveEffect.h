// The perspective effect ("Perspective", type code 4): the graphic seen
// tilted about its x and y axes from a distance. Only the two angles and the
// distance are stored; the matrix and the four corners are working data,
// copied with the effect.
#pragma once

#include "effects/Effect.h"
#include "geometry/matrix4.h"

class CPerspectiveEffect : public CEffect {
 public:
  // Angles 0, distance 20, identity matrix, corners and anchor (0, 0).
  CPerspectiveEffect();

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CEffect& other) override;
  std::unique_ptr<CEffect> Clone() const override;
  // Version, options, x-axis angle, y-axis angle and distance (doubles):
  // 27 bytes.
  int Read(CBinFile& in) override;
  int Write(CBinFile& out) override;

  double XAngle = 0;
  double YAngle = 0;
  double Distance = 20.0;  // kept above 0 by its editor
  MATRIX4 Matrix;
  FPOINT Corners[4];
};
