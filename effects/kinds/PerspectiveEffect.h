// The perspective effect ("Perspective", type code 4): the graphic seen
// tilted about its x and y axes from a distance. Only the two angles and the
// distance are stored; the matrix and the four corners are working data,
// copied with the effect.
#pragma once

#include "effects/Effect.h"
#include "geometry/matrix4.h"

class VECLIST;

// The camera of the x-axis and y-axis parameters seen from the distance, for
// a graphic whose base bounds are width by height.
MATRIX4 MakePerspectiveMatrix(double xAxis, double yAxis, double distance, double width,
                              double height);
// M (x, y, 2, 1) divided by its fourth component. A point on the camera
// plane (fourth component within 1e-6 of 0) is divided by 1e-6 instead, so
// that nothing becomes infinite.
FPOINT ProjectPerspectivePoint(const MATRIX4& m, const FPOINT& p);
// A new list "VEC" of the projected elements: a Bezier's end and control
// points, a line's or a loop start's end; an arc becomes n / 2 arcs through
// n projected points along it (n its sweep over 10 degrees, at least 2,
// made even); other elements are dropped. The caller owns the list.
VECLIST* ProjectPerspectiveVectors(VECLIST& vecs, const MATRIX4& m);
// The number of steps an arc of the sweep (radians) is cut into.
int PerspectiveArcSteps(double sweep);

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
  // Projects the graphic (arcs and lines become Beziers first) and keeps
  // its centre at the anchor (the centre of its rotated bounds when the
  // anchor is still (0, 0)); flag 0x1 cleans the projected outline up and
  // re-bases the graphic. Answers 1.
  int Apply(CGraphic* graphic, DWORD flags) override;

  double XAngle = 0;
  double YAngle = 0;
  double Distance = 20.0;  // kept above 0 by its editor
  MATRIX4 Matrix;
  FPOINT Corners[4];
};
