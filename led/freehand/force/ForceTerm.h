// One charge's share of the force-directed placement's force on a point:
// the displacement it pushes with and the node (outline node or module
// position) that carries the charge. A charge at zero distance from the
// point pushes with nothing and is marked skipped.
#pragma once

#include "geometry/curves/fpolar.h"
#include "led/freehand/MagNode.h"

struct ForceTerm {
  FPOLAR force;
  MagNode node;
  bool skipped = false;
};
