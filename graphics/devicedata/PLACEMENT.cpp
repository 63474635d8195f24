/*
 * Derives and inverts the numbers the inline steps multiply by; Prepare comes first, since those
 * steps read the stored cosine, sine and tangents, not the angles.
 */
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
  // With sx 2 and tx 10, x 3 lands on 16; inverted to 0.5 and -10, (16 - 10) * 0.5 gives 3.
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
