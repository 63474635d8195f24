// The placement of a graphic as a node array applies it: scale, position,
// slant, shear and rotation as separate numbers, with the cosine, sine and
// tangents kept beside the angles. The forward steps are scale and
// position, slant, shear, then rotation about the position; an inverted
// placement undoes them in the opposite order, so that undoing a placement
// and applying it again returns every point exactly where the steps put it.
#pragma once

#include <cstdint>

struct NODE;

struct PLACEMENT {
  double sx = 1;        // x scale: extend/condense factor times scale
  double sy = 1;        // y scale
  double tx = 0;        // position of the graphic's origin, layout units
  double ty = 0;
  double slant = 0;     // horizontal slant, radians
  double shear = 0;     // vertical shear, radians
  double rotation = 0;  // radians
  double cos = 0;
  double sin = 0;
  double tanSlant = 0;
  double tanShear = 0;
  std::int32_t inverted = 0;  // non-zero: the record holds an inverse placement
  double trailing = 1.0;      // neither read nor changed here

  // Recomputes cos, sin, tanSlant and tanShear from the three angles.
  void Prepare();
  // Turns the record into its inverse (or back): the flag toggles, the
  // scales become their reciprocals, the position is negated, and each
  // non-zero angle is negated with its cosine and sine or tangent
  // recomputed; a zero angle keeps its stored values.
  void Invert();
  // Zero when the two placements are the same in every field the steps
  // use; non-zero otherwise.
  int Compare(const PLACEMENT& other) const;

  // The forward steps on one point, each of slant, shear and rotation only
  // when its angle is non-zero. An inverted record applies itself as
  // InverseTransformPoint does.
  void TransformPoint(double& x, double& y) const;
  void TransformNode(NODE& node) const;
  // The inverse steps of an inverted record (see Invert): rotation, shear,
  // slant, then position and scale, each angle step only when its angle is
  // non-zero.
  void InverseTransformPoint(double& x, double& y) const;
  void InverseTransformNode(NODE& node) const;
  // All four forward (or inverse) steps, whatever the angles: the quick
  // placement of bound corners.
  void TransformPointAllSteps(double& x, double& y) const;
  void InverseTransformPointAllSteps(double& x, double& y) const;
};
