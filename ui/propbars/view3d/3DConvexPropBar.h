// C3DConvexPropBar, the real convex tool's bar (33088).
#pragma once

#include "ui/propbars/view3d/3DEffectPropBar.h"

class C3DConvexPropBar : public C3DEffectPropBar {
 public:
  C3DConvexPropBar() : C3DEffectPropBar(Effect3DKind::Convex) {}
};
