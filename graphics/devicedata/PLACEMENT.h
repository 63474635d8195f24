// The placement of a graphic as a node array applies it: scale, position,
// slant, shear and rotation as separate numbers, with the cosine, sine and
// tangents kept beside the angles. The forward steps are scale and
// position, slant, shear, then rotation about the position; an inverted
// placement undoes them in the opposite order, so that undoing a placement
// and applying it again returns every point exactly where the steps put it.
#pragma once

#include <cstdint>

#include "graphics/devicedata/NODE.h"

struct PLACEMENT {
  double sx = 1;  // x scale: extend/condense factor times scale
  double sy = 1;  // y scale
  double tx = 0;  // position of the graphic's origin, layout units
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

// The steps themselves, inline: they run once per node of every placement.
namespace placement_steps {

inline void Forward(const PLACEMENT& p, double& x, double& y, bool all) {
  x = x * p.sx + p.tx;
  y = y * p.sy + p.ty;
  if (all || p.slant != 0) x = x + (y - p.ty) * p.tanSlant;
  if (all || p.shear != 0) y = y + (x - p.tx) * p.tanShear;
  if (all || p.rotation != 0) {
    double dx = x - p.tx;
    double dy = y - p.ty;
    x = p.tx + dx * p.cos - dy * p.sin;
    y = p.ty + dx * p.sin + dy * p.cos;
  }
}

inline void Inverse(const PLACEMENT& q, double& x, double& y, bool all) {
  if (all || q.rotation != 0) {
    double a = x + q.tx;
    double b = y + q.ty;
    x = a * q.cos - b * q.sin - q.tx;
    y = a * q.sin + b * q.cos - q.ty;
  }
  if (all || q.shear != 0) y = y + (x + q.tx) * q.tanShear;
  if (all || q.slant != 0) x = x + (y + q.ty) * q.tanSlant;
  x = (x + q.tx) * q.sx;
  y = (y + q.ty) * q.sy;
}

}  // namespace placement_steps

inline void PLACEMENT::TransformPoint(double& x, double& y) const {
  if (inverted) {
    placement_steps::Inverse(*this, x, y, false);
  } else {
    placement_steps::Forward(*this, x, y, false);
  }
}
inline void PLACEMENT::TransformNode(NODE& node) const {
  placement_steps::Forward(*this, node.x, node.y, false);
}
inline void PLACEMENT::InverseTransformPoint(double& x, double& y) const {
  placement_steps::Inverse(*this, x, y, false);
}
inline void PLACEMENT::InverseTransformNode(NODE& node) const {
  placement_steps::Inverse(*this, node.x, node.y, false);
}
inline void PLACEMENT::TransformPointAllSteps(double& x, double& y) const {
  placement_steps::Forward(*this, x, y, true);
}
inline void PLACEMENT::InverseTransformPointAllSteps(double& x, double& y) const {
  placement_steps::Inverse(*this, x, y, true);
}
