#include "graphics/devicedata/PLACEMENT.h"

#include <cmath>

#include "graphics/devicedata/NODE.h"

void PLACEMENT::Prepare() {
  cos = std::cos(rotation);
  sin = std::sin(rotation);
  tanSlant = std::tan(slant);
  tanShear = std::tan(shear);
}

void PLACEMENT::Invert() {
  inverted = inverted ? 0 : 1;
  sx = 1.0 / sx;
  sy = 1.0 / sy;
  tx = -tx;
  ty = -ty;
  if (slant != 0) {
    slant = -slant;
    tanSlant = std::tan(slant);
  }
  if (shear != 0) {
    shear = -shear;
    tanShear = std::tan(shear);
  }
  if (rotation != 0) {
    rotation = -rotation;
    cos = std::cos(rotation);
    sin = std::sin(rotation);
  }
}

int PLACEMENT::Compare(const PLACEMENT& o) const {
  return sx != o.sx || sy != o.sy || tx != o.tx || ty != o.ty || slant != o.slant ||
         shear != o.shear || rotation != o.rotation || cos != o.cos || sin != o.sin ||
         tanSlant != o.tanSlant || tanShear != o.tanShear || inverted != o.inverted;
}

namespace {

void Forward(const PLACEMENT& p, double& x, double& y, bool all) {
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

void Inverse(const PLACEMENT& q, double& x, double& y, bool all) {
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

}  // namespace

void PLACEMENT::TransformPoint(double& x, double& y) const {
  if (inverted) {
    Inverse(*this, x, y, false);
  } else {
    Forward(*this, x, y, false);
  }
}

void PLACEMENT::TransformNode(NODE& node) const { Forward(*this, node.x, node.y, false); }

void PLACEMENT::InverseTransformPoint(double& x, double& y) const { Inverse(*this, x, y, false); }

void PLACEMENT::InverseTransformNode(NODE& node) const { Inverse(*this, node.x, node.y, false); }

void PLACEMENT::TransformPointAllSteps(double& x, double& y) const { Forward(*this, x, y, true); }

void PLACEMENT::InverseTransformPointAllSteps(double& x, double& y) const {
  Inverse(*this, x, y, true);
}
