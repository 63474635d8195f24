// The working form of a circular arc. A vector element stores only the end
// point, centre and sweep; code that measures, splits, draws or refits an arc
// builds an ARC from the element and the point before it. A radius of 0
// marks an arc that could not be built; callers test it.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/curves/circle.h"
#include "geometry/dpoint.h"
#include "geometry/fpoint.h"

class CArchive;
struct GRAPHICTRANSFORM;

struct ARC {
  FPOINT centre;
  double radius;  // 0: no arc
  double start;   // direction from the centre to the start point, [0, 2pi]
  double end;     // direction from the centre to the end point, [0, 2pi]
  double sweep;   // signed turn from start to end, any magnitude

  ARC() : radius(0), start(0), end(0), sweep(0) {}
  // The shorter arc from p0 to p2 on the circle through the three points:
  // p1 fixes the circle but not the side (see pARCl for the arc through p1).
  ARC(const FPOINT& p0, const FPOINT& p1, const FPOINT& p2);

  void InitFromCircle(const CIRCLE& c, double startAngle, double endAngle, double sweepAngle);
  void InitFromPoints(const FPOINT& startPt, const FPOINT& endPt, const FPOINT& c,
                      double sweepAngle);

  FPOINT PointAtAngle(double a) const;
  DPOINT PointAtAngleD(double a) const;
  FPOINT GetStartPoint() const { return PointAtAngle(start); }
  FPOINT GetEndPoint() const { return PointAtAngle(end); }
  DPOINT GetStartPointD() const { return PointAtAngleD(start); }
  DPOINT GetEndPointD() const { return PointAtAngleD(end); }
  FPOINT GetMidPoint() const;
  FPOINT PointAtFraction(double f) const;
  FPOINT PointAtFractionFromEnd(double f) const;
  float GetLength() const;

  bool IsPointInSweep(const FPOINT& p) const;
  bool IsPointInSweepInclusive(const DPOINT& p) const;
  double GetStartTangent() const;
  double GetEndTangent() const;

  void SetSweep(double s);
  void Reverse();
  // Turns the arc the other way round between the same two points.
  void Flip();
  // Move one end to p, keeping the other end and the turning direction; the
  // arc passes through the point at fraction f (when useFraction) or the old
  // mid point.
  void MoveStart(const FPOINT& p, bool useFraction, double f);
  void MoveEnd(const FPOINT& p, bool useFraction, double f);

  // Samples of the arc for refitting it after a placement that may stretch
  // or slant it: the start, then the points at equal steps of the sweep no
  // larger than `step` (radians), the end last, each an offset from the
  // centre placed through the transform about the centre (which the caller
  // has placed already) in the order CBaseGraphic::ApplyTransform places
  // points, so that they lie on the placed ellipse. A sweep that would
  // need more than `capacity` points is sampled at the coarser step that
  // fits. Returns the number of points written: 0 for no arc (radius 0) or
  // a capacity below 2.
  int SamplePoints(const GRAPHICTRANSFORM& placement, double step, FPOINT* points,
                   int capacity) const;
  // The same samples into a growable array (emptied first), without a
  // limit on their number.
  int SamplePointsToArray(const GRAPHICTRANSFORM& placement, double step,
                          std::vector<FPOINT>& points) const;

  // Stores or loads the arc through an archive, by its direction: the
  // centre (two floats), then radius, start, end and sweep (doubles).
  void Serialize(CArchive& ar);
};

static_assert(sizeof(ARC) == 40);
static_assert(offsetof(ARC, radius) == offsetof(CIRCLE, radius));
