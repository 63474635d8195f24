#include "effects/extrude/Plane.h"

void CPlane::SetDirection() {
  VEC* first = GetFirst();
  if (!first) {
    direction = 0;
    return;
  }
  CalcLoopDirection(first);
  direction = static_cast<std::int32_t>(first->flags & (VT_CW | VT_CCW));
}
